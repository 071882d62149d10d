// The rule-settings dialogs and rules views of Pyramid, Golf and Monte Carlo: they show what the
// store holds, write every value on "&Start" and nothing on "Cancel".

#include <gtest/gtest.h>

#include "games/removal/GolfSettingsDialog.h"
#include "games/removal/MonteCarloSettingsDialog.h"
#include "games/removal/PyramidSettingsDialog.h"
#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"
#include "tests/games/SettingsDialogFixture.h"
#include "toolkit/CheckBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/SpinBox.h"

namespace {

// The tests seed and check the store under these paths themselves, so each must match the path its
// dialog uses; otherwise the dialog would show defaults instead of the seeded values.
constexpr const char* kPyramidKey = "SOFTWARE\\Varnel Software\\Solitaire\\Pyramid";
constexpr const char* kGolfKey = "SOFTWARE\\Varnel Software\\Solitaire\\Golf";
constexpr const char* kMonteCarloKey = "SOFTWARE\\Varnel Software\\Solitaire\\Monte Carlo";

// The dialogs stand at x 200; their buttons are 100 x 30 at dialog-relative x 66 and 233.
constexpr Point kPyramidStart{316, 435};
// Button centres on the screen: x is 200 + 233 + 50 = 483 here and 200 + 66 + 50 = 316 for Start.
// Only y differs between the three dialogs, so a change in a dialog's height or position has to be
// carried over to its points.
constexpr Point kPyramidCancel{483, 435};
constexpr Point kGolfStart{316, 405};
constexpr Point kGolfCancel{483, 405};
constexpr Point kMonteCarloStart{316, 375};
// Points on the controls: Pyramid's "&6" button (group at (30, 60), button at (150, 15)), its
// "&Infinite" button (group at (30, 120), button at (150, 55)), Golf's "&Wrap around." box at
// (30, 60).
constexpr Point kPyramidSix{200 + 30 + 150 + 5, 140 + 60 + 15 + 5};
// Each sum is dialog origin, group offset, button offset, then 5 pixels to land inside the
// control: here (385, 320), and (385, 220) for the six-row button.
constexpr Point kPyramidInfinite{200 + 30 + 150 + 5, 140 + 120 + 55 + 5};
constexpr Point kGolfWrapAround{200 + 30 + 5, 160 + 60 + 5};

class RemovalSettingsDialogsTest : public SettingsDialogFixture {};

// Covers a stored count that has a button (3) and one that has none (7). The second must survive
// Start unchanged, since the player never picked another count.
TEST_F(RemovalSettingsDialogsTest, PyramidShowsTheStoredRulesAndKeepsAValueNoButtonOffers) {
    Store(kPyramidKey, "SevenRows", 0);
    Store(kPyramidKey, "Recycles", 3);
    {
        PyramidSettingsDialog dialog(false);
        dialog.Show();
        EXPECT_TRUE(dialog.SixRowsButton()->IsChecked());
        EXPECT_FALSE(dialog.SevenRowsButton()->IsChecked());
        EXPECT_TRUE(dialog.Recycles().Button(3)->IsChecked());
        dialog.Hide();
    }
    Store(kPyramidKey, "Recycles", 7);
    // The click is scripted before the dialog exists, and it is RunModal further down that ends
    // with kStarted through it. The Show and Hide in between only serve to inspect the buttons.
    script->Click(kPyramidStart.x, kPyramidStart.y);
    {
        PyramidSettingsDialog dialog(false);
        dialog.Show();
        // With 7 stored no button may be checked, not even a nearest one, or Start would write
        // that button's count over the 7.
        for (int i = 0; i < RecycleChoices::kChoices; ++i) {
            EXPECT_FALSE(dialog.Recycles().Button(i)->IsChecked()) << i;
        }
        dialog.Hide();
        EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
        // Checked again after Start, so that a button selected while the dialog ran or wrote its
        // values would be noticed too.
        for (int i = 0; i < RecycleChoices::kChoices; ++i) {
            EXPECT_FALSE(dialog.Recycles().Button(i)->IsChecked()) << "after " << i;
        }
    }
    EXPECT_EQ(Stored(kPyramidKey, "Recycles"), 7u);
    EXPECT_EQ(Stored(kPyramidKey, "SevenRows"), 0u);
}

// The same two choices are made twice, ended once by Cancel and once by Start, so the only
// difference between the outcomes is the closing button.
TEST_F(RemovalSettingsDialogsTest, PyramidStartWritesEveryValueAndCancelNothing) {
    script->Click(kPyramidSix.x, kPyramidSix.y)
        .Click(kPyramidInfinite.x, kPyramidInfinite.y)
        .Click(kPyramidCancel.x, kPyramidCancel.y);
    {
        PyramidSettingsDialog dialog(true);
        EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kCancelled);
    }
    // Infinite had been clicked, so a Cancel that wrote its values would leave 99999 here instead
    // of 0.
    EXPECT_EQ(Stored(kPyramidKey, "Recycles"), 0u) << "only the default read was kept";
    script->Click(kPyramidSix.x, kPyramidSix.y)
        .Click(kPyramidInfinite.x, kPyramidInfinite.y)
        .Click(kPyramidStart.x, kPyramidStart.y);
    {
        PyramidSettingsDialog dialog(true);
        EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
    }
    EXPECT_EQ(Stored(kPyramidKey, "SevenRows"), 0u);
    // Infinite has no flag of its own in the store: it is written as the count 99999.
    EXPECT_EQ(Stored(kPyramidKey, "Recycles"), 99999u);
    EXPECT_EQ(Stored(kPyramidKey, "DontShowAgain"), 0u);
}

TEST_F(RemovalSettingsDialogsTest, GolfStartWritesEveryValueAndCancelNothing) {
    // Seeding 0 makes the dialog open with six by six selected, and the later check after Start
    // shows that this untouched choice is written back as it was.
    Store(kGolfKey, "SevenByFive", 0);
    script->Click(kGolfWrapAround.x, kGolfWrapAround.y).Click(kGolfCancel.x, kGolfCancel.y);
    {
        GolfSettingsDialog dialog(false);
        EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kCancelled);
        // The controls can still be read after RunModal has returned, because the dialog object
        // lives until the end of the block.
        EXPECT_TRUE(dialog.SixBySixButton()->IsChecked());
    }
    EXPECT_EQ(Stored(kGolfKey, "WrapAround"), 0u) << "only the default read was kept";
    // The click on the box is needed again: the cancelled dialog stored nothing, so this new one
    // opens with the box clear and one click sets it to 1.
    script->Click(kGolfWrapAround.x, kGolfWrapAround.y).Click(kGolfStart.x, kGolfStart.y);
    {
        GolfSettingsDialog dialog(false);
        EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
    }
    EXPECT_EQ(Stored(kGolfKey, "WrapAround"), 1u);
    EXPECT_EQ(Stored(kGolfKey, "FlipFirst"), 0u);
    EXPECT_EQ(Stored(kGolfKey, "SevenByFive"), 0u);
    EXPECT_EQ(Stored(kGolfKey, "DontShowAgain"), 0u);
}

// The stored 9 lies above the largest row count, so the spin box shows 5, and Start writes that 5
// over the 9 although nobody touched the control.
TEST_F(RemovalSettingsDialogsTest, MonteCarloShowsTheRowsClampedAndWritesThemInRange) {
    Store(kMonteCarloKey, "Rows", 9);
    Store(kMonteCarloKey, "ShiftAfterAllMoves", 0);
    script->Click(kMonteCarloStart.x, kMonteCarloStart.y);
    {
        MonteCarloSettingsDialog dialog(false);
        EXPECT_FALSE(dialog.ShiftAfterAllMovesBox()->IsChecked());
        EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
        EXPECT_EQ(dialog.RowsSpin()->GetValue(), 5);
    }
    EXPECT_EQ(Stored(kMonteCarloKey, "Rows"), 5u);
    EXPECT_EQ(Stored(kMonteCarloKey, "ShiftAfterAllMoves"), 0u);
    EXPECT_EQ(Stored(kMonteCarloKey, "DontShowAgain"), 0u);
}

} // namespace
