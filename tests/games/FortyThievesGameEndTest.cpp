#include "games/building/FortyThievesGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/registry/RegistryKey.h"
#include "tests/games/RandomEnds.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ProgressJudge.h"

// The end of a deal in the ten games, judged by a model of their moves written here from the
// rules: columns built down by the game's build rule, foundations up in suit from the start
// rank, a stock dealt onto a waste, Octave's reserve, and Emperor's and Midshipman's take-backs.
// Before the first recycle a stock deal is progress; after it, the stock only brings cards up, and
// leads somewhere only when one of the cards it can bring up can be played.

namespace {

// The judge looks well past the game's own search bound before it gives up.
constexpr std::size_t kJudgeLimit = 4 * kMoveSearchPositions;

using Game = FortyThievesGame;

using Column = ModelColumn<Game::kColumnCapacity>;

struct Rules {
    int startRank = 12;
    Game::BuildRule build = Game::BuildRule::SameSuit;
    bool partial = false;
    bool takeBacks = false;
    bool hasReserve = false;
};

struct Model {
    std::array<Column, Game::kColumns> columns;
    int columnCount = 0;
    std::array<Card, Game::kFoundations> foundationTops;
    std::array<Card, Game::kReserveSlots> reserve;
    bool firstPassDeals = false; // no recycle used yet and the stock may deal
    // Every card dealing and recycling can bring to the top of the waste, the top card among them,
    // by suit * 13 + rank.
    uint64_t stockCards = 0;
    int homeGain = 0; // cards on the foundations beyond the judged position's
};

Rules rules; // the rules of the game being judged

// The stock played out on a copy: the waste's top card, then every card as it is dealt, the waste
// turned back under the pack (its top card first) as often as recycles are left. Every pass of
// single cards shows every card, so unlimited recycles are played as four.
uint64_t StockCards(const Game& game, bool deals) {
    const Game::Piles& piles = game.GetPiles();
    std::vector<Card> waste(piles.waste, piles.waste + piles.wasteCount);
    std::deque<Card> pack;
    for (int p = 0; p < game.GetDeck().Remaining(); ++p) {
        pack.push_back(game.GetDeck().PeekCard(p));
    }
    uint64_t seen = 0;
    const auto seeTop = [&] {
        if (!waste.empty()) {
            seen |= uint64_t{1} << (waste.back().GetSuit() * 13 + waste.back().GetRank());
        }
    };
    seeTop();
    if (!pack.empty() && !deals) { // Octave's pack waits until the waste card is played
        return seen;
    }
    const int recycles = game.Recycle() == Game::kUnlimitedRecycles
                             ? 4
                             : std::max(game.Recycle() - game.RecyclesUsed(), 0);
    for (int pass = 0; pass <= recycles; ++pass) {
        if (pass > 0) {
            for (auto card = waste.rbegin(); card != waste.rend(); ++card) {
                pack.push_back(*card);
            }
            waste.clear();
        }
        for (; !pack.empty(); pack.pop_front()) {
            waste.push_back(pack.front());
            seeTop();
        }
    }
    return seen;
}

Model ModelOf(const Game& game) {
    Model model;
    const Game::Piles& piles = game.GetPiles();
    model.columnCount = game.Columns();
    for (int c = 0; c < model.columnCount; ++c) {
        model.columns[c].faceDown = piles.faceDownCount[c];
        model.columns[c].cards.assign(piles.columns[c], piles.columns[c] + piles.columnCount[c]);
    }
    for (int f = 0; f < Game::kFoundations; ++f) {
        const int n = piles.foundationCount[f];
        model.foundationTops[f] = n > 0 ? piles.foundations[f][n - 1] : Card();
    }
    for (int s = 0; s < Game::kReserveSlots; ++s) {
        model.reserve[s] = piles.reserve[s];
    }
    const int packLeft = game.GetDeck().Remaining();
    // Octave deals only onto an empty waste.
    const bool deals = packLeft > 0 && (!rules.hasReserve || piles.wasteCount == 0);
    model.firstPassDeals = deals && game.RecyclesUsed() == 0;
    model.stockCards = StockCards(game, deals);
    return model;
}

char CardByte(Card card) {
    return static_cast<char>(card == Card() ? 99 : card.GetSuit() * 13 + card.GetRank());
}

// Columns, foundations and reserve slots are each alike among themselves, so a state is named
// by each group sorted.
std::string KeyOf(const Model& model) {
    std::string piles;
    for (const Card& card : model.foundationTops) {
        piles += CardByte(card);
    }
    std::sort(piles.begin(), piles.end());
    std::string slots;
    for (const Card& card : model.reserve) {
        slots += CardByte(card);
    }
    std::sort(slots.begin(), slots.end());
    return SortedColumnsName(model.columns, model.columnCount, piles + slots);
}

int Up(int rank) {
    return (rank + 1) % 13;
}

bool FitsFoundation(Card card, Card top) {
    if (top == Card()) {
        return card.GetRank() == rules.startRank;
    }
    return card.GetSuit() == top.GetSuit() && card.GetRank() == Up(top.GetRank()) &&
           card.GetRank() != rules.startRank;
}

bool FitsColumn(Card card, const Column& column, int length) {
    const int n = static_cast<int>(column.cards.size());
    if (n + length > Game::kColumnCapacity) {
        return false;
    }
    if (n == 0) {
        return true;
    }
    if (n == column.faceDown) {
        return false;
    }
    const Card top = column.cards.back();
    if (Up(card.GetRank()) != top.GetRank() || card.GetRank() == rules.startRank) {
        return false;
    }
    const auto colour = [](Card c) { return c.GetSuit() == 0 || c.GetSuit() == 2 ? 0 : 1; };
    switch (rules.build) {
    case Game::BuildRule::SameSuit:
        return card.GetSuit() == top.GetSuit();
    case Game::BuildRule::AlternateColours:
        return colour(card) != colour(top);
    case Game::BuildRule::OtherSuit:
        return card.GetSuit() != top.GetSuit();
    }
    return false;
}

bool CardPlays(const Model& model, Card card) {
    for (const Card& top : model.foundationTops) {
        if (FitsFoundation(card, top)) {
            return true;
        }
    }
    for (int c = 0; c < model.columnCount; ++c) {
        if (FitsColumn(card, model.columns[c], 1)) {
            return true;
        }
    }
    if (rules.hasReserve) {
        for (const Card& slot : model.reserve) {
            if (slot == Card()) {
                return true;
            }
        }
    }
    return false;
}

bool StockCardPlays(const Model& model) {
    for (int kind = 0; kind < 52; ++kind) {
        if (((model.stockCards >> kind) & 1) != 0 && CardPlays(model, Card(kind / 13, kind % 13))) {
            return true;
        }
    }
    return false;
}

// Every move that puts `card` (already taken from its place in `without`) on a foundation,
// a column or a free reserve slot.
template <class Step>
void PlaceCard(const Model& without, Card card, bool toReserve, bool toFoundation, Step step) {
    for (int f = 0; f < Game::kFoundations && toFoundation; ++f) {
        if (FitsFoundation(card, without.foundationTops[f])) {
            Model next = without;
            next.foundationTops[f] = card;
            ++next.homeGain;
            step(next, next.homeGain > 0);
        }
    }
    for (int b = 0; b < without.columnCount; ++b) {
        if (FitsColumn(card, without.columns[b], 1)) {
            Model next = without;
            next.columns[b].cards.push_back(card);
            step(next, false);
        }
    }
    for (int s = 0; s < Game::kReserveSlots && toReserve; ++s) {
        if (without.reserve[s] == Card()) {
            Model next = without;
            next.reserve[s] = card;
            step(next, false);
        }
    }
}

template <class Step> void Successors(const Model& model, Step step) {
    bool turns = false;
    for (int c = 0; c < model.columnCount; ++c) {
        const Column& column = model.columns[c];
        turns = turns ||
                (!column.cards.empty() && static_cast<int>(column.cards.size()) == column.faceDown);
    }
    if (model.firstPassDeals || turns || StockCardPlays(model)) {
        step(model, true);
        return;
    }
    const int columns = model.columnCount;
    for (int a = 0; a < columns; ++a) {
        const Column& from = model.columns[a];
        const int n = static_cast<int>(from.cards.size());
        if (n == from.faceDown) {
            continue;
        }
        Model without = model;
        without.columns[a].cards.pop_back();
        PlaceCard(without, from.cards.back(), rules.hasReserve, true, step);
        for (int j = n - 2; rules.partial && j >= from.faceDown && n - j <= 13; --j) {
            for (int b = 0; b < columns; ++b) {
                if (b != a && FitsColumn(from.cards[j], model.columns[b], n - j)) {
                    Model next = model;
                    next.columns[b].cards.append(from.cards, j);
                    next.columns[a].cards.resize(j);
                    step(next, false);
                }
            }
        }
    }
    for (int s = 0; s < Game::kReserveSlots && rules.hasReserve; ++s) {
        if (model.reserve[s] != Card()) {
            Model without = model;
            without.reserve[s] = Card();
            PlaceCard(without, model.reserve[s], false, true, step);
        }
    }
    for (int f = 0; f < Game::kFoundations && rules.takeBacks; ++f) {
        const Card top = model.foundationTops[f];
        if (top == Card()) {
            continue;
        }
        Model without = model;
        without.foundationTops[f] = top.GetRank() == rules.startRank
                                        ? Card()
                                        : Card(top.GetSuit(), (top.GetRank() + 12) % 13);
        --without.homeGain;
        PlaceCard(without, top, false, true, step);
    }
}

JudgeVerdict Judge(const Game& game, std::size_t& states, StateNames* leadToProgress) {
    return JudgeProgress(
        ModelOf(game), KeyOf, [](const Model& model, auto step) { Successors(model, step); },
        kJudgeLimit, &states, leadToProgress);
}

// A step of random play that prefers a waste card played or a card sent home.
void RandomStep(Game& game, std::mt19937& random) {
    const Point wasteTop = game.WasteTopPosition();
    const auto purposeful = [&game, wasteTop](const std::pair<Point, Point>& drag) {
        return IsDragPointOf(drag.first, wasteTop) ||
               EndsOnAFoundation(game, Game::kFoundations, drag);
    };
    const bool stockActs = game.GetDeck().Remaining() > 0 || game.RecycleLeft();
    PlayRandomEndStep(game, random, game.Columns(), stockActs, 5, purposeful);
}

// Cards in the pack, on the waste, face down and on the foundations, and the recycles used,
// each in a field of its own.
int64_t Footing(const Game& game) {
    const Game::Piles& piles = game.GetPiles();
    int64_t onFoundations = 0;
    for (int f = 0; f < Game::kFoundations; ++f) {
        onFoundations += piles.foundationCount[f];
    }
    int64_t faceDown = 0;
    for (int c = 0; c < game.Columns(); ++c) {
        faceDown += piles.faceDownCount[c];
    }
    const int64_t recycles = std::min(game.RecyclesUsed(), 1000);
    return (((game.GetDeck().Remaining() * 1024 + piles.wasteCount) * 1024 + faceDown) * 1024 +
            onFoundations) *
               1024 +
           recycles;
}

struct EndCase {
    int32_t id;
    const char* name;
    int deals;
    // The most deals one test plays: the games whose ends take long to judge cut theirs into rows,
    // which run side by side.
    int rowDeals = 300;
    bool takeBacks = false;
    // Forty Thieves' stored rules, as (name, value) pairs.
    std::vector<std::pair<const char*, uint32_t>> options = {};
    // Where the case's deals start among the game's deal clocks. Emperor's and Midshipman's 300
    // deals are two cases of 150, and the moves of each case's first deal have the same seed.
    int firstDeal = 0;
};

const EndCase kEndCases[] = {
    {.id = Game::kFortyThievesId, .name = "Forty Thieves", .deals = 300},
    {.id = Game::kFortyThievesId,
     .name = "Forty Thieves, partial moves, two recycles, six columns of five with two face down",
     .deals = 300,
     .rowDeals = 50,
     .options =
         {{"MovePartial", 1}, {"Recycle", 2}, {"Columns", 6}, {"Rows", 5}, {"RowsFaceDown", 2}}},
    {.id = Game::kFortyThievesId,
     .name = "Forty Thieves, one recycle",
     .deals = 150,
     .options = {{"Recycle", 1}}},
    {.id = Game::kFortyThievesId,
     .name = "Forty Thieves, three recycles, eight columns of five, the pack's first card starts "
             "the foundations",
     .deals = 150,
     .rowDeals = 75,
     .options = {{"Recycle", 3}, {"Columns", 8}, {"Rows", 5}, {"StartCard", 0xFFFFFFFFu}}},
    {.id = Game::kFortyThievesId,
     .name = "Forty Thieves, four recycles, Kings start the foundations",
     .deals = 150,
     .rowDeals = 50,
     .options = {{"Recycle", 4}, {"StartCard", 11}}},
    {.id = Game::kFortyThievesId,
     .name = "Forty Thieves, unlimited recycles",
     .deals = 75,
     .rowDeals = 25,
     .options = {{"Recycle", Game::kUnlimitedRecycles}}},
    {.id = Game::kFortyThievesId,
     .name = "Forty Thieves, unlimited recycles, seven columns of five with two face down",
     .deals = 150,
     .rowDeals = 75,
     .options =
         {{"Recycle", Game::kUnlimitedRecycles}, {"Columns", 7}, {"Rows", 5}, {"RowsFaceDown", 2}}},
    {.id = Game::kEmperorId,
     .name = "Emperor, the first 150 deals",
     .deals = 150,
     .rowDeals = 15,
     .takeBacks = true},
    {.id = Game::kEmperorId,
     .name = "Emperor, the next 150 deals",
     .deals = 150,
     .rowDeals = 15,
     .takeBacks = true,
     .firstDeal = 150},
    {.id = Game::kIndianId, .name = "Indian", .deals = 300, .rowDeals = 100},
    {.id = Game::kLimitedId, .name = "Limited", .deals = 300, .rowDeals = 150},
    {.id = Game::kLucasId, .name = "Lucas", .deals = 300, .rowDeals = 150},
    {.id = Game::kMariaId, .name = "Maria", .deals = 300, .rowDeals = 100},
    {.id = Game::kMidshipmanId,
     .name = "Midshipman, the first 150 deals",
     .deals = 150,
     .rowDeals = 15,
     .takeBacks = true},
    {.id = Game::kMidshipmanId,
     .name = "Midshipman, the next 150 deals",
     .deals = 150,
     .rowDeals = 25,
     .takeBacks = true,
     .firstDeal = 150},
    {.id = Game::kNumberTenId, .name = "Number Ten", .deals = 300, .rowDeals = 100},
    {.id = Game::kOctaveId, .name = "Octave", .deals = 300},
    {.id = Game::kRankAndFileId, .name = "Rank and File", .deals = 300, .rowDeals = 100},
};

class FortyThievesGameEndTest : public GameFixture,
                                public testing::WithParamInterface<DealRow<EndCase>> {};

TEST_P(FortyThievesGameEndTest, RandomDealsEndExactlyWhenNoMoveIsLeft) {
    const EndCase& c = *GetParam().endCase;
    for (const auto& [name, value] : c.options) {
        ASSERT_TRUE(RegistryKey::Create("SOFTWARE\\Varnel Software\\Solitaire\\Forty Thieves")
                        .WriteDword(name, value));
    }
    const EndPlay<Game> play{.judge = Judge,
                             .step = RandomStep,
                             .maxSteps = 1500,
                             .searchBound = Game::kKeptSearchPositions,
                             .ticksBetweenActions = 10,
                             .footing = Footing};
    PlayDealsToTheirEnds(c.id, c.name, GetParam().run, kDealClock + c.firstDeal, play,
                         [&c](Game& game) {
                             rules = {.startRank = game.StartRank(),
                                      .build = game.GetBuildRule(),
                                      .partial = game.MovePartial(),
                                      .takeBacks = c.takeBacks,
                                      .hasReserve = game.HasReserve()};
                         });
}

INSTANTIATE_TEST_SUITE_P(EachGame, FortyThievesGameEndTest, testing::ValuesIn(RowsOf(kEndCases)),
                         NameOfRow());

} // namespace
