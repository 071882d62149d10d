#include "games/building/SpiderGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/games/CraftedPiles.h"
#include "tests/games/RandomEnds.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ProgressJudge.h"

// The end of a deal in the three games, judged by a model of their moves written here from the
// rules: columns built down regardless of suit, runs of one suit moved together, a complete
// suit discarded, a stock that deals a row.

namespace {

// The judge looks well past the game's own search bound before it gives up.
constexpr std::size_t kJudgeLimit = 4 * kMoveSearchPositions;

using Game = SpiderGame;

using Column = ModelColumn<Game::kColumnCapacity>;

struct Model {
    std::array<Column, Game::kMaxColumns> columns;
    int columnCount = 0;
    int packLeft = 0;
    int startRank = 12;
    bool singlesHome = false;
    std::array<Card, Game::kMaxFoundations> foundations;
    int foundationCount = 0;
};

Model ModelOf(const Game& game) {
    Model model;
    const Game::Piles& piles = game.GetPiles();
    model.columnCount = game.ColumnCount();
    for (int c = 0; c < model.columnCount; ++c) {
        model.columns[c].faceDown = piles.faceDownCount[c];
        model.columns[c].cards.assign(piles.columns[c], piles.columns[c] + piles.columnCount[c]);
    }
    model.packLeft = game.GetDeck().Remaining();
    model.startRank = game.StartRank();
    model.singlesHome = !game.SuitAssembled();
    model.foundationCount = game.FoundationCount();
    std::copy(piles.foundations, piles.foundations + model.foundationCount,
              model.foundations.begin());
    return model;
}

// The columns are alike, so a state is named by its columns sorted.
std::string KeyOf(const Model& model) {
    return SortedColumnsName(model.columns, model.columnCount, {});
}

int Up(int rank) {
    return (rank + 1) % 13;
}

// Cards on top of a column that move together: one suit, each one rank below the card under it.
int RunOnTop(const Column& column) {
    const int n = static_cast<int>(column.cards.size());
    int run = n > column.faceDown ? 1 : 0;
    while (run > 0 && run < 13 && n - run - 1 >= column.faceDown) {
        const Card upper = column.cards[n - run];
        const Card lower = column.cards[n - run - 1];
        if (lower.GetSuit() != upper.GetSuit() || lower.GetRank() != Up(upper.GetRank())) {
            break;
        }
        ++run;
    }
    return run;
}

bool GoesOnColumn(const Model& model, Card card, const Column& column) {
    if (column.cards.empty()) {
        return true;
    }
    if (static_cast<int>(column.cards.size()) == column.faceDown) {
        return false;
    }
    const Card top = column.cards.back();
    const int below = (model.startRank + 12) % 13;
    return card.GetRank() != below && top.GetRank() != model.startRank &&
           Up(card.GetRank()) == top.GetRank();
}

bool GoesOnFoundation(const Model& model, Card card) {
    for (int f = 0; f < model.foundationCount; ++f) {
        const Card top = model.foundations[f];
        if (top == Card()
                ? card.GetRank() == model.startRank
                : card.GetSuit() == top.GetSuit() && card.GetRank() == Up(top.GetRank()) &&
                      card.GetRank() != model.startRank) {
            return true;
        }
    }
    return false;
}

template <class Step> void Successors(const Model& model, Step step) {
    if (model.packLeft > 0) {
        step(model, true); // a row from the stock
        return;
    }
    const int columns = model.columnCount;
    for (int c = 0; c < columns; ++c) {
        const Column& column = model.columns[c];
        const int n = static_cast<int>(column.cards.size());
        if (n > 0 && n == column.faceDown) {
            step(model, true); // a card to turn
            return;
        }
        if (RunOnTop(column) == 13 ||
            (n > 0 && model.singlesHome && GoesOnFoundation(model, column.cards.back()))) {
            step(model, true);
            return;
        }
    }
    for (int a = 0; a < columns; ++a) {
        const Column& from = model.columns[a];
        const int n = static_cast<int>(from.cards.size());
        for (int length = 1; length <= RunOnTop(from); ++length) {
            for (int b = 0; b < columns; ++b) {
                const Column& to = model.columns[b];
                if (b == a || static_cast<int>(to.cards.size()) + length > 30 ||
                    !GoesOnColumn(model, from.cards[n - length], to)) {
                    continue;
                }
                Model next = model;
                next.columns[b].cards.append(from.cards, n - length);
                next.columns[a].cards.resize(n - length);
                step(next, false);
            }
        }
    }
}

JudgeVerdict Judge(const Game& game, std::size_t& states, StateNames* leadToProgress) {
    return JudgeProgress(
        ModelOf(game), KeyOf, [](const Model& model, auto step) { Successors(model, step); },
        kJudgeLimit, &states, leadToProgress);
}

class CraftedGame : public CraftedColumns<SpiderGame> {
public:
    using CraftedColumns::CraftedColumns;
    bool SearchUnfinished() const { return endTestUnfinished; }
};

// A step of random play that prefers a card sent home.
void RandomStep(Game& game, std::mt19937& random) {
    const auto onFoundation = [&game](const std::pair<Point, Point>& drag) {
        return EndsOnAFoundation(game, game.FoundationCount(), drag);
    };
    PlayRandomEndStep(game, random, game.ColumnCount(), game.GetDeck().Remaining() > 0, 8,
                      onFoundation);
}

// Cards in the pack, face down and on the foundations, each in a field of its own.
int64_t Footing(const Game& game) {
    const Game::Piles& piles = game.GetPiles();
    int64_t onFoundations = 0;
    for (int f = 0; f < game.FoundationCount(); ++f) {
        const Card top = piles.foundations[f];
        onFoundations += top == Card() ? 0 : 14 + top.GetRank();
    }
    int64_t faceDown = 0;
    for (int c = 0; c < game.ColumnCount(); ++c) {
        faceDown += piles.faceDownCount[c];
    }
    return (game.GetDeck().Remaining() * 1024 + faceDown) * 1024 + onFoundations;
}

const DealCase kDealCases[] = {
    {.id = Game::kSpiderId, .name = "Spider", .deals = 300, .rowDeals = 30},
    // Deals whose play leaves the player among a few dead arrangements while the kept search
    // holds a walk from an earlier position, given up or wandering, which cannot decide them.
    {.id = Game::kSpiderId,
     .name = "Spider, the hundred deals from 301",
     .deals = 100,
     .rowDeals = 25,
     .firstDeal = 300},
    {.id = Game::kSpiderId,
     .name = "Spider, the hundred deals from 801",
     .deals = 100,
     .rowDeals = 25,
     .firstDeal = 800},
    {.id = Game::kSpiderId,
     .name = "Spider, the hundred deals from 3101",
     .deals = 100,
     .rowDeals = 25,
     .firstDeal = 3100},
    {.id = Game::kSpideretteId, .name = "Spiderette", .deals = 300},
    {.id = Game::kWillOTheWispId, .name = "Will o' the Wisp", .deals = 300},
};

class SpiderGameEndTest : public GameFixture,
                          public testing::WithParamInterface<DealRow<DealCase>> {};

TEST_P(SpiderGameEndTest, RandomDealsEndExactlyWhenNoMoveIsLeft) {
    const DealCase& c = *GetParam().endCase;
    const EndPlay<Game> play{.judge = Judge,
                             .step = RandomStep,
                             .maxSteps = 1500,
                             .searchBound = Game::kKeptSearchPositions,
                             .ticksBetweenActions = 10,
                             .footing = Footing};
    PlayDealsToTheirEnds(c.id, c.name, GetParam().run, kDealClock + c.firstDeal, play,
                         [](Game&) {});
}

INSTANTIATE_TEST_SUITE_P(EachGame, SpiderGameEndTest, testing::ValuesIn(RowsOf(kDealCases)),
                         NameOfRow());

class SpiderKeptSearchEndTest : public GameFixture {};

// The score timer's ticks after a change for which the kept search walks on.
constexpr int kTicksAfterAChange = KeptMoveSearch<int, int>::kTicksAfterAChange;

// Nine columns on Kings and Aces that nothing goes onto, built from Tens, Nines, Eights, Sevens
// and Sixes, and one empty column, which lets the middle ranks be rearranged in more ways than
// the kept search walks. Column 8 holds a second King, which only an empty column takes: once it
// lies there, the middle ranks can only pass between the other columns' tops, in a few tens of
// thousands of ways, none of which leads anywhere.
void LayOutPastTheBoundBesideASmallDeadSet(CraftedGame& game) {
    game.ClearTable();
    const std::vector<std::vector<Card>> columns = {
        {Card(0, Card::kKing), Card(1, 7), Card(0, 7)},
        {Card(0, Card::kKing), Card(1, 7), Card(3, 7)},
        {Card(2, Card::kAce), Card(3, 8), Card(3, 4)},
        {Card(3, Card::kKing), Card(3, 8), Card(1, 4), Card(3, 6)},
        {Card(0, Card::kAce), Card(3, 5)},
        {Card(1, Card::kAce), Card(3, 6), Card(0, 5), Card(2, 5)},
        {Card(2, Card::kKing), Card(0, 7), Card(2, 6), Card(1, 5)},
        {Card(3, Card::kAce), Card(2, 7)},
        {Card(1, Card::kKing), Card(2, Card::kKing)},
        {},
    };
    for (int c = 0; c < Game::kMaxColumns; ++c) {
        game.SetColumn(c, columns[c], 0);
    }
}

TEST_F(SpiderKeptSearchEndTest, ASmallDeadSetOneMoveAfterTheSearchGaveUpEndsWithinTenActions) {
    auto game = Deal<CraftedGame>(Game::kSpiderId);
    LayOutPastTheBoundBesideASmallDeadSet(*game);
    // The player waits while the search walks on over the score timer's ticks until it gives up
    // at its bound, the deal open. Where the search comes to rest first, at the end of the ticks
    // it walks after a change, the player moves a card, takes the move back and waits again.
    game->CheckGameOver();
    bool gaveUp = false;
    for (int wait = 0; wait < 5 && !gaveUp; ++wait) {
        int ticks = 0;
        for (; game->SearchUnfinished() && ticks < kTicksAfterAChange; ++ticks) {
            game->OnScoreTick();
        }
        gaveUp = ticks < kTicksAfterAChange;
        if (!gaveUp) {
            const auto legal = LegalDrags<Point>(*game);
            ASSERT_FALSE(legal.empty());
            Drag(*game, legal.front().first, legal.front().second);
            game->Undo();
        }
    }
    ASSERT_TRUE(gaveUp);
    ASSERT_FALSE(game->IsOver());

    // The King goes into the empty column: a small dead set, which the walk from the latest
    // position alone does not decide.
    Drag(*game, Inside(game->CardPlace(8, 1)), Inside(game->CardPlace(9, 0)));
    ASSERT_EQ(game->GetPiles().columnCount[9], 1);
    std::size_t states = 0;
    ASSERT_EQ(Judge(*game, states, nullptr), JudgeVerdict::NoMoveLeft);
    EXPECT_GT(states, Game::kLatestSearchPositions);

    // The player goes on rearranging, a second between actions: the deal ends within ten actions
    // of the King's move.
    int actions = 1;
    for (;;) {
        for (int tick = 0; tick < 10 && !game->IsOver(); ++tick) {
            game->OnScoreTick();
        }
        if (game->IsOver() || actions == 10) {
            break;
        }
        const auto legal = LegalDrags<Point>(*game);
        ASSERT_FALSE(legal.empty());
        Drag(*game, legal.front().first, legal.front().second);
        ++actions;
    }
    EXPECT_TRUE(game->IsOver()) << "still open after " << actions << " actions";
    EXPECT_FALSE(game->IsWon());
}

} // namespace
