// Check boxes, radio buttons and their group: toggling by click, Space and letter (with or
// without Alt), label wrapping, and the one checked member of a group.

#include "tests/toolkit/ToolkitFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "tests/support/CaseNames.h"
#include "toolkit/CheckBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/ScreenPanel.h"

namespace {

// Builds check boxes and radio buttons on an 800 x 600 panel, sends mouse and key events mostly
// through that panel, and reads back the check marks, CurrentEvent and CommandId. The controls are
// given raw pointers to their parents, so the fixture owns them all and decides the order in which
// they go. Label wrapping is tested apart through the static CheckBox::Wrap, and once more by
// looking at the pixels a wrapped box draws.
class OptionControlsTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        panel = std::make_unique<ScreenPanel>(0, 0, 799, 599);
    }
    void TearDown() override {
        // Children go before parents: the buttons before their group, the group and the box before
        // the panel, and all of them before the base fixture closes down.
        radios.clear();
        group.reset();
        box.reset();
        panel.reset();
        ToolkitFixture::TearDown();
    }
    // Takes at most 4, the number of labels. Button i has its top at 100 + 20 * i, so a click at y
    // 125 lands on the second and one at y 165 on the fourth. Show comes last, when the members
    // exist, because showing checks the current one.
    void MakeGroup(int count) {
        group = std::make_unique<RadioGroup>(panel.get(), 100, 100);
        const char* labels[] = {"&One", "&Two", "T&hree", "&Four"};
        for (int i = 0; i < count; ++i) {
            radios.push_back(
                std::make_unique<RadioButton>(group.get(), 0, 20 * i, labels[i], 1, 800));
        }
        panel->Show();
    }
    std::vector<int> Checks() const {
        std::vector<int> marks;
        for (const auto& r : radios) {
            marks.push_back(r->IsChecked());
        }
        return marks;
    }
    // Both events go to the same point, and together they toggle a check box once.
    void Click(int x, int y) {
        Mouse(*panel, 2, x, y);
        Mouse(*panel, 4, x, y);
    }

    std::unique_ptr<ScreenPanel> panel;
    std::unique_ptr<CheckBox> box;
    std::unique_ptr<RadioGroup> group;
    std::vector<std::unique_ptr<RadioButton>> radios;
};

TEST_F(OptionControlsTest, CheckBoxToggledByClickSpaceAndLetter) {
    box = std::make_unique<CheckBox>(panel.get(), 50, 50, "&Don't show", 0, 800);
    panel->Show();
    EXPECT_EQ(box->GetText(), "Don't show");
    // The mark is already gone from the text, so "Don't show" counts 10 characters.
    EXPECT_EQ(box->GetWidth(), 8 * 10 + 19); // system text: 8 pixels a character
    Click(55, 55);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(CurrentEvent, 1);
    Key(*panel, ' ');
    EXPECT_FALSE(box->IsChecked());
    Key(*panel, 'd');
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(CurrentEvent, 4); // a letter presses, it does not raise a command
    AltKey(*panel, 'D');
    EXPECT_FALSE(box->IsChecked());
}

TEST_F(OptionControlsTest, SpaceToggleNeedsFocus) {
    box = std::make_unique<CheckBox>(panel.get(), 50, 50, "Sound", 0, 800);
    panel->Show();
    box->SetFocus(FocusNone);
    // The key goes straight to the box, not through the panel, so the box itself has to ignore it.
    Key(*box, ' ');
    EXPECT_FALSE(box->IsChecked());
}

// An empty line2 means the label stays on one line.
struct WrapCase {
    const char* label;
    int32_t maxWidth;
    const char* line1;
    const char* line2;
};

class WrapCases : public ToolkitFixture, public testing::WithParamInterface<WrapCase> {};

TEST_P(WrapCases, CutsAtTheLastSpaceThatFits) {
    const WrapCase& c = GetParam();
    const WrappedLabel w = CheckBox::Wrap(c.label, c.maxWidth);
    EXPECT_EQ(w.line1, c.line1);
    EXPECT_EQ(w.line2, c.line2);
}

// The system text is 8 pixels a character.
INSTANTIATE_TEST_SUITE_P(Labels, WrapCases,
                         testing::Values(WrapCase{"short", 800, "short", ""},
                                         WrapCase{"aaaa bbbb cccc", 80, "aaaa bbbb", "cccc"},
                                         WrapCase{"aaaa bbbb cccc", 40, "aaaa", "bbbb cccc"},
                                         WrapCase{"nospaceatallhere", 40, "nospaceatallhere", ""},
                                         WrapCase{"toolongword b", 40, "toolongword", "b"}),
                         [](const auto& wrapInfo) {
                             // One label appears with two widths, so the width is needed to keep
                             // the names unique.
                             return LettersAndDigits(wrapInfo.param.label) + "In" +
                                    std::to_string(wrapInfo.param.maxWidth);
                         });

TEST_F(OptionControlsTest, WrappedCheckBoxIsMaxWidthWideAndDrawsOnlyItsArea) {
    SetActiveBuffer(page);
    FillActiveBuffer(MapRgb(1, 1, 1));
    box =
        std::make_unique<CheckBox>(panel.get(), 100, 100, "aaaa bbbb cccc toolongwordhere", 0, 80);
    EXPECT_EQ(box->GetWidth(), 80 + 19);
    box->Draw();
    const Pixel* px = GetBufferView(page).pixels;
    for (int y = 80; y < 140; ++y) {
        for (int x = 80; x < 260; ++x) {
            // The width of 99 gives x 100 to 198. The area allowed vertically starts 7 rows above
            // the box's own y.
            const bool inside = x >= 100 && x <= 100 + 98 && y >= 93 && y <= 122;
            if (!inside) {
                ASSERT_EQ(px[y * 800 + x], MapRgb(1, 1, 1)) << x << "," << y;
            }
        }
    }
}

TEST_F(OptionControlsTest, ClickingChecksOneAndUnchecksTheOthers) {
    MakeGroup(3);
    EXPECT_EQ(Checks(), (std::vector<int>{1, 0, 0})); // showing checks the current member
    Click(105, 125);
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(group->CheckedIndex(), 1);
    Click(105, 125); // an already checked button stays checked
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0}));
}

TEST_F(OptionControlsTest, ALetterChecksItsButtonAndReportsTheGroup) {
    MakeGroup(3);
    // The marked letter need not be the first: this is the h of "T&hree".
    Key(*panel, 'h');
    EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(CurrentEvent, 4);
    EXPECT_EQ(CommandId, panel->GetId()); // the window's own id in the end
}

TEST_F(OptionControlsTest, DownMovesTheCheckMarkAndWrapsPastDisabled) {
    MakeGroup(4);
    radios[0]->SetDisabled(1);
    Click(105, 165); // the last one
    ASSERT_EQ(Checks(), (std::vector<int>{0, 0, 0, 1}));
    // Down from the last button wraps to the first, which is disabled, and so ends on the second.
    // Up then takes the same way back.
    Key(*panel, 'P', 9);        // Down
    // The point is away from the buttons, so the mouse itself cannot move the check.
    Mouse(*panel, 1, 500, 500); // the next step takes the check
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0, 0}));
    Key(*panel, 'H', 8); // Up
    Mouse(*panel, 1, 500, 500);
    EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 0, 1}));
}
} // namespace
