// Dialogs and the message box through the real modal loop with scripted input: results of every
// style and key, the screen put back and marked dirty, timers kept from the main window, nested
// loops, and a loop whose input runs out.

#include "tests/toolkit/DialogFixture.h"

#include <memory>

#include "toolkit/Dialog.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/Paint.h"
#include "toolkit/SkinButton.h"

namespace {

// A dialog at (250, 250), 300 x 100, with "OK" at (20, 50) and "&More" at (150, 50).
class SampleDialog : public Dialog {
public:
    SampleDialog() : Dialog(250, 250, 300, 100, "Sample") {
        ok = std::make_unique<SkinButton>(this, 20, 50, 100, 30, DialogArtPage(), "OK");
        more = std::make_unique<SkinButton>(this, 150, 50, 100, 30, DialogArtPage(), "&More");
    }
    int32_t Show() override { return ShowWithoutSetup(); }
    void OnInput() override {
        RunInputSteps();
        if (CurrentEvent == 18) {
            ++timerSteps;
        }
        if (Raised(ok.get())) {
            result_ = DialogOk;
        } else if (Raised(more.get())) {
            MessageDialog box(this, "Inner", MessageOk, "Nested");
            innerResult = box.RunModal();
        }
    }

    std::unique_ptr<SkinButton> ok, more;
    int timerSteps = 0;
    int32_t innerResult = 0;
};

class DialogTest : public DialogFixture {};

TEST_F(DialogTest, AMessageBoxWithShortTextIsCentredAndAtLeast165Wide) {
    MessageDialog box(nullptr, "", MessageOk, "Hi");
    EXPECT_EQ(box.GetWidth(), 165);
    EXPECT_EQ(box.GetX(), 317);
    EXPECT_EQ(box.GetY(), 249);
    Script().Call([&] {
        ASSERT_NE(box.FirstButton(), nullptr);
        EXPECT_EQ(box.FirstButton()->GetX(), 369);
        EXPECT_EQ(box.FirstButton()->GetY(), 304);
        EXPECT_EQ(box.SecondButton(), nullptr);
    });
    PressKey(VK_ESCAPE, ScanCode::Escape);
    EXPECT_EQ(box.RunModal(), MessageResultOk);
}

struct BoxCase {
    const char* name;
    int32_t style;
    enum Input { Esc, ClickFirst, ClickSecond, Enter, LetterY } input;
    int32_t result;
};

class MessageBoxResults : public DialogFixture, public testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxResults, EndWithTheResultOfTheInput) {
    const BoxCase& c = GetParam();
    MessageDialog box(nullptr, "Title", c.style, "A line of text for the box");
    const int32_t cx = box.GetX() + box.GetWidth() / 2;
    const int32_t y = box.GetY() + 70;
    switch (c.input) {
    case BoxCase::Esc:
        PressKey(VK_ESCAPE, ScanCode::Escape);
        break;
    case BoxCase::ClickFirst:
        Script().Click(cx + (c.style == MessageOk || c.style == MessageClose ? 0 : -40), y);
        break;
    case BoxCase::ClickSecond:
        Script().Click(cx + 40, y);
        break;
    case BoxCase::Enter:
        PressKey(VK_RETURN, ScanCode::Enter);
        break;
    case BoxCase::LetterY:
        PressKey('Y', ScanCode::Y);
        break;
    }
    EXPECT_EQ(box.RunModal(), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxResults,
    testing::Values(
        BoxCase{"OkEsc", MessageOk, BoxCase::Esc, MessageResultOk},
        BoxCase{"OkClick", MessageOk, BoxCase::ClickFirst, MessageResultOk},
        BoxCase{"CloseClick", MessageClose, BoxCase::ClickFirst, MessageResultClose},
        BoxCase{"CloseEscDoesNothing", MessageClose, BoxCase::Esc, DialogAbandoned},
        BoxCase{"OkCancelEsc", MessageOkCancel, BoxCase::Esc, MessageResultCancel},
        BoxCase{"OkCancelOk", MessageOkCancel, BoxCase::ClickFirst, MessageResultOk},
        BoxCase{"OkCancelCancel", MessageOkCancel, BoxCase::ClickSecond, MessageResultCancel},
        BoxCase{"YesNoEsc", MessageYesNo, BoxCase::Esc, MessageResultNo},
        BoxCase{"YesNoYes", MessageYesNo, BoxCase::ClickFirst, MessageResultYes},
        BoxCase{"YesNoNo", MessageYesNo, BoxCase::ClickSecond, MessageResultNo},
        BoxCase{"YesNoLetter", MessageYesNo, BoxCase::LetterY, MessageResultYes},
        BoxCase{"EnterOnFocusedFirst", MessageOkCancel, BoxCase::Enter, MessageResultOk}),
    [](const testing::TestParamInfo<BoxCase>& row) { return std::string(row.param.name); });

TEST_F(DialogTest, ReleasingOnOkEndsItAndTheScreenUnderItComesBackMarkedDirty) {
    SetActiveBuffer(page);
    FillActiveBuffer(MapRgb(3, 90, 40));
    SampleDialog dialog;
    bool drawnOver = false;
    Script().LeftDown(300, 315).Call([&] {
        drawnOver = GetBufferView(page).pixels[262 * 800 + 400] != MapRgb(3, 90, 40);
        EXPECT_EQ(dialog.GetResult(), 0); // the press alone does not end it
    });
    Script().LeftUp(300, 315);
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    EXPECT_TRUE(drawnOver);
    const Pixel* px = GetBufferView(page).pixels;
    for (int y = 250; y < 350; ++y) {
        for (int x = 250; x < 550; ++x) {
            ASSERT_EQ(px[y * 800 + x], MapRgb(3, 90, 40)) << x << "," << y;
        }
    }
    ASSERT_FALSE(Graphics->DirtyRects().empty());
    EXPECT_EQ(Graphics->DirtyRects().front(), (ScreenRect{250, 250, 549, 349}));
}

TEST_F(DialogTest, TimersGoToTheDialogNotTheMainWindow) {
    MessageQueue::Current().SetTimer(window, 2, 100);
    SampleDialog dialog;
    Script().Advance(250).MouseMove(10, 10).Advance(250).MouseMove(11, 11);
    Script().Click(300, 315);
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    EXPECT_GE(dialog.timerSteps, 2);
    EXPECT_EQ(WindowTimerMessages, 0);
}

// The loop presents what was drawn since its last look, its first look included, so a dialog
// shown while no input comes is on the screen all the same.
TEST_F(DialogTest, WhatTheDialogDrewIsPresentedThoughNoInputCame) {
    SampleDialog dialog;
    size_t leftAfterFirstWait = 1;
    Script().Advance(50).Call([&] { leftAfterFirstWait = Graphics->DirtyRects().size(); });
    Script().Click(300, 315);
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    EXPECT_EQ(leftAfterFirstWait, 0u);
}

TEST_F(DialogTest, ADialogOpenedFromAHandlerRunsANestedLoop) {
    SampleDialog dialog;
    PressKey('M', ScanCode::M);            // "&More": the inner box opens
    PressKey(VK_ESCAPE, ScanCode::Escape); // ends the inner box only
    Script().Click(300, 315);              // then OK of the outer dialog
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    EXPECT_EQ(dialog.innerResult, MessageResultOk);
}

TEST_F(DialogTest, ADialogWhoseInputRunsOutEnds) {
    SampleDialog dialog;
    Script().MouseMove(5, 5);
    EXPECT_EQ(dialog.RunModal(), DialogAbandoned);
    EXPECT_FALSE(dialog.IsShown());
}

// A text wider than the screen (a long folder name in a start-up message) is broken into lines:
// the box stays on the screen, every word is shown, and its button sits below the last line.
TEST_F(DialogTest, AMessageTooWideForTheScreenIsBrokenIntoLines) {
    std::string text = "The data file";
    for (int i = 0; i < 12; ++i) {
        text += " /a/rather/long/folder" + std::to_string(i);
    }
    ASSERT_GT(paint::TextWidth(text), 800);
    MessageDialog box(nullptr, "Title", MessageOk, text.c_str());
    EXPECT_GE(box.GetX(), 0);
    EXPECT_LE(box.GetX() + box.GetWidth(), 800);
    EXPECT_GT(box.GetHeight(), 100);
    EXPECT_EQ(box.Message(), text);
    box.Show();
    const int32_t lastLine = box.GetY() + box.GetHeight() - 100 + 46;
    EXPECT_GT(box.FirstButton()->GetY(), lastLine);
    EXPECT_LE(box.FirstButton()->GetY() + box.FirstButton()->GetHeight(),
              box.GetY() + box.GetHeight());
    box.Hide();

    MessageDialog narrow(nullptr, "Title", MessageOk, "One line");
    EXPECT_EQ(narrow.GetHeight(), 100);
}

TEST_F(DialogTest, TheTitlePlaqueOfANarrowDialogStaysInsideIt) {
    SetActiveBuffer(DialogArt);
    FillActiveBuffer(MapRgb(200, 200, 200)); // art everywhere, plaque included
    SetActiveBuffer(page);
    FillActiveBuffer(MapRgb(0, 0, 90));
    MessageDialog box(nullptr, "Narrow", MessageOk, "x");
    box.Show();
    const Pixel* px = GetBufferView(page).pixels;
    for (int y = box.GetY(); y < box.GetY() + 100; ++y) {
        ASSERT_EQ(px[y * 800 + box.GetX() - 1], MapRgb(0, 0, 90)) << y;
        ASSERT_EQ(px[y * 800 + box.GetX() + box.GetWidth()], MapRgb(0, 0, 90)) << y;
    }
    box.Hide();
}
} // namespace
