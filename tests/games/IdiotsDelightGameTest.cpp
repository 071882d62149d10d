/*
 * Plays Idiot's Delight by clicking the tops of four columns and checks which cards go, what is
 * selected and what is scored. Most tests start a game, replace the deal with a small layout and
 * then click, since a selection lasts from one click to the next and the second pick decides the
 * move. Two tops of one suit discard the lower, and an empty column picked second takes the first
 * pick's top. The undo tests compare the position or the snapshot file before and after.
 */
#include "games/removal/IdiotsDelightGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/games/RemovalGameFixture.h"
#include "tests/support/CardNames.h"

namespace {

using namespace removal_test;

class CraftedIdiots : public Crafted<IdiotsDelightGame> {
public:
    using Crafted<IdiotsDelightGame>::Crafted;
    // Empties the table and the stock, then lays each listed column out from the top.
    void LayOut(std::initializer_list<std::vector<Card>> columns) {
        // Fresh fields also clear the selection, so a layout never inherits picks from the deal
        // before it.
        fields = Fields();
        EmptyPack();
        int c = 0;
        for (const std::vector<Card>& column : columns) {
            for (const Card card : column) {
                // The last card listed ends up as the top: a Nine followed by a Two gives a count
                // of 2 with the Two on top. Nothing checks the limits, so a layout must keep to
                // four columns and 13 cards in each.
                fields.columns[c][fields.counts[c]++] = card;
            }
            ++c;
        }
        // Works out the end of the game anew for the layout, because IsOver() would otherwise
        // still answer for the deal it replaced.
        CheckGameOver();
    }
};

class IdiotsDelightGameTest : public RemovalGameTest {
protected:
    std::unique_ptr<CraftedIdiots> Start() {
        return StartGame<CraftedIdiots>(IdiotsDelightGame::kId);
    }
    // Also works for an empty column, whose top position is the place where a card would go.
    static void ClickColumn(IdiotsDelightGame& game, int column) {
        Click(game, game.TopPosition(column));
    }
};

TEST_F(IdiotsDelightGameTest, EachStockClickDealsOneCardToEveryColumn) {
    auto game = Start();
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(game->GetFields().counts[c], 1);
    }
    // The deal itself gives each column one card, 52 - 4 = 48, and the stock click another four,
    // which leaves 44.
    EXPECT_EQ(game->GetDeck().Remaining(), 48);
    ClickColumn(*game, 0);
    Click(*game, game->StockTopPosition());
    EXPECT_EQ(game->GetFields().counts[3], 2);
    EXPECT_EQ(game->GetFields().selected.Count(), 0) << "a stock click drops the selection";
    EXPECT_EQ(game->GetDeck().Remaining(), 44);
}

TEST_F(IdiotsDelightGameTest, OfTwoTopsOfOneSuitTheLowerGoesAndAnAceNever) {
    auto game = Start();
    game->LayOut({{Card(0, kNine)}, {Card(0, kAce)}, {Card(1, kTwo)}, {Card(0, kFive)}});
    ClickColumn(*game, 0);
    ClickColumn(*game, 2);
    EXPECT_EQ(game->GetFields().selected.Count(), 2) << "different suits stay selected";
    ClickColumn(*game, 3);
    EXPECT_EQ(game->GetFields().selected.Count(), 2) << "a third column is refused";
    // A click on a selected column takes it out of the selection. That frees the second pick for
    // the Ace, which shares its suit with the Nine still selected in column 0.
    ClickColumn(*game, 2);
    ClickColumn(*game, 1);
    EXPECT_EQ(game->GetFields().counts[0], 0) << "the Nine goes, the Ace stays";
    EXPECT_EQ(game->Top(1), Card(0, kAce));
    // The single discard is worth 5, and the picks and the refused click cost nothing.
    EXPECT_EQ(game->Points(), 5);
}

TEST_F(IdiotsDelightGameTest, ATopMovesIntoAnEmptyColumnSelectedSecondOrByDoubleClick) {
    auto game = Start();
    game->LayOut(
        {{Card(0, kNine), Card(1, kTwo)}, {}, {Card(2, kKing), Card(2, 1)}, {Card(3, kFive)}});
    ClickColumn(*game, 1);
    EXPECT_EQ(game->GetFields().selected.Count(), 0) << "an empty column is never the first";
    // The order decides here: the column with a card is picked first, then the empty one, and the
    // Two moves across without a score.
    ClickColumn(*game, 0);
    ClickColumn(*game, 1);
    EXPECT_EQ(game->Top(1), Card(1, kTwo));
    EXPECT_EQ(game->Points(), 0);
}

// A double-click is a press, a release and the second press as a double-click message: the
// first press selects or deselects as any click does, and the double-click moves the top.
void DoubleClick(IdiotsDelightGame& game, Point at) {
    game.OnLButtonDown(MK_LBUTTON, at.x + 10, at.y + 10);
    game.OnLButtonUp(0, at.x + 10, at.y + 10);
    game.OnLButtonDblClk(MK_LBUTTON, at.x + 10, at.y + 10);
    game.OnLButtonUp(0, at.x + 10, at.y + 10);
}

// The whole gesture is one undo step, which gives back the position before it (not the half
// state after its first press), and the move leaves the selection as the press left it.
TEST_F(IdiotsDelightGameTest, ADoubleClickMovesATopIntoTheFirstEmptyColumnAsOneUndoStep) {
    // The three cases cover what the first press can do to the selection: add the column, remove
    // it, or be refused because two others are already picked. The move itself must come out the
    // same in all of them.
    const struct {
        const char* name;
        std::vector<int> selectedBefore;
        int column;
        std::vector<int> selectedAfter;
    } cases[] = {
        {"press selects the column", {}, 2, {2}},
        {"press deselects it", {2}, 2, {}},
        {"press cannot select a third column", {0, 3}, 2, {0, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = Start();
        game->LayOut({{Card(0, kNine), Card(1, kTwo)},
                      {},
                      {Card(2, kKing), Card(2, kFive)},
                      {Card(3, kFive)}});
        // Starting away from 0 lets a gain and a loss both show up.
        game->SetPoints(20);
        for (const int column : c.selectedBefore) {
            // Selects directly and not by clicks, so the position is set without an undo step of
            // its own.
            game->Mutable().selected.Select(column);
        }
        const IdiotsDelightGame::Fields before = game->GetFields();
        const int steps = game->UndoCount();
        DoubleClick(*game, game->TopPosition(c.column));
        EXPECT_EQ(game->Top(1), Card(2, kFive));
        EXPECT_EQ(game->GetFields().counts[2], 1);
        EXPECT_EQ(game->UndoCount(), steps + 1) << "one undo step for the gesture";
        for (int column = 0; column < IdiotsDelightGame::kColumns; ++column) {
            const bool selected = std::find(c.selectedAfter.begin(), c.selectedAfter.end(),
                                            column) != c.selectedAfter.end();
            EXPECT_EQ(game->GetFields().selected.IsSelected(column), selected) << column;
        }
        EXPECT_EQ(game->Points(), 20) << "no points for the move";
        game->Undo();
        EXPECT_EQ(game->UndoCount(), steps);
        for (int column = 0; column < IdiotsDelightGame::kColumns; ++column) {
            EXPECT_EQ(game->GetFields().counts[column], before.counts[column]) << column;
            // For an empty column the index count - 1 would be -1, so it is held at 0. That place
            // is blank after the layout, and Top() has to give the same blank card.
            EXPECT_EQ(game->Top(column),
                      before.columns[column][std::max(before.counts[column] - 1, 0)]);
            EXPECT_EQ(game->GetFields().selected.IsSelected(column),
                      before.selected.IsSelected(column))
                << column;
        }
    }
}

TEST_F(IdiotsDelightGameTest, WonWithTheFourAcesAloneAndNotOverWhileTheStockHasCards) {
    for (const int autoGameOver : {1, 0}) {
        SCOPED_TRACE(autoGameOver);
        // Set before the layout, since LayOut() runs the check that depends on it. The four Aces
        // end the game under either setting, whereas a lost position ends it only with the setting
        // on.
        AutoGameOverOn = autoGameOver;
        auto game = Start();
        game->LayOut({{Card(0, kAce)}, {Card(1, kAce)}, {Card(2, kAce)}, {Card(3, kAce)}});
        EXPECT_TRUE(game->IsOver());
        EXPECT_TRUE(game->IsWon());
        game->LayOut({{Card(0, kAce)}, {Card(1, kAce)}, {Card(2, kAce)}, {Card(3, kKing)}});
        EXPECT_EQ(game->IsOver(), autoGameOver != 0);
        EXPECT_FALSE(game->IsWon());
        // With a card in the stock another deal is possible, so the same tops no longer end the
        // game.
        game->MutableDeck().PutBack(Card(3, kAce));
        EXPECT_FALSE(game->CheckGameOver());
    }
}

TEST_F(IdiotsDelightGameTest, UndoAddsFivePointsAndRestoresTheSnapshotByteForByte) {
    auto game = Start();
    game->LayOut({{Card(0, kNine)}, {Card(0, kTwo)}, {Card(1, kTwo)}, {Card(1, kFive)}});
    game->SetPoints(40);
    ClickColumn(*game, 0);
    ClickColumn(*game, 1);
    // The snapshot was taken before the discard, with 40 points and both cards still in place.
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // The 416 bytes are four columns of 13 places at 8 bytes, filled or not, and the 16 are the
    // four counts, so the size does not depend on the position.
    EXPECT_EQ(taken.size(), kFrameBytes + 416 + 16 + 4 + 8 + kTrailerBytes);
    game->Undo();
    // The snapshot's 40 plus 5 makes 45. The discard had also brought the points to 45, so it is
    // the restored count of column 1 that shows the card came back.
    EXPECT_EQ(game->Points(), 45);
    EXPECT_EQ(game->GetFields().counts[1], 1);
    // Takes the 5 out again, because the points are saved too and would make the new file differ.
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
    // Offset 416 is where the counts begin, so this sets column 0 to 14 cards, one more than its
    // 13 places. The undo must then leave the points at 40 and not add its 5.
    ForgeNewestSnapshot(*game, kFrameBytes + 416, {14});
    game->Undo();
    EXPECT_EQ(game->Points(), 40) << "a count past the column's places is refused";
}

} // namespace
