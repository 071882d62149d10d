#include "games/stock/AgnesGame.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "tests/games/CardsInPlay.h"
#include "tests/games/DealOptions.h"
#include "tests/games/RandomEnds.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ProgressJudge.h"

// The end of an Agnes deal, judged by a model of its moves written here from the rules: seven
// columns built down in alternate colours over face-down cards, foundations built up in suit from
// a start rank that wraps, the reserve piles' top cards, and a stock that deals onto the reserves
// until it is empty. While the stock has cards the deal is open; after that a deal is over only
// when no sequence of moves between the columns lets a card go home, a face-down card be turned
// or a reserve card be played.

namespace {

using Game = AgnesGame;

constexpr int kColumns = Game::kColumns;
constexpr int kColumnCapacity = Game::kColumnCapacity;
constexpr int kLongestRun = Game::kHandCapacity; // the most cards a drag lifts
constexpr std::size_t kJudgeLimit = 2'000'000;

using Column = ModelColumn<kColumnCapacity>;

struct Model {
    std::array<Column, kColumns> columns;
    // Nothing below changes while the cards only move between columns.
    std::array<Card, Game::kFoundations> foundations;
    std::array<Card, Game::kReserves> reserveTops; // the empty card where a pile offers none
    bool packLeft = false;
    int startRank = 0;
    bool movePartial = true;
    bool tableauStart = true;
};

bool GoesHome(const Model& model, Card card) {
    return std::any_of(model.foundations.begin(), model.foundations.end(),
                       [&](Card top) { return FoundationTakes(top, card, model.startRank); });
}

// A run of `length` cards whose lowest card is `card` may be laid on the column.
bool GoesOnColumn(const Model& model, Card card, const Column& column, int length) {
    const int n = column.cards.size();
    if (n + length > kColumnCapacity) {
        return false;
    }
    if (n == 0) {
        return !model.tableauStart || card.GetRank() == (model.startRank + 12) % 13;
    }
    if (n == column.faceDown) {
        return false; // a column of backs takes nothing until its top is turned
    }
    const Card top = column.cards.back();
    return card.GetRank() != model.startRank && (card.GetRank() + 1) % 13 == top.GetRank() &&
           card.Colour() != top.Colour();
}

// Progress: a stock press, a face-down card turned, a card home, a reserve card played. Moving a
// run between columns only rearranges.
template <class Step> void Successors(const Model& model, Step step) {
    if (model.packLeft) {
        step(model, true);
        return;
    }
    for (const Column& column : model.columns) {
        const int n = column.cards.size();
        if ((n > 0 && n == column.faceDown) ||
            (n > column.faceDown && GoesHome(model, column.cards.back()))) {
            step(model, true);
            return;
        }
    }
    for (const Card& card : model.reserveTops) {
        if (card == Card()) {
            continue;
        }
        bool plays = GoesHome(model, card);
        for (const Column& column : model.columns) {
            plays = plays || GoesOnColumn(model, card, column, 1);
        }
        if (plays) {
            step(model, true);
            return;
        }
    }
    for (int a = 0; a < kColumns; ++a) {
        const Column& from = model.columns[a];
        const int n = from.cards.size();
        // The top card alone, and with partial moves every run from a face-up card up, without
        // them the whole face-up run.
        for (int s = n - 1; s >= from.faceDown; --s) {
            if ((!model.movePartial && s != n - 1 && s != from.faceDown) || n - s > kLongestRun) {
                continue;
            }
            for (int b = 0; b < kColumns; ++b) {
                if (b == a || !GoesOnColumn(model, from.cards[s], model.columns[b], n - s)) {
                    continue;
                }
                Model next = model;
                next.columns[b].cards.append(from.cards, s);
                next.columns[a].cards.resize(s);
                step(next, false);
            }
        }
    }
}

Model ModelOf(const Game& game) {
    Model model;
    const Game::Piles& piles = game.GetPiles();
    for (int c = 0; c < kColumns; ++c) {
        model.columns[c].faceDown = piles.faceDownCount[c];
        model.columns[c].cards.assign(piles.columns[c], piles.columns[c] + piles.columnCount[c]);
    }
    std::copy(piles.foundations, piles.foundations + Game::kFoundations, model.foundations.begin());
    for (int pile = 0; pile < Game::kReserves; ++pile) {
        const int n = game.ReserveCount(pile);
        model.reserveTops[pile] =
            n > 0 && n > game.ReserveLowest(pile) ? game.ReserveCard(pile, n - 1) : Card();
    }
    model.packLeft = game.GetDeck().Remaining() > 0;
    model.startRank = game.StartRank();
    model.movePartial = game.GetMovePartial();
    model.tableauStart = game.GetTableauStart();
    return model;
}

// The columns are alike, so a state is named by its columns sorted; the rest never changes.
std::string KeyOf(const Model& model) {
    std::vector<std::string> names;
    for (const Column& column : model.columns) {
        names.emplace_back(1, static_cast<char>(column.faceDown));
        names.back().append(column.cards.Name());
    }
    std::sort(names.begin(), names.end());
    std::string key;
    for (const std::string& name : names) {
        key += name;
    }
    return key;
}

JudgeVerdict Judge(const Game& game, std::size_t& states, StateNames* leadToProgress) {
    return JudgeProgress(
        ModelOf(game), KeyOf, [](const Model& model, auto step) { Successors(model, step); },
        kJudgeLimit, &states, leadToProgress);
}

bool HoldsOnePack(const Game& game) {
    return HoldsWholePacks(CardsInPlay(game), 1);
}

// A step of random play that prefers a reserve card played or a card sent home.
void RandomStep(Game& game, std::mt19937& random) {
    const auto purposeful = [&game](const std::pair<Point, Point>& drag) {
        for (int pile = 0; pile < Game::kReserves; ++pile) {
            const int n = game.ReserveCount(pile);
            const Point top = game.ReservePlace(pile, std::max(n - 1, 0));
            if (n > 0 && IsDragPointOf(drag.first, top)) {
                return true;
            }
        }
        return EndsOnAFoundation(game, Game::kFoundations, drag);
    };
    PlayRandomEndStep(game, random, kColumns, game.GetDeck().Remaining() > 0, 4, purposeful);
}

// Cards in the pack, on the reserves, face down and on the foundations, each in a field of its own.
int64_t Footing(const Game& game) {
    const Game::Piles& piles = game.GetPiles();
    int64_t onFoundations = 0;
    for (const Card& top : piles.foundations) {
        onFoundations += top == Card() ? 0 : (top.GetRank() - game.StartRank() + 13) % 13 + 1;
    }
    int64_t faceDown = 0;
    for (int c = 0; c < kColumns; ++c) {
        faceDown += piles.faceDownCount[c];
    }
    int64_t onReserves = 0;
    for (int pile = 0; pile < Game::kReserves; ++pile) {
        onReserves += game.ReserveCount(pile);
    }
    return ((game.GetDeck().Remaining() * 1024 + onReserves) * 1024 + faceDown) * 1024 +
           onFoundations;
}

// Each deal with options of its own.
std::string StoreRandomOptions(int deal) {
    return WriteOptionsOfTheDeal("Agnes", deal,
                                 {{"StartCard", StartCardChoices()},
                                  {"FilledIn", kOffOrOn},
                                  {"TableauStart", kOffOrOn},
                                  {"MovePartial", kOffOrOn},
                                  {"AutoFlip", kOffOrOn}});
}

const DealCase kDealCases[] = {
    {.id = Game::kAgnesId, .name = "Agnes", .deals = 600, .rowDeals = 150},
};

class AgnesGameEndTest : public GameFixture,
                         public testing::WithParamInterface<DealRow<DealCase>> {};

TEST_P(AgnesGameEndTest, RandomDealsEndExactlyWhenNoMoveIsLeft) {
    const DealCase& c = *GetParam().endCase;
    const EndPlay<Game> play{.judge = Judge,
                             .step = RandomStep,
                             .maxSteps = 1500,
                             .searchBound = Game::kSearchPositions,
                             .ticksBetweenActions = 10,
                             .footing = Footing,
                             .holdsEveryCard = HoldsOnePack,
                             .beforeDeal = StoreRandomOptions};
    PlayDealsToTheirEnds(c.id, c.name, GetParam().run, kDealClock, play, [](Game&) {});
}

INSTANTIATE_TEST_SUITE_P(Rows, AgnesGameEndTest, testing::ValuesIn(RowsOf(kDealCases)),
                         NameOfRow());

} // namespace
