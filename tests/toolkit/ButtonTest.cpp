// Push buttons through the shared press machine: the strict hit test, press / drag / release,
// Enter, right press, disabled buttons, PopupMode, hover and the skin button's letter.

#include "tests/toolkit/ToolkitFixture.h"

#include "tests/audio/EffectLog.h"
#include "tests/audio/SoundScope.h"

#include <algorithm>

#include "platform/kit/MemoryPresenter.h"
#include "toolkit/BevelButton.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/ImageButton.h"
#include "toolkit/ScreenPanel.h"
#include "toolkit/SkinButton.h"

namespace {

class ButtonTest : public ToolkitFixture {};

// A button at (100, 100), 60 x 30: it covers x 101..159 and y 101..129 for the pointer.
struct Step {
    int32_t mouseEvent;
    int32_t x, y;
    int32_t focus, highlighted; // after the step
    int32_t event;              // CurrentEvent after the step
};

void RunSteps(Widget& button, std::initializer_list<Step> steps) {
    int n = 0;
    for (const Step& s : steps) {
        ToolkitFixture::Mouse(button, s.mouseEvent, s.x, s.y);
        EXPECT_EQ(button.GetFocus(), s.focus) << "step " << n;
        EXPECT_EQ(button.IsHighlighted(), s.highlighted) << "step " << n;
        EXPECT_EQ(CurrentEvent, s.event) << "step " << n;
        if (s.event != 0) {
            EXPECT_EQ(CommandId, button.GetId()) << "step " << n;
        }
        ++n;
    }
}

TEST_F(ButtonTest, LeftColumnAndTopRowDoNotCountTheRightAndBottomDo) {
    BevelButton b(nullptr, 100, 100, 60, 30, "OK");
    b.Show();
    RunSteps(b, {{2, 100, 110, 0, 0, 0},
                 {4, 100, 110, 0, 0, 0},
                 {2, 120, 100, 0, 0, 0},
                 {4, 120, 100, 0, 0, 0},
                 {2, 159, 129, 2, 1, 4},
                 {4, 159, 129, 1, 0, 1}});
}

TEST_F(ButtonTest, DragOutReleaseOutsideGivesNoCommand) {
    BevelButton b(nullptr, 100, 100, 60, 30, "OK");
    b.Show();
    RunSteps(b, {{2, 120, 110, 2, 1, 4}, {3, 300, 300, 2, 0, 0}, {4, 300, 300, 1, 0, 0}});
}

TEST_F(ButtonTest, DragOutAndBackInClicksOnce) {
    BevelButton b(nullptr, 100, 100, 60, 30, "OK");
    b.Show();
    RunSteps(b, {{2, 120, 110, 2, 1, 4},
                 {3, 300, 300, 2, 0, 0},
                 {3, 130, 115, 2, 1, 0},
                 {4, 130, 115, 1, 0, 1},
                 {0, 130, 115, 1, 0, 0}});
}

TEST_F(ButtonTest, PressElsewhereTakesTheFocusAway) {
    BevelButton b(nullptr, 100, 100, 60, 30, "OK");
    b.Show();
    b.SetFocus(FocusFocused);
    RunSteps(b, {{2, 400, 400, 0, 0, 0}});
}

TEST_F(ButtonTest, EnterOnFocusedRaisesRightPressRaisesThree) {
    BevelButton b(nullptr, 100, 100, 60, 30, "OK");
    b.Show();
    Key(b, 13);
    EXPECT_EQ(CurrentEvent, 0); // not focused
    b.SetFocus(FocusFocused);
    Key(b, 13);
    EXPECT_EQ(CurrentEvent, 1);
    EXPECT_EQ(CommandId, b.GetId());
    RunSteps(b, {{5, 120, 110, 1, 0, 3}});
}

TEST_F(ButtonTest, DisabledIgnoresEverythingEnterIncluded) {
    BevelButton b(nullptr, 100, 100, 60, 30, "OK");
    b.Show();
    b.SetDisabled(1);
    RunSteps(b, {{2, 120, 110, 0, 0, 0}, {4, 120, 110, 0, 0, 0}});
    b.SetFocus(FocusFocused);
    Key(b, 13);
    EXPECT_EQ(CurrentEvent, 0);
}

TEST_F(ButtonTest, AnOpenPopupTakesButtonsOutOfPlayUntilItCloses) {
    BevelButton b(nullptr, 100, 100, 60, 30, "OK");
    b.Show();
    PopupMode = 1;
    RunSteps(b, {{2, 120, 110, 0, 0, 0}});
    EXPECT_FALSE(b.IsActive());
    PopupMode = 0;
    RunSteps(b, {{2, 120, 110, 2, 1, 4}});
    EXPECT_TRUE(b.IsActive());
}

TEST_F(ButtonTest, SkinButtonHoverFollowsThePointerButNotWhileHeld) {
    SkinButton b(nullptr, 100, 100, 60, 30, -1, "OK");
    b.Show();
    Mouse(b, 1, 120, 110);
    EXPECT_TRUE(b.IsHovered());
    Mouse(b, 2, 120, 110);
    EXPECT_EQ(CurrentEvent, 4);
    Mouse(b, 3, 121, 110);
    EXPECT_FALSE(b.IsHovered());
    Mouse(b, 4, 121, 110);
    EXPECT_EQ(CurrentEvent, 1);
    Mouse(b, 1, 400, 400);
    EXPECT_FALSE(b.IsHovered());
}

TEST_F(ButtonTest, SkinButtonLetterWorksInEitherCaseOnlyWhenNothingElseRaised) {
    SkinButton b(nullptr, 100, 100, 90, 30, -1, "&Restart");
    b.Show();
    EXPECT_EQ(b.GetText(), "Restart");
    for (int key : {'R', 'r'}) {
        Key(b, key);
        EXPECT_EQ(CurrentEvent, 1) << char(key);
        EXPECT_EQ(CommandId, b.GetId());
        EXPECT_EQ(KeyKind, 0); // the key is used up
    }
    ClearStep();
    KeyKind = 1;
    KeyChar = 'r';
    CurrentEvent = 4; // another control raised an event in this step
    CommandId = 77;
    b.HandleInput();
    EXPECT_EQ(CommandId, 77);
    Key(b, 'x');
    EXPECT_EQ(CurrentEvent, 0);
}

// The skin and image buttons click when pressed, before the command; the bevel buttons of the
// shared press machine are silent.
TEST_F(ButtonTest, SkinAndImageButtonPressesClick) {
    TempFolder folder;
    SoundScope scope(folder, "dummy");
    EffectLog log(folder);
    using Effects = std::vector<std::string>;
    SkinButton skin(nullptr, 100, 100, 60, 30, -1, "OK");
    ImageButton image(nullptr, 200, 100, 60, 30, {page, 0, 0, 60, 30, 0, 0, 0, 0});
    BevelButton bevel(nullptr, 300, 100, 60, 30, "OK");
    struct ClickCase {
        Widget* button;
        Effects pressed;
    };
    for (const ClickCase& c : {ClickCase{&skin, {"button.wav"}}, ClickCase{&image, {"button.wav"}},
                               ClickCase{&bevel, {}}}) {
        SCOPED_TRACE(c.button->GetX());
        c.button->Show();
        Mouse(*c.button, 2, c.button->GetX() + 20, 110);
        EXPECT_EQ(CurrentEvent, 4);
        EXPECT_EQ(log.Take(), c.pressed);
        Mouse(*c.button, 4, c.button->GetX() + 20, 110);
        EXPECT_EQ(CurrentEvent, 1);
        Mouse(*c.button, 2, 600, 400); // a press elsewhere
        EXPECT_EQ(log.Take(), Effects()) << "only the press over the button sounds";
        c.button->Hide();
    }
}

// The click holds the program until it has sounded: the pressed look must be on the screen
// before it starts, not after it.
TEST_F(ButtonTest, ThePressedLookIsOnTheScreenBeforeTheClickSounds) {
    TempFolder folder;
    SoundScope scope(folder, "dummy");
    MemoryPresenter screen;
    SetPresenter(&screen);
    Graphics = std::make_unique<GraphicsManager>();
    Graphics->Init(page, NoWindow, CreateDefaultPalette());
    struct ShownAtEachEffect : EffectLog {
        using EffectLog::EffectLog;
        std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format,
                                                  uint32_t bytes) override {
            shownBefore.push_back(screen->History());
            return EffectLog::CreateBuffer(format, bytes);
        }
        const MemoryPresenter* screen = nullptr;
        std::vector<std::vector<MemoryPresenter::Presented>> shownBefore;
    } log(folder);
    log.screen = &screen;
    SkinButton skin(nullptr, 100, 100, 60, 30, -1, "OK");
    ImageButton image(nullptr, 200, 100, 60, 30, {page, 0, 0, 60, 30, 0, 0, 0, 0});
    for (Widget* button : {static_cast<Widget*>(&skin), static_cast<Widget*>(&image)}) {
        SCOPED_TRACE(button->GetX());
        button->Show();
        screen.ClearHistory();
        log.shownBefore.clear();
        Mouse(*button, 2, button->GetX() + 20, 110);
        ASSERT_EQ(log.shownBefore.size(), 1u) << "the press sounds once";
        const auto& shown = log.shownBefore[0];
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const auto& r) {
            return r.x <= button->GetX() && r.x + r.width >= button->GetX() + 60 && r.y <= 100 &&
                   r.y + r.height >= 130;
        })) << "the pressed button was not presented before its click";
        Mouse(*button, 4, button->GetX() + 20, 110);
        button->Hide();
    }
    Graphics.reset();
    SetPresenter(nullptr);
}

TEST_F(ButtonTest, ImageButtonRestoresWhatItCoveredOnlyOnce) {
    SetActiveBuffer(page);
    FillActiveBuffer(MapRgb(7, 7, 7));
    const int art = AllocateBuffer(256, 111);
    SetActiveBuffer(art);
    FillActiveBuffer(MapRgb(200, 0, 0));
    ImageButton b(nullptr, 18, 20, 84, 54, {art, 0, 54, 84, 54, 168, 54, 168, 54});
    b.Show();
    b.Draw();
    const Pixel* px = GetBufferView(page).pixels;
    EXPECT_EQ(px[30 * 800 + 30], MapRgb(200, 0, 0));
    b.Hide();
    EXPECT_EQ(px[30 * 800 + 30], MapRgb(7, 7, 7));
    SetActiveBuffer(page);
    FillActiveBuffer(MapRgb(8, 8, 8));
    b.Hide(); // nothing saved any more: the screen stays
    EXPECT_EQ(px[30 * 800 + 30], MapRgb(8, 8, 8));
}

// The dotted mark of a focused image button runs along row y + 3; every dot is black, also
// after a dialog has set the toolkit's text colour to its theme's.
TEST_F(ButtonTest, ImageButtonFocusMarkKeepsItsColour) {
    const int art = AllocateBuffer(256, 111);
    SetActiveBuffer(art);
    FillActiveBuffer(MapRgb(200, 0, 0));
    ImageButton b(nullptr, 18, 20, 84, 54, {art, 0, 54, 84, 54, 168, 54, 168, 54});
    b.Show();
    b.SetFocus(FocusFocused);
    const Pixel* px = GetBufferView(page).pixels;
    for (const Pixel textColour : {MapRgb(0, 0, 0), MapRgb(220, 180, 79)}) {
        ToolkitColours[20] = textColour;
        b.Draw();
        int dots = 0;
        for (int x = 20; x <= 97; ++x) { // the mark's top row, every other pixel a dot
            const Pixel p = px[23 * 800 + x];
            EXPECT_TRUE(p == MapRgb(0, 0, 0) || p == MapRgb(200, 0, 0)) << x;
            dots += p == MapRgb(0, 0, 0) ? 1 : 0;
        }
        EXPECT_GE(dots, 38);
    }
}
} // namespace

namespace {
// The title buttons' pictures have see-through corners, where the dotted focus mark runs over
// what lies beneath. Losing the focus must take those dots away again rather than leave them on
// the title picture.
TEST_F(ButtonTest, ImageButtonLosingFocusLeavesNoDotsOverItsSeeThroughParts) {
    SetTransparentIndex(34, 1);
    const Pixel beneath = MapRgb(7, 70, 7);
    SetActiveBuffer(page);
    FillActiveBuffer(beneath);
    const int art = AllocateBuffer(256, 111);
    SetActiveBuffer(art);
    FillActiveBuffer(MapRgb(255, 0, 255));
    ImageButton b(nullptr, 18, 20, 84, 54, {art, 0, 54, 84, 54, 168, 54, 168, 54});
    b.Show();
    b.Draw();
    Mouse(b, 2, 50, 40);
    Mouse(b, 4, 50, 40);
    ASSERT_EQ(b.GetFocus(), FocusFocused);
    Mouse(b, 2, 400, 400); // a press elsewhere takes the focus away
    ASSERT_EQ(b.GetFocus(), FocusNone);
    const Pixel* px = GetBufferView(page).pixels;
    for (int y = 20; y < 74; ++y) {
        for (int x = 18; x < 102; ++x) {
            ASSERT_EQ(px[y * 800 + x], beneath) << x << "," << y;
        }
    }
}
} // namespace
