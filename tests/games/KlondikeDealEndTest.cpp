// The end of a deal in Klondike, Aces Up, Thumb and Pouch, Whitehead and Joker Klondike, judged by
// a model of their moves written here from the rules: seven columns built down by each game's
// column rule, the runs each game lets the player pick up, what an empty column takes, the
// foundations built up in suit from the start rank (with the joker's rules in Joker Klondike),
// and the stock turned onto the waste and recycled. Before the first recycle a stock press is
// progress while the pack holds cards, as is a column of face-down cards to turn; after it, the
// stock only brings cards up, and leads somewhere only when one of the cards it can bring up can
// be played.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "games/stock/JokerKlondikeGame.h"
#include "games/stock/KlondikeGame.h"
#include "tests/games/DealOptions.h"
#include "tests/games/RandomEnds.h"
#include "tests/support/CardTally.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ProgressJudge.h"

namespace {

constexpr int kColumns = 7;
constexpr int kColumnCapacity = 20;
constexpr int kLongestRun = 13; // what the hand holds
constexpr int kUnlimited = 99999;
constexpr Card kJoker{Card::kJokerSuit, Card::kJokerRank};

// The judge looks well past the game's own search bound before it gives up.
constexpr std::size_t kJudgeLimit = 500'000;

enum class ColumnRule { OtherColour, OtherSuit, SameColour };
// Which runs above the top card can be picked up: the whole face-up run, any run, or the runs
// whose cards link by Aces Up's or Whitehead's rule.
enum class Runs { Whole, Any, AlternatingColours, SameSuit };

struct Rules {
    int startRank = Card::kAce;
    ColumnRule columnRule = ColumnRule::OtherColour;
    Runs runs = Runs::Whole;
    bool emptyTakesAny = false;
    bool joker = false;
};

using Column = ModelColumn<kColumnCapacity>;
using Model = std::array<Column, kColumns>;

// What stays as it is while the player only rearranges the columns.
struct Table {
    Rules rules;
    std::array<Card, 4> foundations;
    Card jokerCard;
    bool firstPassDeals = false; // no recycle used yet and the pack still holds cards
    std::vector<Card> stockTops; // every card the stock can bring to the top of the waste
};

Table table; // the position being judged

int RankBelow(int rank) {
    return (rank + 12) % 13;
}

int RankAfter(int rank) {
    return (rank + 1) % 13;
}

// Ace low: Ace 1, Two 2, .., King 13.
int AceLowValue(Card card) {
    return card.GetRank() == Card::kAce ? 1 : card.GetRank() + 2;
}

bool Complete(Card top) {
    return top != Card() && RankAfter(top.GetRank()) == table.rules.startRank;
}

// Some foundation still needs a card the joker could stand for.
bool JokerWanted() {
    bool suitTaken[4] = {};
    bool someEmpty = false;
    for (const Card& top : table.foundations) {
        if (top == Card()) {
            someEmpty = true;
        } else if (top.GetSuit() >= 0 && top.GetSuit() <= 3) {
            suitTaken[top.GetSuit()] = true;
            if (!Complete(top)) {
                return true;
            }
        }
    }
    return someEmpty && std::count(suitTaken, suitTaken + 4, false) > 0;
}

bool SuitShown(int suit) {
    return std::any_of(table.foundations.begin(), table.foundations.end(),
                       [suit](Card top) { return top != Card() && top.GetSuit() == suit; });
}

bool GoesOnFoundation(Card card, Card top) {
    const int start = table.rules.startRank;
    if (table.rules.joker) {
        if (card == kJoker) {
            return JokerWanted();
        }
        if (card.GetRank() == start) {
            return top == Card() ? !SuitShown(card.GetSuit())
                                 : card == table.jokerCard && top.GetSuit() == card.GetSuit();
        }
        if (table.jokerCard != Card() && card == table.jokerCard) {
            return top != Card() && top.GetSuit() == card.GetSuit();
        }
    }
    if (top == Card()) {
        return card.GetRank() == start;
    }
    return card.GetRank() != start && card.GetSuit() == top.GetSuit() &&
           card.GetRank() == RankAfter(top.GetRank());
}

bool GoesHome(Card card) {
    return std::any_of(table.foundations.begin(), table.foundations.end(),
                       [card](Card top) { return GoesOnFoundation(card, top); });
}

bool EmptyColumnTakes(Card card) {
    return table.rules.emptyTakesAny || card.GetRank() == RankBelow(table.rules.startRank);
}

// Whether a run of `length` cards whose lowest card is `card` may be laid on `column`.
bool GoesOnColumn(Card card, const Column& column, int length) {
    const int n = column.cards.size();
    if (n + length > kColumnCapacity || card == kJoker) {
        return false;
    }
    if (n == 0) {
        return EmptyColumnTakes(card);
    }
    if (n == column.faceDown) {
        return false;
    }
    const Card top = column.cards.back();
    if (card.GetRank() == table.rules.startRank || card.GetRank() != RankBelow(top.GetRank())) {
        return false;
    }
    switch (table.rules.columnRule) {
    case ColumnRule::OtherColour:
        return card.Colour() != top.Colour();
    case ColumnRule::OtherSuit:
        return card.GetSuit() != top.GetSuit();
    case ColumnRule::SameColour:
        return card.Colour() == top.Colour();
    }
    return false;
}

// Whether `upper` may lie on `lower` in a run that is picked up whole.
bool Links(Card lower, Card upper) {
    switch (table.rules.runs) {
    case Runs::AlternatingColours:
        return upper.Colour() != lower.Colour() && AceLowValue(upper) == AceLowValue(lower) - 1;
    case Runs::SameSuit:
        return upper.GetSuit() == lower.GetSuit() && AceLowValue(upper) == AceLowValue(lower) - 1;
    default:
        return true;
    }
}

// The first cards of the runs of `column` that can be picked up, its top card first.
std::vector<int> RunStarts(const Column& column) {
    const int n = column.cards.size();
    std::vector<int> starts;
    if (n == column.faceDown) {
        return starts;
    }
    starts.push_back(n - 1);
    switch (table.rules.runs) {
    case Runs::Whole:
        if (column.faceDown < n - 1) {
            starts.push_back(column.faceDown);
        }
        break;
    case Runs::Any:
        for (int s = n - 2; s >= column.faceDown; --s) {
            starts.push_back(s);
        }
        break;
    case Runs::AlternatingColours:
    case Runs::SameSuit:
        for (int s = n - 2; s >= column.faceDown && Links(column.cards[s], column.cards[s + 1]);
             --s) {
            starts.push_back(s);
        }
        break;
    }
    starts.erase(
        std::remove_if(starts.begin(), starts.end(), [n](int s) { return n - s > kLongestRun; }),
        starts.end());
    return starts;
}

bool CardPlays(const Model& model, Card card) {
    return GoesHome(card) || std::any_of(model.begin(), model.end(), [card](const Column& c) {
               return GoesOnColumn(card, c, 1);
           });
}

// Progress: the first pass of the stock, a face-down card to turn, a column's top card home, or a
// card the stock can bring up played.
bool MakesProgress(const Model& model) {
    if (table.firstPassDeals) {
        return true;
    }
    for (const Column& column : model) {
        const int n = column.cards.size();
        if (n > 0 && (n == column.faceDown || GoesHome(column.cards.back()))) {
            return true;
        }
    }
    return std::any_of(table.stockTops.begin(), table.stockTops.end(),
                       [&model](Card card) { return CardPlays(model, card); });
}

template <class Step> void Successors(const Model& model, Step step) {
    if (MakesProgress(model)) {
        step(model, true);
        return;
    }
    for (int a = 0; a < kColumns; ++a) {
        const Column& from = model[a];
        for (const int s : RunStarts(from)) {
            const int length = from.cards.size() - s;
            for (int b = 0; b < kColumns; ++b) {
                if (b == a || !GoesOnColumn(from.cards[s], model[b], length)) {
                    continue;
                }
                Model next = model;
                next[b].cards.append(from.cards, s);
                next[a].cards.resize(s);
                // Progress is seen as the move reaches it, which ends the search a level earlier.
                step(next, MakesProgress(next));
            }
        }
    }
}

// The columns follow one rule, so a state is named by its columns in sorted order.
std::string KeyOf(const Model& model) {
    std::vector<std::pair<int, std::string_view>> columns;
    columns.reserve(kColumns);
    for (const Column& column : model) {
        columns.emplace_back(column.faceDown, column.cards.Name());
    }
    std::sort(columns.begin(), columns.end());
    std::string name;
    for (const auto& [faceDown, cards] : columns) {
        name += static_cast<char>(faceDown);
        name.append(cards);
    }
    return name;
}

// The stock turned and recycled on a copy, every waste top it shows collected. A recycle lays the
// waste under the pack from its top card down, so that the former top card comes first.
std::vector<Card> StockTops(const KlondikeGame& game) {
    const auto& piles = game.GetPiles();
    std::vector<Card> waste(piles.waste, piles.waste + piles.wasteCount);
    std::vector<Card> pack; // the next card first
    for (int p = 0; p < game.GetDeck().Remaining(); ++p) {
        pack.push_back(game.GetDeck().PeekCard(p));
    }
    std::vector<Card> tops;
    if (!waste.empty()) {
        tops.push_back(waste.back());
    }
    const int allowed = game.GetRecycles();
    int used = game.RecyclesUsed();
    std::set<std::string> recycledPacks; // without a limit, the passes come round again
    const int dealt = game.GetCardsDealt();
    for (;;) {
        if (!pack.empty()) {
            const int n = std::min<int>(dealt, static_cast<int>(pack.size()));
            waste.insert(waste.end(), pack.begin(), pack.begin() + n);
            pack.erase(pack.begin(), pack.begin() + n);
            tops.push_back(waste.back());
            continue;
        }
        if (waste.empty() || (allowed != kUnlimited && used >= allowed)) {
            break;
        }
        pack.assign(waste.rbegin(), waste.rend());
        waste.clear();
        ++used;
        std::string named;
        for (const Card& card : pack) {
            named += static_cast<char>(card.GetSuit() * 16 + card.GetRank());
        }
        if (allowed == kUnlimited && !recycledPacks.insert(named).second) {
            break;
        }
    }
    return tops;
}

Rules RulesOf(const KlondikeGame& game) {
    Rules rules;
    rules.startRank = game.StartRank();
    rules.emptyTakesAny = !game.GetTableauStart();
    rules.runs = game.GetMovePartial() ? Runs::Any : Runs::Whole;
    switch (game.GameId()) {
    case KlondikeGame::kAcesUpId:
        rules.runs = Runs::AlternatingColours;
        break;
    case KlondikeGame::kThumbAndPouchId:
        rules.columnRule = ColumnRule::OtherSuit;
        rules.runs = Runs::Any;
        rules.emptyTakesAny = true;
        break;
    case KlondikeGame::kWhiteheadId:
        rules.columnRule = ColumnRule::SameColour;
        rules.runs = Runs::SameSuit;
        rules.emptyTakesAny = true;
        break;
    case KlondikeGame::kJokerKlondikeId:
        rules.joker = true;
        break;
    default:
        break;
    }
    return rules;
}

void ReadTable(const KlondikeGame& game) {
    table = Table();
    table.rules = RulesOf(game);
    std::copy(std::begin(game.GetPiles().foundations), std::end(game.GetPiles().foundations),
              table.foundations.begin());
    if (const auto* joker = dynamic_cast<const JokerKlondikeGame*>(&game)) {
        table.jokerCard = joker->JokerCard();
    }
    table.firstPassDeals = game.RecyclesUsed() == 0 && game.GetDeck().Remaining() > 0;
    table.stockTops = StockTops(game);
}

Model ModelOf(const KlondikeGame& game) {
    Model model;
    const auto& piles = game.GetPiles();
    for (int c = 0; c < kColumns; ++c) {
        model[c].faceDown = piles.faceDownCount[c];
        model[c].cards.assign(piles.columns[c], piles.columns[c] + piles.columnCount[c]);
    }
    return model;
}

JudgeVerdict Judge(const KlondikeGame& game, std::size_t& states, StateNames* leadToProgress) {
    ReadTable(game);
    return JudgeProgress(
        ModelOf(game), KeyOf, [](const Model& model, auto step) { Successors(model, step); },
        kJudgeLimit, &states, leadToProgress);
}

// A player's action: a waste card played or a card sent home preferred, else another drag, a
// turn or a press on the stock.
void RandomPlayerAction(KlondikeGame& game, std::mt19937& random) {
    const Point wasteTop = game.WasteTopPosition();
    const bool wasteHasCards = game.GetPiles().wasteCount > 0;
    const auto purposeful = [&](const std::pair<Point, Point>& drag) {
        return (wasteHasCards && IsDragPointOf(drag.first, wasteTop)) ||
               EndsOnAFoundation(game, KlondikeGame::kFoundations, drag);
    };
    const bool stockActs =
        game.GetDeck().Remaining() > 0 ||
        (game.GameId() != KlondikeGame::kAcesUpId &&
         (game.GetRecycles() == kUnlimited || game.RecyclesUsed() < game.GetRecycles()));
    PlayRandomEndStep(game, random, kColumns, stockActs, 5, purposeful);
}

// Every card of the pack exactly once, and the joker once in Joker Klondike, wherever it lies: in
// the columns, on the waste, in the pack or under a foundation's top. The card the joker stands
// for lies on its foundation as the joker; a joker that the real card freed when every
// foundation was complete stands for nothing and stays home.
bool PackIsWhole(const KlondikeGame& game) {
    const auto& piles = game.GetPiles();
    CardTally tally;
    tally.Add(piles.waste, piles.wasteCount);
    for (int c = 0; c < kColumns; ++c) {
        tally.Add(piles.columns[c], piles.columnCount[c]);
    }
    for (const Card& top : piles.foundations) {
        tally.AddFoundation(top, game.StartRank());
    }
    tally.AddDeck(game.GetDeck());
    int jokers = 0; // the jokers the game holds
    if (const auto* j = dynamic_cast<const JokerKlondikeGame*>(&game)) {
        const bool freedHome =
            j->JokerCard() == Card() &&
            std::all_of(std::begin(piles.foundations), std::end(piles.foundations),
                        [&game](Card top) {
                            return top != Card() && RankAfter(top.GetRank()) == game.StartRank();
                        });
        jokers = freedHome ? 0 : 1;
        if (j->JokerCard() != Card()) {
            tally.Remove(j->JokerCard());
            tally.Add(kJoker);
        }
    }
    CardTally::Counts counts = tally.Cards();
    if (counts[{kJoker.GetSuit(), kJoker.GetRank()}] != jokers) {
        return false;
    }
    counts.erase({kJoker.GetSuit(), kJoker.GetRank()});
    return HoldsWholePacks(counts, 1);
}

// The cards in the pack, on the waste, in the columns and face down, the recycles used and the
// card the joker stands for, each in a field of its own: only progress changes them, apart from
// the stock's turns, after which the position is judged again.
int64_t Footing(const KlondikeGame& game) {
    const auto& piles = game.GetPiles();
    int64_t inColumns = 0;
    int64_t faceDown = 0;
    for (int c = 0; c < kColumns; ++c) {
        inColumns += piles.columnCount[c];
        faceDown += piles.faceDownCount[c];
    }
    int64_t joker = 0;
    if (const auto* j = dynamic_cast<const JokerKlondikeGame*>(&game)) {
        joker = j->JokerCard() == Card()
                    ? 0
                    : 1 + j->JokerCard().GetSuit() * 13 + j->JokerCard().GetRank();
    }
    const int64_t recycles = std::min(game.RecyclesUsed(), 1000);
    return ((((game.GetDeck().Remaining() * 64 + piles.wasteCount) * 128 + inColumns) * 64 +
             faceDown) *
                1024 +
            recycles) *
               64 +
           joker;
}

// Random rules for each deal of Klondike and Joker Klondike, drawn from the deal's number.
std::string StoreRandomOptions(const char* game, int deal) {
    return WriteOptionsOfTheDeal(game, deal,
                                 {{"CardsDealt", {1, 2, 3}},
                                  {"Recycles", {0, 1, 2, 3, kUnlimited}},
                                  {"StartCard", StartCardChoices()},
                                  {"FilledIn", {0, 0, 0, 1}},
                                  {"TableauStart", kOffOrOn},
                                  {"MovePartial", kOffOrOn},
                                  {"AutoFlip", {0, 0, 1}}});
}

const DealCase kDealCases[] = {
    {.id = KlondikeGame::kKlondikeId, .name = "Klondike", .deals = 400, .rowDeals = 100},
    {.id = KlondikeGame::kJokerKlondikeId, .name = "Joker Klondike", .deals = 400, .rowDeals = 100},
    {.id = KlondikeGame::kAcesUpId, .name = "Aces Up", .deals = 300, .rowDeals = 150},
    {.id = KlondikeGame::kThumbAndPouchId,
     .name = "Thumb and Pouch",
     .deals = 300,
     .rowDeals = 100},
    {.id = KlondikeGame::kWhiteheadId, .name = "Whitehead", .deals = 300, .rowDeals = 100},
};

class KlondikeDealEndTest : public GameFixture,
                            public testing::WithParamInterface<DealRow<DealCase>> {
protected:
    template <class Game> static void PlayRow(const DealRow<DealCase>& row, const char* optionsKey);
};

template <class Game>
void KlondikeDealEndTest::PlayRow(const DealRow<DealCase>& row, const char* optionsKey) {
    const DealCase& c = *row.endCase;
    EndPlay<Game> play{.judge = Judge,
                       .step = RandomPlayerAction,
                       .maxSteps = 1500,
                       .searchBound = KlondikeGame::kKeptSearchPositions,
                       .ticksBetweenActions = 10,
                       .footing = Footing,
                       .holdsEveryCard = PackIsWhole};
    if (optionsKey != nullptr) {
        play.beforeDeal = [optionsKey](int deal) { return StoreRandomOptions(optionsKey, deal); };
    }
    PlayDealsToTheirEnds(c.id, c.name, row.run, kDealClock, play,
                         [](Game& game) { EXPECT_TRUE(PackIsWhole(game)) << "a fresh deal"; });
}

TEST_P(KlondikeDealEndTest, RandomDealsEndExactlyWhenNoMoveIsLeft) {
    const DealRow<DealCase>& row = GetParam();
    switch (row.endCase->id) {
    case KlondikeGame::kKlondikeId:
        PlayRow<KlondikeGame>(row, "Klondike");
        break;
    case KlondikeGame::kJokerKlondikeId:
        PlayRow<JokerKlondikeGame>(row, "Joker Klondike");
        break;
    default:
        PlayRow<KlondikeGame>(row, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(EachGame, KlondikeDealEndTest, testing::ValuesIn(RowsOf(kDealCases)),
                         NameOfRow());

} // namespace
