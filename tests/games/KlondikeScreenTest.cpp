// Klondike on a real graphics manager with the generated artwork, presented to a memory screen:
// whatever path a drag takes, the screen ends as a full redraw of the position would show it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/UndoStack.h"
#include "games/stock/KlondikeGame.h"
#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "tests/games/GameScreenFixture.h"
#include "tests/support/ScreenPixels.h"
#include "toolkit/FontText.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"
#include "toolkit/Toolkit.h"

namespace {

constexpr int64_t kScreenDealClock = 1766121111; // a deal whose moves the tests below rely on

class KlondikeScreenTest : public GameScreenFixture {
protected:
    explicit KlondikeScreenTest(bool screenFloats = true)
        : GameScreenFixture(kScreenDealClock, screenFloats) {}

    void SetUp() override {
        GameScreenFixture::SetUp();
        game = std::make_unique<KlondikeGame>(&graphics, KlondikeGame::kKlondikeId);
        game->NewGame(false);
        game->DrawScorePanel(-1); // the score timer's first refresh after the deal
    }
    void TearDown() override {
        game.reset();
        GameScreenFixture::TearDown();
    }

    // What the screen shows after the whole table is drawn afresh.
    std::vector<Pixel> RedrawnScreen() {
        game->Redraw(true);
        return ScreenPixels(presenter);
    }

    std::unique_ptr<KlondikeGame> game;
};

// The drags once on a screen that floats the held run and once on one where it is drawn.
class KlondikeDragScreenTest : public KlondikeScreenTest,
                               public ::testing::WithParamInterface<bool> {
protected:
    KlondikeDragScreenTest() : KlondikeScreenTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(HeldRun, KlondikeDragScreenTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Floating" : "Drawn";
                         });

Point TopOf(const KlondikeGame& game, int column) {
    return game.CardPlace(column, game.GetPiles().columnCount[column] - 1);
}

TEST_F(KlondikeScreenTest, TheDealShowsCardsOnTheTable) {
    const auto top = TopOf(*game, 3);
    const Pixel background = presenter.PixelAt(20, 590);
    int differing = 0;
    for (int y = top.y + 5; y < top.y + 75; y += 7) {
        for (int x = top.x + 5; x < top.x + 45; x += 7) {
            differing += presenter.PixelAt(x, y) != background;
        }
    }
    EXPECT_GT(differing, 10);
}

// A dialog or control selects its own font; the score panel must not take that one over.
TEST_F(KlondikeScreenTest, TheScorePanelKeepsItsFontWhateverWasSelectedBefore) {
    LoadMainFont("windb_10.fgf");
    const int other = LoadFont("beng8pt.FGF");
    ASSERT_NE(MainFont, 0);
    ASSERT_NE(other, 0);
    SelectFont(MainFont);
    game->Redraw(true);
    const std::vector<Pixel> withMainFont = ScreenPixels(presenter);
    SelectFont(other);
    game->Redraw(true);
    EXPECT_EQ(ScreenDifference(ScreenPixels(presenter), withMainFont), "same");
    ShutdownToolkit();
}

// A game ended while paused has no final score yet: the panel keeps showing the pause, and the
// end of the game runs with the first refresh after the resume.
TEST_F(KlondikeScreenTest, AGameEndedWhilePausedShowsItsFinalScoreOnlyAfterTheResume) {
    LoadMainFont("windb_10.fgf");
    ASSERT_NE(MainFont, 0);
    auto command = [this](int32_t id) {
        CommandId = id;
        game->HandleCommand();
        game->DrawScorePanel(-1);
    };
    command(kCommandPause);
    const std::vector<Pixel> pausedScreen = ScreenPixels(presenter);
    command(kCommandEndGame);
    EXPECT_EQ(ScreenDifference(ScreenPixels(presenter), pausedScreen), "same");
    EXPECT_EQ(game->FinalScore(), GameBase::kNoFinalScore);
    command(kCommandPause);
    EXPECT_NE(game->FinalScore(), GameBase::kNoFinalScore);
    ShutdownToolkit();
}

TEST_P(KlondikeDragScreenTest, RefusedReleaseSlidesTheRunBackToTheSamePicture) {
    const std::vector<Pixel> before = ScreenPixels(presenter);
    const auto from = TopOf(*game, 6);
    game->OnLButtonDown(MK_LBUTTON, from.x + 10, from.y + 10);
    game->OnMouseMove(MK_LBUTTON, from.x - 200, from.y + 60);
    EXPECT_NE(ScreenPixels(presenter), before);
    game->OnLButtonUp(0, from.x - 200, from.y + 60);
    EXPECT_EQ(ScreenDifference(ScreenPixels(presenter), before), "same");
    EXPECT_EQ(ScreenDifference(ScreenPixels(presenter), RedrawnScreen()), "same");
}

// The dragged run is drawn once and copied at every move: where it stands it must look exactly as
// its cards drawn there, the table showing through their rounded corners.
TEST_P(KlondikeDragScreenTest, ADraggedRunLooksAsItsCardsDrawnWhereItStands) {
    const auto from = TopOf(*game, 6);
    game->OnLButtonDown(MK_LBUTTON, from.x + 10, from.y + 10);
    game->OnMouseMove(MK_LBUTTON, from.x - 150, from.y + 60);
    game->OnMouseMove(MK_LBUTTON, from.x - 200, from.y + 70);
    const std::vector<Pixel> dragged = ScreenPixels(presenter);
    const GameBase::Rect at = game->DragRect();
    const DragSource held = game->Held();
    game->CancelDrag();
    graphics.DrawCardRow(at.left, at.top, held.cards, graphics.workingBuffer, held.count, 0, 0);
    graphics.Present(nullptr);
    const std::vector<Pixel> drawn = ScreenPixels(presenter);
    int differing = 0;
    for (int y = at.top; y <= at.bottom; ++y) {
        for (int x = at.left; x <= at.right; ++x) {
            differing += dragged[std::size_t(y * 800 + x)] != drawn[std::size_t(y * 800 + x)];
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(held.count, 1);
}

TEST_P(KlondikeDragScreenTest, CancelledDragRestoresThePicture) {
    const std::vector<Pixel> before = ScreenPixels(presenter);
    const auto from = TopOf(*game, 5);
    game->OnLButtonDown(MK_LBUTTON, from.x + 10, from.y + 10);
    game->OnMouseMove(MK_LBUTTON, from.x + 120, from.y - 60);
    game->CancelDrag();
    EXPECT_EQ(ScreenDifference(ScreenPixels(presenter), before), "same");
}

TEST_F(KlondikeScreenTest, StockPressesDrawWhatARedrawDraws) {
    for (int press = 0; press < 3; ++press) {
        PressStock(*game);
        const std::vector<Pixel> drawn = ScreenPixels(presenter);
        EXPECT_EQ(ScreenDifference(drawn, RedrawnScreen()), "same") << "after press " << press + 1;
    }
}

TEST_P(KlondikeDragScreenTest, ADragFramePresentsOnlyTheImagesOldAndNewPlace) {
    const auto from = TopOf(*game, 6);
    game->OnLButtonDown(MK_LBUTTON, from.x + 10, from.y + 10);
    presenter.ClearHistory();
    game->OnMouseMove(MK_LBUTTON, from.x + 13, from.y + 14);
    const GameBase::Rect image = game->DragRect();
    int presentedPixels = 0;
    for (const auto& rect : presenter.History()) {
        EXPECT_GE(rect.x, image.left - 3);
        EXPECT_GE(rect.y, image.top - 4);
        EXPECT_LE(rect.x + rect.width - 1, image.right);
        EXPECT_LE(rect.y + rect.height - 1, image.bottom);
        presentedPixels += rect.width * rect.height;
    }
    EXPECT_FALSE(presenter.History().empty());
    EXPECT_LT(presentedPixels, 2 * 60 * 90);
    game->CancelDrag();
}

} // namespace
