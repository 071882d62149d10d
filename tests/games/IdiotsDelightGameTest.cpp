#include "games/removal/IdiotsDelightGame.h"

#include <gtest/gtest.h>

#include "tests/games/RemovalGameFixture.h"
#include "tests/support/CardNames.h"

namespace {

using namespace removal_test;

class CraftedIdiots : public Crafted<IdiotsDelightGame> {
public:
    using Crafted<IdiotsDelightGame>::Crafted;
    // Empties the table and the stock, then lays each listed column out from the top.
    void LayOut(std::initializer_list<std::vector<Card>> columns) {
        fields = Fields();
        EmptyPack();
        int c = 0;
        for (const std::vector<Card>& column : columns) {
            for (const Card card : column) {
                fields.columns[c][fields.counts[c]++] = card;
            }
            ++c;
        }
        CheckGameOver();
    }
};

class IdiotsDelightGameTest : public RemovalGameTest {
protected:
    std::unique_ptr<CraftedIdiots> Start() {
        return StartGame<CraftedIdiots>(IdiotsDelightGame::kId);
    }
    static void ClickColumn(IdiotsDelightGame& game, int column) {
        Click(game, game.TopPosition(column));
    }
};

TEST_F(IdiotsDelightGameTest, EachStockClickDealsOneCardToEveryColumn) {
    auto game = Start();
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(game->GetFields().counts[c], 1);
    }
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
    ClickColumn(*game, 2);
    ClickColumn(*game, 1);
    EXPECT_EQ(game->GetFields().counts[0], 0) << "the Nine goes, the Ace stays";
    EXPECT_EQ(game->Top(1), Card(0, kAce));
    EXPECT_EQ(game->Points(), 5);
}

TEST_F(IdiotsDelightGameTest, ATopMovesIntoAnEmptyColumnSelectedSecondOrByDoubleClick) {
    auto game = Start();
    game->LayOut(
        {{Card(0, kNine), Card(1, kTwo)}, {}, {Card(2, kKing), Card(2, 1)}, {Card(3, kFive)}});
    ClickColumn(*game, 1);
    EXPECT_EQ(game->GetFields().selected.Count(), 0) << "an empty column is never the first";
    ClickColumn(*game, 0);
    ClickColumn(*game, 1);
    EXPECT_EQ(game->Top(1), Card(1, kTwo));
    EXPECT_EQ(game->Points(), 0);
    game->Mutable().columns[1][0] = Card();
    game->Mutable().counts[1] = 0;
    ASSERT_FALSE(game->CheckGameOver()) << "an empty column beside a column of two";
    const Point top = game->TopPosition(0);
    game->OnLButtonDblClk(MK_LBUTTON, top.x + 10, top.y + 10);
    EXPECT_EQ(game->Top(1), Card(0, kNine));
    EXPECT_EQ(game->GetFields().counts[0], 0);
    game->Undo();
    EXPECT_EQ(game->Top(0), Card(0, kNine)) << "the double-click move is one undo step";
}

TEST_F(IdiotsDelightGameTest, WonWithTheFourAcesAloneAndNotOverWhileTheStockHasCards) {
    for (const int autoGameOver : {1, 0}) {
        SCOPED_TRACE(autoGameOver);
        AutoGameOverOn = autoGameOver;
        auto game = Start();
        game->LayOut({{Card(0, kAce)}, {Card(1, kAce)}, {Card(2, kAce)}, {Card(3, kAce)}});
        EXPECT_TRUE(game->IsOver());
        EXPECT_TRUE(game->IsWon());
        game->LayOut({{Card(0, kAce)}, {Card(1, kAce)}, {Card(2, kAce)}, {Card(3, kKing)}});
        EXPECT_EQ(game->IsOver(), autoGameOver != 0);
        EXPECT_FALSE(game->IsWon());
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
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    EXPECT_EQ(taken.size(), kFrameBytes + 416 + 16 + 4 + 8 + kTrailerBytes);
    game->Undo();
    EXPECT_EQ(game->Points(), 45);
    EXPECT_EQ(game->GetFields().counts[1], 1);
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
    ForgeNewestSnapshot(*game, kFrameBytes + 416, {14});
    game->Undo();
    EXPECT_EQ(game->Points(), 40) << "a count past the column's places is refused";
}

} // namespace
