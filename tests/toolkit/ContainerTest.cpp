// Windows: focus moving with Tab and Shift+Tab, a pressed control taking the focus, centring,
// and the dirty pair that decides presenting.

#include "tests/toolkit/ToolkitFixture.h"

#include <memory>
#include <vector>

#include "toolkit/BevelButton.h"
#include "toolkit/ScreenPanel.h"

namespace {

// Four buttons in one shown panel receive keys and mouse events through the panel, never directly.
// The tests then read which button is selected, the focus state of the buttons and the event and
// command globals the input left behind. Selection and focus move together: the button that loses
// the selection must also lose its focus.
class ContainerTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        panel = std::make_unique<ScreenPanel>(0, 0, 799, 599);
        for (int i = 0; i < 4; ++i) {
            buttons.push_back(
                std::make_unique<BevelButton>(panel.get(), 10 + 70 * i, 10, 60, 30, "b"));
        }
        panel->Show();
    }
    void TearDown() override {
        // The buttons were built with a pointer to the panel, so they are destroyed while it still
        // exists.
        buttons.clear();
        panel.reset();
        ToolkitFixture::TearDown();
    }
    // Gives -1 when the selected control is none of the four buttons.
    int SelectedIndex() const {
        Widget* s = panel->Controls()->Selected();
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i].get() == s) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    void Tab(bool back) { Key(*panel, back ? 15 : 9, back ? 7 : 6); }

    std::unique_ptr<ScreenPanel> panel;
    std::vector<std::unique_ptr<BevelButton>> buttons;
};

TEST_F(ContainerTest, TabWalksForwardAndWrapsShiftTabBackward) {
    EXPECT_EQ(SelectedIndex(), 0);
    EXPECT_EQ(buttons[0]->GetFocus(), FocusFocused); // shown with the focus
    const int forward[] = {1, 2, 3, 0};
    for (int expected : forward) {
        Tab(false);
        EXPECT_EQ(SelectedIndex(), expected);
    }
    Tab(true);
    EXPECT_EQ(SelectedIndex(), 3);
    EXPECT_EQ(buttons[3]->GetFocus(), FocusFocused);
    EXPECT_EQ(buttons[0]->GetFocus(), FocusNone);
}

// From button 0, Tab passes 1 and 2 and lands on 3. Going back, 2 is accepted because the skip
// flag counts only forwards, and then 1 is passed as disabled.
TEST_F(ContainerTest, DisabledControlsArePassedBothWaysSkipFlagOnlyByTab) {
    buttons[1]->SetDisabled(1);
    buttons[2]->SetFlags(SkipOnTab);
    Tab(false);
    EXPECT_EQ(SelectedIndex(), 3); // 1 disabled, 2 stepped over
    Tab(true);
    EXPECT_EQ(SelectedIndex(), 2); // Shift+Tab ignores the flag
    Tab(true);
    EXPECT_EQ(SelectedIndex(), 0); // passes the disabled one
}

// With nothing left to land on, the search has to stop by itself; a search without an end would
// hang here.
TEST_F(ContainerTest, AllDisabledEndsAfterOneRound) {
    for (auto& b : buttons) {
        b->SetDisabled(1);
    }
    Tab(false);
    Tab(true);
    EXPECT_NE(SelectedIndex(), -1);
}

// The point (155, 15) lies in button 2. The press selects it but reports the panel's id, and only
// the release reports the button's own.
TEST_F(ContainerTest, APressedControlBecomesSelectedAndTheWindowReportsItself) {
    Mouse(*panel, 2, 10 + 70 * 2 + 5, 15);
    EXPECT_EQ(CurrentEvent, 4);
    EXPECT_EQ(CommandId, panel->GetId());
    EXPECT_EQ(SelectedIndex(), 2);
    EXPECT_EQ(buttons[0]->GetFocus(), FocusNone);
    Mouse(*panel, 4, 10 + 70 * 2 + 5, 15);
    EXPECT_EQ(CurrentEvent, 1);
    EXPECT_EQ(CommandId, buttons[2]->GetId());
}

TEST_F(ContainerTest, NeedsPresentAsksEveryControlAndClearDirtyClearsAll) {
    panel->ClearDirty();
    EXPECT_FALSE(panel->NeedsPresent());
    // Marks the last button, so a check that stops early would miss it.
    buttons[3]->MarkDirty();
    EXPECT_TRUE(panel->NeedsPresent());
    panel->ClearDirty();
    EXPECT_FALSE(panel->NeedsPresent());
}

// The position is (799 - 340) / 2 = 229 and (599 - 100) / 2 = 249, rounded down. The button moves
// by the same amounts, from (10, 20) to (239, 269).
TEST_F(ContainerTest, CentringMovesTheWindowAndItsControls) {
    ScreenPanel dialogSized(0, 0, 340, 100);
    BevelButton inside(&dialogSized, 10, 20, 30, 30, "");
    dialogSized.Centre();
    EXPECT_EQ(dialogSized.GetX(), 229);
    EXPECT_EQ(dialogSized.GetY(), 249);
    EXPECT_EQ(inside.GetX(), 239);
    EXPECT_EQ(inside.GetY(), 269);
    EXPECT_EQ(dialogSized.ClientLeft(), 229);
}
} // namespace
