// The open building games on a real graphics manager with the generated artwork, presented to a
// memory screen: after a move the screen shows what a full redraw of the table shows, also where
// a column was longer than the one left or ran past the screen's bottom edge.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/UndoStack.h"
#include "games/building/BeleagueredCastleGame.h"
#include "games/building/PrinceAlbertGame.h"
#include "games/building/ScorpionGame.h"
#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "tests/games/GameScreenFixture.h"
#include "tests/support/ScreenPixels.h"
#include "toolkit/GraphicsManager.h"

namespace {

constexpr int64_t kScreenDealClock = 1766125555; // a deal whose moves the tests below rely on

class LongColumnPrinceAlbert : public PrinceAlbertGame {
public:
    using PrinceAlbertGame::PrinceAlbertGame;
    // Column 8 full: nineteen face-down cards under a red Queen; column 7 ends in a black King.
    void LayOut() {
        counts[8] = kColumnCapacity;
        faceDown[8] = kColumnCapacity - 1;
        for (int i = 0; i < kColumnCapacity; ++i) {
            columns[8][i] = Card(2, i % 12);
        }
        columns[8][kColumnCapacity - 1] = Card(1, Card::kKing - 1);
        counts[7] = 1;
        faceDown[7] = 0;
        columns[7][0] = Card(0, Card::kKing);
        Redraw(true);
    }
};

class LongColumnScorpion : public ScorpionGame {
public:
    using ScorpionGame::ScorpionGame;
    // Column 6 of forty face-up cards reaching past the bottom edge, the Queen of spades the
    // last one on the screen; column 5 ends in the King of spades.
    void LayOut() {
        counts[6] = 40;
        faceDown[6] = 0;
        for (int i = 0; i < 40; ++i) {
            columns[6][i] = Card(1 + i % 3, i % 11);
        }
        columns[6][34] = Card(0, Card::kKing - 1);
        columns[5][counts[5]++] = Card(0, Card::kKing);
        Redraw(true);
    }
};

class OpenBuildingScreenTest : public GameScreenFixture {
protected:
    OpenBuildingScreenTest() : GameScreenFixture(kScreenDealClock) {}

    // Drags from one card to another place and checks the screen against a full redraw.
    void ExpectMoveLeavesARedrawnScreen(GameBase& game, Point from, Point to) {
        const int undos = game.UndoCount();
        game.OnLButtonDown(MK_LBUTTON, from.x + 10, from.y + 5);
        game.OnMouseMove(MK_LBUTTON, to.x + 10, to.y + 5);
        game.OnLButtonUp(0, to.x + 10, to.y + 5);
        ASSERT_EQ(game.UndoCount(), undos + 1) << "the move was made";
        game.DrawScorePanel(-1); // the score timer's refresh after the move
        const std::vector<Pixel> afterMove = ScreenPixels(presenter);
        game.Redraw(true);
        game.DrawScorePanel(-1);
        EXPECT_EQ(ScreenDifference(afterMove, ScreenPixels(presenter)), "same");
    }
};

TEST_F(OpenBuildingScreenTest, PrinceAlbertRestoresTheWholeOfAFullColumn) {
    LongColumnPrinceAlbert game(&graphics, PrinceAlbertGame::kPrinceAlbertId);
    game.NewGame(false);
    game.LayOut();
    ExpectMoveLeavesARedrawnScreen(game, game.CardPlace(8, PrinceAlbertGame::kColumnCapacity - 1),
                                   game.CardPlace(7, 1));
}

TEST_F(OpenBuildingScreenTest, ScorpionColumnsPastTheBottomEdgeAreClippedAndRestored) {
    LongColumnScorpion game(&graphics, ScorpionGame::kScorpionId);
    game.NewGame(false);
    game.LayOut();
    // The Queen's run reaches below the screen.
    const Point lastVisible = game.CardPlace(6, 34);
    ASSERT_LT(lastVisible.y + 5, 600);
    ExpectMoveLeavesARedrawnScreen(game, lastVisible, game.CardPlace(5, game.ColumnSize(5)));
}

TEST_F(OpenBuildingScreenTest, ARowMoveInBeleagueredCastleLeavesARedrawnScreen) {
    BeleagueredCastleGame game(&graphics, BeleagueredCastleGame::kStreetsAndAlleysId);
    game.NewGame(false);
    for (int from = 0; from < 8; ++from) {
        for (int to = 0; to < 8; ++to) {
            if (from != to && game.PileTakes(game.PileEnd(from), to)) {
                ExpectMoveLeavesARedrawnScreen(game, game.CardPlace(from, game.PileSize(from) - 1),
                                               game.CardPlace(to, game.PileSize(to)));
                return;
            }
        }
    }
    GTEST_SKIP() << "the deal offers no row move";
}

} // namespace
