#include "games/building/FortyThievesGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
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

namespace {

// The judge looks well past the game's own search bound before it gives up.
constexpr std::size_t kJudgeLimit = 4 * kMoveSearchPositions;

using Game = FortyThievesGame;

struct ModelColumn {
    int faceDown = 0;
    std::vector<Card> cards; // bottom first, the face-down ones included
};

struct Rules {
    int startRank = 12;
    Game::BuildRule build = Game::BuildRule::SameSuit;
    bool partial = false;
    bool takeBacks = false;
    bool hasReserve = false;
};

struct Model {
    std::vector<ModelColumn> columns;
    std::array<Card, Game::kFoundations> foundationTops;
    std::array<Card, Game::kReserveSlots> reserve;
    Card wasteTop;
    int wasteCount = 0;
    int packLeft = 0;
    bool recycleLeft = false;
    int homeGain = 0; // cards on the foundations beyond the judged position's
};

Rules rules; // the rules of the game being judged

Model ModelOf(const Game& game) {
    Model model;
    const Game::Piles& piles = game.GetPiles();
    for (int c = 0; c < game.Columns(); ++c) {
        ModelColumn column;
        column.faceDown = piles.faceDownCount[c];
        column.cards.assign(piles.columns[c], piles.columns[c] + piles.columnCount[c]);
        model.columns.push_back(column);
    }
    for (int f = 0; f < Game::kFoundations; ++f) {
        const int n = piles.foundationCount[f];
        model.foundationTops[f] = n > 0 ? piles.foundations[f][n - 1] : Card();
    }
    for (int s = 0; s < Game::kReserveSlots; ++s) {
        model.reserve[s] = piles.reserve[s];
    }
    model.wasteCount = piles.wasteCount;
    model.wasteTop = piles.wasteCount > 0 ? piles.waste[piles.wasteCount - 1] : Card();
    model.packLeft = game.GetDeck().Remaining();
    model.recycleLeft = game.RecycleLeft();
    return model;
}

char CardByte(Card card) {
    return static_cast<char>(card == Card() ? 99 : card.GetSuit() * 13 + card.GetRank());
}

// Columns, foundations and reserve slots are each alike among themselves, so a state is named
// by each group sorted.
std::string KeyOf(const Model& model) {
    std::vector<std::string> columns;
    for (const ModelColumn& column : model.columns) {
        std::string name(1, static_cast<char>(column.faceDown));
        for (const Card& card : column.cards) {
            name += CardByte(card);
        }
        columns.push_back(name + '|');
    }
    std::sort(columns.begin(), columns.end());
    std::string key;
    for (const std::string& name : columns) {
        key += name;
    }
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
    return key + piles + slots;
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

bool FitsColumn(Card card, const ModelColumn& column, int length) {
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

bool WastePlays(const Model& model) {
    const Card card = model.wasteTop;
    if (card == Card()) {
        return false;
    }
    for (const Card& top : model.foundationTops) {
        if (FitsFoundation(card, top)) {
            return true;
        }
    }
    for (const ModelColumn& column : model.columns) {
        if (FitsColumn(card, column, 1)) {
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
    for (size_t b = 0; b < without.columns.size(); ++b) {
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
    const bool deals = model.packLeft > 0 && (!rules.hasReserve || model.wasteCount == 0);
    const bool recycles = model.packLeft == 0 && model.wasteCount > 0 && model.recycleLeft;
    bool turns = false;
    for (const ModelColumn& column : model.columns) {
        turns = turns ||
                (!column.cards.empty() && static_cast<int>(column.cards.size()) == column.faceDown);
    }
    if (deals || recycles || turns || WastePlays(model)) {
        step(model, true);
        return;
    }
    const int columns = static_cast<int>(model.columns.size());
    for (int a = 0; a < columns; ++a) {
        const ModelColumn& from = model.columns[a];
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
                    next.columns[b].cards.insert(next.columns[b].cards.end(),
                                                 from.cards.begin() + j, from.cards.end());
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

JudgeVerdict Judge(const Game& game, std::size_t& states) {
    return JudgeProgress(
        ModelOf(game), KeyOf, [](const Model& model, auto step) { Successors(model, step); },
        kJudgeLimit, &states);
}

// A turn when a column shows only backs; otherwise a drag, or now and then the stock.
void RandomStep(Game& game, std::mt19937& random) {
    const Game::Piles& piles = game.GetPiles();
    for (int c = 0; c < game.Columns(); ++c) {
        const int n = piles.columnCount[c];
        if (n > 0 && n == piles.faceDownCount[c]) {
            Click(game, Inside(game.CardPlace(c, n - 1)));
            return;
        }
    }
    const auto legal = LegalDrags<Point>(game);
    const bool stockActs = game.GetDeck().Remaining() > 0 || game.RecycleLeft();
    if (legal.empty() || (stockActs && random() % 5 == 0)) {
        PressStock(game);
        return;
    }
    const Point wasteTop = game.WasteTopPosition();
    const auto purposeful = [&game, wasteTop](const std::pair<Point, Point>& drag) {
        if (drag.first.x == wasteTop.x + 5 && drag.first.y == wasteTop.y + 5) {
            return true;
        }
        for (int f = 0; f < Game::kFoundations; ++f) {
            const Point at = game.FoundationPos(f);
            if (at.x + 5 == drag.second.x && at.y + 5 == drag.second.y) {
                return true;
            }
        }
        return false;
    };
    const auto drag = PickPurposefulDrag(game, legal, game.Columns(), random, purposeful);
    Drag(game, drag.first, drag.second);
}

struct EndCase {
    int32_t id;
    const char* name;
    int deals;
    bool takeBacks;
    // Forty Thieves' stored rules, as (name, value) pairs.
    std::vector<std::pair<const char*, uint32_t>> options;
};

const EndCase kEndCases[] = {
    {Game::kFortyThievesId, "Forty Thieves", 60, false, {}},
    {Game::kFortyThievesId,
     "Forty Thieves, partial moves, two recycles, six columns of five with two face down",
     60,
     false,
     {{"MovePartial", 1}, {"Recycle", 2}, {"Columns", 6}, {"Rows", 5}, {"RowsFaceDown", 2}}},
    {Game::kEmperorId, "Emperor", 15, true, {}},
    {Game::kIndianId, "Indian", 60, false, {}},
    {Game::kLimitedId, "Limited", 60, false, {}},
    {Game::kLucasId, "Lucas", 20, false, {}},
    {Game::kMariaId, "Maria", 60, false, {}},
    {Game::kMidshipmanId, "Midshipman", 15, true, {}},
    {Game::kNumberTenId, "Number Ten", 60, false, {}},
    {Game::kOctaveId, "Octave", 60, false, {}},
    {Game::kRankAndFileId, "Rank and File", 60, false, {}},
};

class FortyThievesGameEndTest : public GameFixture, public testing::WithParamInterface<EndCase> {};

TEST_P(FortyThievesGameEndTest, RandomDealsEndExactlyWhenNoMoveIsLeft) {
    {
        const EndCase& c = GetParam();
        SCOPED_TRACE(c.name);
        for (const auto& [name, value] : c.options) {
            ASSERT_TRUE(RegistryKey::Create("SOFTWARE\\Varnel Software\\Solitaire\\Forty Thieves")
                            .WriteDword(name, value));
        }
        EndTally tally;
        const EndPlay<Game> play{.judge = Judge, .step = RandomStep, .maxSteps = 1500};
        const int deals = DealsToPlay(c.deals);
        for (int d = 0; d < deals; ++d) {
            const int64_t dealClock = kDealClock + d;
            const uint32_t moveSeed = 2100u + static_cast<uint32_t>(d);
            SetSecondsClock([dealClock] { return dealClock; });
            auto game = Deal<Game>(c.id);
            rules = {.startRank = game->StartRank(),
                     .build = game->GetBuildRule(),
                     .partial = game->MovePartial(),
                     .takeBacks = c.takeBacks,
                     .hasReserve = game->HasReserve()};
            std::mt19937 random(moveSeed);
            PlayDealToItsEnd(*game, random, play, tally,
                             std::string(c.name) + " deal clock " + std::to_string(dealClock) +
                                 " move seed " + std::to_string(moveSeed));
        }
        std::cout << c.name << ": " << tally.Summary() << "\n";
        EXPECT_EQ(tally.falseEnds, 0) << tally.firstFault;
        EXPECT_EQ(tally.openWithoutMove, 0) << tally.firstFault;
        EXPECT_GE(tally.ends, deals * 2 / 3) << "too few deals came to an end to judge";
    }
}

INSTANTIATE_TEST_SUITE_P(EachGame, FortyThievesGameEndTest, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<EndCase>& caseInfo) {
                             std::string name;
                             for (const char* p = caseInfo.param.name; *p != '\0'; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p)) != 0) {
                                     name += *p;
                                 }
                             }
                             return name;
                         });

} // namespace
