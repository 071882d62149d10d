#include "games/removal/GolfGame.h"

#include <gtest/gtest.h>

#include "settings/RuleOptions.h"
#include "tests/games/RemovalGameFixture.h"
#include "tests/support/CardNames.h"

namespace {

using namespace removal_test;

class CraftedGolf : public Crafted<GolfGame> {
public:
    using Crafted<GolfGame>::Crafted;
    // Empties the table and the stock; each column gets the listed exposed card, the foundation
    // the listed top.
    void LayOut(Card top, std::initializer_list<Card> exposed) {
        fields = Fields();
        EmptyPack();
        if (top != Card()) {
            fields.foundation[fields.foundationCount++] = top;
        }
        int c = 0;
        for (const Card card : exposed) {
            fields.columns[c][0] = card;
            fields.columnCounts[c++] = 1;
        }
        CheckGameOver();
    }
};

class GolfGameTest : public RemovalGameTest {
protected:
    std::unique_ptr<CraftedGolf> Start() { return StartGame<CraftedGolf>(GolfGame::kId); }
    static void SetRules(int wrapAround, int flipFirst, int sevenByFive) {
        ASSERT_TRUE(RuleOptions(GolfGame::kOptionsKey, true)
                        .WriteAll({{"WrapAround", wrapAround},
                                   {"FlipFirst", flipFirst},
                                   {"SevenByFive", sevenByFive}}));
    }
    static void ClickColumn(GolfGame& game, int column) {
        Click(game, game.ExposedPosition(column));
    }
};

TEST_F(GolfGameTest, DealsSevenByFiveOrSixBySixAndFlipsTheFirstCardWhenAsked) {
    auto game = Start();
    EXPECT_EQ(game->ColumnTotal(), 7);
    EXPECT_EQ(game->GetFields().columnCounts[6], 5);
    EXPECT_EQ(game->GetDeck().Remaining(), 17);
    EXPECT_EQ(game->GetFields().foundationCount, 0);
    EXPECT_DOUBLE_EQ(game->DifficultyFactor(), 0.95);
    SetRules(0, 1, 0);
    game->NewGame(true);
    EXPECT_EQ(game->ColumnTotal(), 6);
    EXPECT_EQ(game->GetFields().columnCounts[5], 6);
    EXPECT_EQ(game->GetFields().foundationCount, 1);
    EXPECT_EQ(game->GetDeck().Remaining(), 15);
    EXPECT_DOUBLE_EQ(game->DifficultyFactor(), 1.0);
}

struct FitCase {
    const char* name;
    Card card;
    Card top;
    bool wrapAround;
    bool fits;
};

const FitCase kFits[] = {
    {"one above", Card(0, kFour), Card(1, kThree), false, true},
    {"one below", Card(0, kTwo), Card(1, kThree), false, true},
    {"two apart", Card(0, kFour), Card(1, kTwo), false, false},
    {"nothing on a King", Card(0, kQueen), Card(1, kKing), false, false},
    {"a Queen on a King with wrap-around", Card(0, kQueen), Card(1, kKing), true, true},
    {"an Ace on a King with wrap-around", Card(0, kAce), Card(1, kKing), true, true},
    {"a King on an Ace with wrap-around", Card(0, kKing), Card(1, kAce), true, true},
    {"a King on an Ace without", Card(0, kKing), Card(1, kAce), false, false},
    {"an Ace takes only a Two", Card(0, kTwo), Card(1, kAce), false, true},
    {"anything on an empty foundation", Card(0, kQueen), Card(), false, true},
    {"never the empty card", Card(), Card(1, kThree), true, false},
};

TEST_F(GolfGameTest, ACardFitsOneRankAboveOrBelowTheFoundationTop) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GolfGame::IsNextTo(c.card, c.top, c.wrapAround), c.fits);
    }
}

struct PointsCase {
    const char* name;
    Card top;
    Card played;
    int points;
};

const PointsCase kPoints[] = {
    {"an ordinary move", Card(0, kThree), Card(1, kFour), 5},
    {"a Queen onto a King", Card(0, kKing), Card(1, kQueen), 2},
    {"an Ace onto a King", Card(0, kKing), Card(1, kAce), 2},
    {"a King onto an Ace", Card(0, kAce), Card(1, kKing), 2},
};

TEST_F(GolfGameTest, AClickPlaysTheExposedCardAndScores) {
    SetRules(1, 0, 1);
    for (const PointsCase& c : kPoints) {
        SCOPED_TRACE(c.name);
        auto game = Start();
        game->LayOut(c.top, {c.played, Card(2, kTwo), Card(3, kTwo)});
        ClickColumn(*game, 0);
        EXPECT_EQ(game->FoundationTop(), c.played);
        EXPECT_EQ(game->GetFields().columnCounts[0], 0);
        EXPECT_EQ(game->Points(), c.points);
        EXPECT_EQ(game->UndoCount(), 1) << "one undo step a move";
    }
}

TEST_F(GolfGameTest, ACardThatDoesNotFitStaysAndTakesNoSnapshot) {
    auto game = Start();
    game->LayOut(Card(0, kKing), {Card(1, kQueen), Card(2, kTwo)});
    ClickColumn(*game, 0);
    EXPECT_EQ(game->GetFields().columnCounts[0], 1);
    EXPECT_EQ(game->UndoCount(), 0);
}

TEST_F(GolfGameTest, TheStockTurnsAnyCardAndItsEmptyPileTurnsNothing) {
    auto game = Start();
    game->LayOut(Card(0, kKing), {Card(1, kQueen)});
    game->MutableDeck().PutBack(Card(2, kTwo));
    game->CheckGameOver();
    EXPECT_FALSE(game->IsOver()) << "not over while the stock holds cards";
    Click(*game, game->StockTopPosition());
    EXPECT_EQ(game->FoundationTop(), Card(2, kTwo));
    EXPECT_EQ(game->Points(), 0);
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_TRUE(game->IsOver()) << "the Queen does not fit on the Two";

    game->LayOut(Card(0, kThree), {Card(1, kFour), Card(2, kQueen)});
    const int snapshots = game->UndoCount();
    Click(*game, game->StockTopPosition());
    EXPECT_EQ(game->GetFields().foundationCount, 1) << "the empty card never lands";
    EXPECT_EQ(game->UndoCount(), snapshots);
}

TEST_F(GolfGameTest, AClearedTableEndsTheGameAsWonAlsoWithStockLeftOrAutoGameOverOff) {
    for (const int autoGameOver : {1, 0}) {
        SCOPED_TRACE(autoGameOver);
        AutoGameOverOn = autoGameOver;
        auto game = Start();
        game->LayOut(Card(0, kThree), {Card(1, kFour)});
        game->MutableDeck().PutBack(Card(2, kTwo));
        game->CheckGameOver();
        ClickColumn(*game, 0);
        EXPECT_TRUE(game->IsOver());
        EXPECT_TRUE(game->IsWon());
    }
}

TEST_F(GolfGameTest, UndoRestoresTheSnapshotByteForByte) {
    auto game = Start();
    game->LayOut(Card(0, kThree), {Card(1, kFour), Card(2, kKing), Card(3, kFour + 1)});
    game->SetPoints(40);
    ClickColumn(*game, 0);
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    EXPECT_EQ(taken.size(), kFrameBytes + 416 + 4 + 336 + 28 + 8 + kTrailerBytes);
    game->Undo();
    EXPECT_EQ(game->Points(), 35);
    EXPECT_EQ(game->GetFields().columnCounts[0], 1);
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
    // A column count past the layout's rows is refused.
    ForgeNewestSnapshot(*game, kFrameBytes + 416 + 4 + 336, {7});
    game->Undo();
    EXPECT_EQ(game->Points(), 40);
}

} // namespace
