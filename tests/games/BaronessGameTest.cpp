/*
 * Checks Baroness, where Kings leave alone and two tops leave together when they total thirteen.
 * Some tests play from the seeded deal, others call LayOut to put single cards on chosen piles.
 * Clicks on piles build up or drop a selection, and a stock click clears it and deals. The tests
 * read the selection, the column counts, the points and the end flags afterwards.
 */
#include "games/removal/BaronessGame.h"

#include <gtest/gtest.h>

#include "tests/games/RemovalGameFixture.h"
#include "tests/support/CardNames.h"

namespace {

using namespace removal_test;

using CraftedBaroness = Crafted<BaronessGame>;

class BaronessGameTest : public RemovalGameTest {
protected:
    std::unique_ptr<CraftedBaroness> Start() {
        return StartGame<CraftedBaroness>(BaronessGame::kId);
    }
    // Empties the table and the stock, then puts one top card on each listed pile.
    static void LayOut(CraftedBaroness& game, std::initializer_list<std::pair<int, Card>> tops) {
        // Fresh fields also drop any selection, so a laid position starts with nothing picked. No
        // column count needs setting beside the cards.
        game.Mutable() = BaronessGame::Fields();
        game.EmptyPack();
        for (const auto& [pile, card] : tops) {
            game.Mutable().columns[pile][0] = card;
        }
        // Works out the end flags for the new cards; tests read IsOver straight after LayOut.
        game.CheckGameOver();
    }
    // Aims at the first cell of the pile, which is why the tests use it on piles holding a single
    // card.
    static void ClickPile(BaronessGame& game, int pile) {
        Click(game, game.PlacePosition(pile, 0));
    }
};

TEST_F(BaronessGameTest, StockClicksDealFivePilesAndTheLastTwoCardsToTheReserves) {
    auto game = Start();
    for (int p = 0; p < BaronessGame::kPiles; ++p) {
        EXPECT_EQ(game->ColumnCount(p), p < 5 ? 1 : 0);
    }
    // The deal takes 5 cards and leaves 47, which is nine rows of five and two over. The ninth
    // click lays its row and both spare cards, so pile 5 stays empty until then.
    for (int click = 1; click <= 9; ++click) {
        Click(*game, game->StockPosition());
        // The last click may end the deal if no move is left, and the column checks are then
        // skipped. An end before that would show up as cards left in the stock.
        if (game->IsOver()) {
            break;
        }
        const bool last = click == 9;
        EXPECT_EQ(game->ColumnCount(5), last ? 1 : 0) << click;
        EXPECT_EQ(game->ColumnCount(0), 1 + click) << click;
    }
    EXPECT_EQ(game->GetDeck().Remaining(), 0);
}

// Clicks are made in the listed order, while the expected selected and emptied piles must be in
// ascending order, as the test collects them that way. A King scores 3 and a pair 5.
struct BaronessCase {
    const char* name;
    std::vector<int> clicks;
    std::vector<int> selected;
    std::vector<int> emptied;
    int points;
};

// Tops: 0 King, 1 Six, 2 Seven, 3 Eight, 4 Queen, 5 Ace.
const BaronessCase kCases[] = {
    {"a King goes alone at once", {0}, {}, {0}, 3},
    {"a King is never the second card", {1, 0}, {1}, {}, 0},
    {"Six and Seven total thirteen", {1, 2}, {}, {1, 2}, 5},
    {"Queen and Ace total thirteen", {4, 5}, {}, {4, 5}, 5},
    {"Six and Eight stay selected", {1, 3}, {1, 3}, {}, 0},
    {"a third top is refused", {1, 3, 2}, {1, 3}, {}, 0},
    {"a selected top is let go", {1, 3, 3, 2}, {}, {1, 2}, 5},
};

TEST_F(BaronessGameTest, KingsGoAloneAndPairsOfThirteenTogether) {
    for (const BaronessCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so points and selection do not carry over. In the last case
        // Six and Eight make 14 and stay; the second click on the Eight frees its place, and the
        // Seven then completes 6 + 7 = 13.
        auto game = Start();
        LayOut(*game, {{0, Card(0, kKing)},
                       {1, Card(0, kSix)},
                       {2, Card(1, kSeven)},
                       {3, Card(2, kEight)},
                       {4, Card(3, kQueen)},
                       {5, Card(1, kAce)}});
        for (const int p : c.clicks) {
            ClickPile(*game, p);
        }
        std::vector<int> selected;
        std::vector<int> emptied;
        // Stops at 6 because LayOut filled piles 0 to 5; a further pile would be reported as
        // emptied.
        for (int p = 0; p < 6; ++p) {
            if (game->GetFields().selected.IsSelected(p)) {
                selected.push_back(p);
            }
            if (game->ColumnCount(p) == 0) {
                emptied.push_back(p);
            }
        }
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(emptied, c.emptied);
        EXPECT_EQ(game->Points(), c.points);
    }
}

TEST_F(BaronessGameTest, AStockClickDropsTheSelectionAndUndoBringsItBack) {
    auto game = Start();
    ClickPile(*game, 0);
    if (game->GetFields().selected.Count() == 0) {
        ClickPile(*game, 1); // pile 0 held a King and went
    }
    ASSERT_EQ(game->GetFields().selected.Count(), 1);
    const int pointsBefore = game->Points(); // 3 when a King went first
    Click(*game, game->StockPosition());
    EXPECT_EQ(game->GetFields().selected.Count(), 0);
    EXPECT_EQ(NewestSnapshotFile(*game).size(), kFrameBytes + 560 + 7 + 12 + kTrailerBytes);
    game->Undo();
    // The selection comes back, so the snapshot must be taken before the stock click clears it.
    EXPECT_EQ(game->GetFields().selected.Count(), 1);
    EXPECT_EQ(game->GetDeck().Remaining(), 47);
    // Undo costs 5 points and may go below zero: 0 becomes -5, or 3 becomes -2 if a King went
    // first.
    EXPECT_EQ(game->Points(), pointsBefore - 5);

    // With the stock spent and nothing selected a press on it changes nothing.
    LayOut(*game, {{0, Card(0, kSix)}, {1, Card(1, kSeven)}});
    const int snapshots = game->UndoCount();
    Click(*game, game->StockPosition());
    EXPECT_EQ(game->UndoCount(), snapshots);
}

TEST_F(BaronessGameTest, EndsWonWithEverythingGoneAlsoWithoutAutoGameOver) {
    for (const int autoGameOver : {1, 0}) {
        SCOPED_TRACE(autoGameOver);
        AutoGameOverOn = autoGameOver;
        auto game = Start();
        LayOut(*game, {{2, Card(0, kKing)}});
        EXPECT_FALSE(game->IsOver());
        ClickPile(*game, 2);
        EXPECT_TRUE(game->IsOver());
        EXPECT_TRUE(game->IsWon());
        // Six and Eight total 14, so nothing can go. The same game was just won, so the check must
        // also take back both flags: with the automatic end off, IsOver returns to false.
        LayOut(*game, {{2, Card(0, kSix)}, {3, Card(0, kEight)}});
        EXPECT_EQ(game->IsOver(), autoGameOver != 0);
        EXPECT_FALSE(game->IsWon());
    }
}

} // namespace
