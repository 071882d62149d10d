// The frame's dialogs through the real modal loop: rule help paging "HELP.TXT", the high-score
// table's buttons, and the appearance choosers.

#include "tests/toolkit/DialogFixture.h"

#include <filesystem>
#include <fstream>

#include "app/Preferences.h"
#include "framework/AppearanceDialog.h"
#include "framework/HighScores.h"
#include "framework/HighScoresDialog.h"
#include "framework/RuleHelpDialog.h"
#include "platform/registry/Registry.h"
#include "tests/support/TempFolder.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SpinBox.h"

namespace {

// Each test runs in a folder of its own, which holds its "HELP.TXT" and its settings store.
class FrameDialogsTest : public DialogFixture {
public:
    void SetUp() override {
        DialogFixture::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        Registry::UseFile(folder / "store.sqlite");
    }
    void TearDown() override {
        Registry::UseFile(folder / "closed.sqlite");
        std::filesystem::current_path(previous);
        DialogFixture::TearDown();
    }
    void WriteHelp(const std::string& text) { std::ofstream("HELP.TXT") << text; }
    // A click at the middle of a control.
    void ClickOn(const Widget* w) {
        Script().Click(w->GetX() + w->GetWidth() / 2, w->GetY() + w->GetHeight() / 2);
    }

    TempFolder folder;
    std::filesystem::path previous;
};

TEST_F(FrameDialogsTest, RuleHelpPagesForwardAndBackWithTheButtonsFollowing) {
    WriteHelp("[Other]\nx\n[Golf]\none\n<BR>\ntwo\n<BR>\nthree\n[Next]\n");
    RuleHelpDialog help("Golf");
    ASSERT_EQ(help.PageCount(), 3);
    ASSERT_NE(help.NextButton(), nullptr);
    EXPECT_TRUE(help.PreviousButton()->IsDisabled());
    ClickOn(help.NextButton());
    ClickOn(help.NextButton());
    Script().Call([&] {
        EXPECT_EQ(help.CurrentPage(), 2);
        EXPECT_TRUE(help.NextButton()->IsDisabled());
        EXPECT_FALSE(help.PreviousButton()->IsDisabled());
    });
    ClickOn(help.NextButton()); // disabled: stays on the last page
    ClickOn(help.PreviousButton());
    Script().Call([&] { EXPECT_EQ(help.CurrentPage(), 1); });
    ClickOn(help.OkButton());
    EXPECT_EQ(help.RunModal(), DialogOk);
}

TEST_F(FrameDialogsTest, RuleHelpOfOnePageOrNoneHasNoPageButtons) {
    WriteHelp("[Golf]\nonly\n");
    RuleHelpDialog one("Golf");
    EXPECT_EQ(one.PageCount(), 1);
    EXPECT_EQ(one.NextButton(), nullptr);
    RuleHelpDialog none("Spider");
    EXPECT_EQ(none.PageCount(), 0);
    EXPECT_EQ(none.PreviousButton(), nullptr);
    PressKey(VK_RETURN, ScanCode::Enter); // the focused OK
    EXPECT_EQ(none.RunModal(), DialogOk);
}

TEST_F(FrameDialogsTest, RuleHelpWithoutTheFileOpensEmpty) {
    std::filesystem::remove("HELP.TXT");
    RuleHelpDialog help("Golf");
    EXPECT_EQ(help.PageCount(), 0);
    ClickOn(help.OkButton());
    EXPECT_EQ(help.RunModal(), DialogOk);
}

TEST_F(FrameDialogsTest, HighScoreButtonsEndWithTheirResults) {
    AddHighScore("Golf", "Ann", 40);
    AddHighScore("Golf", "Bob", 70);
    {
        HighScoresDialog dialog("Golf", 40, true);
        EXPECT_EQ(dialog.GetText(), "Golf High Scores");
        EXPECT_EQ(dialog.HighlightedRow(), 1);
        ClickOn(dialog.PlayAgainButton());
        EXPECT_EQ(dialog.RunModal(), DialogPlayAgain);
    }
    {
        HighScoresDialog dialog("Golf", 0, false); // the menu command highlights nothing
        EXPECT_EQ(dialog.PlayAgainButton(), nullptr);
        EXPECT_EQ(dialog.HighlightedRow(), -1);
        EXPECT_EQ(dialog.CloseButton()->GetY(), 100 + 310);
        ClickOn(dialog.CloseButton());
        EXPECT_EQ(dialog.RunModal(), DialogOk);
    }
    EXPECT_EQ(CountHighScores("Golf"), 2);
    HighScoresDialog dialog("Golf", 70, true);
    PressKey('R', ScanCode::R); // "&Reset": no confirmation, and no new deal
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    EXPECT_EQ(CountHighScores("Golf"), 0);
}

TEST_F(FrameDialogsTest, EqualScoresHighlightOnlyTheFirstRow) {
    AddHighScore("Golf", "Ann", 50);
    AddHighScore("Golf", "Bob", 50);
    AddHighScore("Golf", "Cy", 90);
    HighScoresDialog dialog("Golf", 50, true);
    EXPECT_EQ(dialog.HighlightedRow(), 1);
}

TEST_F(FrameDialogsTest, AppearanceChoiceIsClampedAndCancelKeepsTheLook) {
    CardBackIndex = 4;
    {
        AppearanceDialog dialog(Appearance::CardBack);
        Script().Call([&] { EXPECT_EQ(dialog.Spin()->GetValue(), 4); });
        ClickOn(dialog.CancelButton());
        EXPECT_EQ(dialog.RunModal(), DialogCancel);
    }
    EXPECT_EQ(CardBackIndex, 4);
    AppearanceDialog dialog(Appearance::CardBack);
    // The number field has the focus: replace the value by 99, then OK.
    PressKey(VK_BACK, ScanCode::Backspace);
    PressKey('9', ScanCode::Digit1 + 8);
    PressKey('9', ScanCode::Digit1 + 8);
    ClickOn(dialog.OkButton());
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    EXPECT_EQ(dialog.ChosenIndex(), 20);
    ApplyAppearance(Appearance::CardBack, dialog.ChosenIndex());
    EXPECT_EQ(CardBackIndex, 20);
    EXPECT_EQ(Graphics->cardBackIndex, 20);
    ApplyAppearance(Appearance::Background, 9);
    EXPECT_EQ(BackgroundIndex, 5);
    BackgroundIndex = CardBackIndex = 0;
}
} // namespace
