/*
 * Plays Monte Carlo through clicks on grid cells and checks pairing, closing of gaps, the end of
 * the game and undo. Most tests start a real deal and replace its cards with LayOut, which also
 * empties the stock, so that the outcome depends on the listed cards alone. The number of rows and
 * the moment at which gaps close come from stored options, which SetRules has to write before
 * Start creates the game.
 */
#include "games/removal/MonteCarloGame.h"

#include <gtest/gtest.h>

#include "settings/RuleOptions.h"
#include "tests/games/RemovalGameFixture.h"

namespace {

using namespace removal_test;

class CraftedMonteCarlo : public Crafted<MonteCarloGame> {
public:
    using Crafted<MonteCarloGame>::Crafted;
    // Empties the grid and the stock, then lays cards into cells.
    void LayOut(std::initializer_list<std::tuple<int, int, Card>> cards) {
        fields = Fields();
        EmptyPack();
        for (const auto& [row, column, card] : cards) {
            fields.grid[row][column] = card;
        }
        // Judges the new position at once, so IsOver answers for the laid-out cards without a
        // click.
        CheckGameOver();
    }
};

class MonteCarloGameTest : public RemovalGameTest {
protected:
    std::unique_ptr<CraftedMonteCarlo> Start() {
        return StartGame<CraftedMonteCarlo>(MonteCarloGame::kId);
    }
    // A failed assertion returns from this helper only: the test is marked as failed, but its
    // caller runs on with the old options.
    static void SetRules(int rows, int shiftAfterAllMoves) {
        ASSERT_TRUE(RuleOptions(MonteCarloGame::kOptionsKey, true)
                        .WriteAll({{"Rows", rows}, {"ShiftAfterAllMoves", shiftAfterAllMoves}}));
    }
    static void ClickCell(GameBase& game, int row, int column) {
        Click(game, MonteCarloGame::CellPosition(row, column));
    }
};

TEST_F(MonteCarloGameTest, TheGridHasTheStoredRowsAndOutOfRangeValuesActAsFive) {
    // Five cards go to each row, so three rows leave 37 in the stock, and 9 or -1, acting as five
    // rows, leave 27. The first entry names std::tuple to fix the list's type for the plain braces
    // after it.
    for (const auto& [stored, rows, factor] :
         {std::tuple{3, 3, 1.5 * 1.35}, {4, 4, 1.2 * 1.35}, {9, 5, 1.35}, {-1, 5, 1.35}}) {
        SCOPED_TRACE(stored);
        SetRules(stored, 1);
        auto game = Start();
        EXPECT_EQ(game->Rows(), rows);
        EXPECT_EQ(game->GetDeck().Remaining(), 52 - 5 * rows);
        EXPECT_DOUBLE_EQ(game->DifficultyFactor(), factor);
    }
}

TEST_F(MonteCarloGameTest, TouchingCardsOfOneRankPairAndOthersKeepTheFirstSelected) {
    struct Case {
        const char* name;
        int row, column;
        bool removed;
    };
    // The first card at (1, 1), a Seven; Sevens at (0, 0), (2, 2), (1, 3) and an Eight at (1, 2).
    const Case cases[] = {
        {"diagonal", 0, 0, true},
        {"diagonal below", 2, 2, true},
        {"two columns away", 1, 3, false},
        {"touching, another rank", 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = Start();
        game->LayOut({{1, 1, Card(0, 5)},
                      {0, 0, Card(1, 5)},
                      {2, 2, Card(2, 5)},
                      {1, 3, Card(3, 5)},
                      {1, 2, Card(0, 6)},
                      {4, 4, Card(1, 6)}});
        ClickCell(*game, 1, 1);
        ClickCell(*game, c.row, c.column);
        // A removed pair scores 5, takes one snapshot and leaves no selection, shown as row -1. A
        // refused second card changes none of these, and the card in row 1 stays selected.
        EXPECT_EQ(game->Points(), c.removed ? 5 : 0);
        EXPECT_EQ(game->FirstSelection().row, c.removed ? -1 : 1);
        EXPECT_EQ(game->UndoCount(), c.removed ? 1 : 0);
    }
}

TEST_F(MonteCarloGameTest, TheNeighbourTestStaysInsideTheGrid) {
    auto game = Start();
    // Equal ranks at the end of one row and the start of the next do not touch.
    game->LayOut({{0, 4, Card(0, 5)}, {1, 0, Card(1, 5)}, {2, 0, Card(2, 8)}});
    // Counted through the grid, the two cells have the numbers 4 and 5, so a test by number alone
    // would pair them. The cards at (1, 0) and (2, 0) do touch but differ in rank.
    EXPECT_FALSE(game->AnyAdjacentPair());
    // A card in the last used row is compared with nothing below it.
    SetRules(3, 1);
    auto three = Start();
    three->LayOut({{2, 0, Card(0, 5)}});
    // Written straight into the fields, in the row just below the three in use. It matches the
    // card above it, so a search that ran one row too far would report a pair.
    three->Mutable().grid[3][0] = Card(1, 5);
    EXPECT_FALSE(three->AnyAdjacentPair());
}

TEST_F(MonteCarloGameTest, TheGridClosesUpAfterEveryPairOrOnceNoPairIsLeft) {
    for (const int shift : {1, 0}) {
        SCOPED_TRACE(shift);
        SetRules(5, shift);
        auto game = Start();
        game->LayOut({{0, 0, Card(0, 5)},
                      {0, 1, Card(1, 5)},
                      {2, 0, Card(2, 8)},
                      {2, 1, Card(3, 8)},
                      {4, 4, Card(1, 2)}});
        ClickCell(*game, 0, 0);
        ClickCell(*game, 0, 1);
        // With shifting after all moves the Nines still pair, so the gaps stay open.
        EXPECT_EQ(game->GetFields().grid[0][0], shift ? Card() : Card(2, 8));
        // With the gaps still open the second pair lies at (2, 0) and (2, 1); once closed up it
        // has moved to (0, 0) and (0, 1).
        ClickCell(*game, shift ? 2 : 0, 0);
        ClickCell(*game, shift ? 2 : 0, 1);
        // Either way the lone card from (4, 4) ends in the first cell, and the empty stock has
        // nothing to deal in behind it.
        EXPECT_EQ(game->GetFields().grid[0][0], Card(1, 2));
        EXPECT_EQ(game->GetFields().grid[4][4], Card());
    }
}

TEST_F(MonteCarloGameTest, OverWhenNoPairIsLeftAndTheGridIsFullOrTheStockIsOut) {
    auto game = Start();
    // Equal ranks that do not touch are no pair, so with the stock out the game is over, and the
    // two cards left mean it is not won.
    game->LayOut({{0, 0, Card(0, 5)}, {3, 3, Card(1, 5)}});
    EXPECT_TRUE(game->IsOver());
    EXPECT_FALSE(game->IsWon());
    game->LayOut({{0, 0, Card(0, 5)}, {0, 1, Card(1, 5)}});
    ClickCell(*game, 0, 0);
    ClickCell(*game, 0, 1);
    EXPECT_TRUE(game->IsOver());
    EXPECT_TRUE(game->IsWon());
    AutoGameOverOn = 0;
    game->NewGame(true);
    game->LayOut({{0, 0, Card(0, 5)}, {0, 1, Card(1, 5)}});
    ClickCell(*game, 0, 0);
    ClickCell(*game, 0, 1);
    EXPECT_TRUE(game->IsWon()) << "a won deal ends also with Auto Game Over off";
}

TEST_F(MonteCarloGameTest, UndoRestoresTheGridByteForByteAndDropsTheSelection) {
    auto game = Start();
    game->LayOut({{0, 0, Card(0, 5)}, {0, 1, Card(1, 5)}, {2, 0, Card(2, 8)}, {2, 1, Card(3, 8)}});
    game->SetPoints(40);
    ClickCell(*game, 0, 0);
    ClickCell(*game, 0, 1);
    // This snapshot dates from before the pair was taken, with 40 points and all four cards in
    // place.
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    EXPECT_EQ(taken.size(), kFrameBytes + 200 + 8 + kTrailerBytes);
    // Selects a card without completing a pair, so that the undo has a selection to drop.
    ClickCell(*game, 2, 0);
    game->Undo();
    EXPECT_EQ(game->FirstSelection().row, -1);
    EXPECT_EQ(game->Points(), 35);
    EXPECT_EQ(game->GetFields().grid[0][0], Card(0, 5));
    // The undo left 35 points, five below the 40 in force when the pair was taken. The score is
    // set back so that the new snapshot can match the first one in every byte.
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

} // namespace
