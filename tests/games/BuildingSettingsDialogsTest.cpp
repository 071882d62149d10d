// The rule-settings dialogs of the Forty Thieves and Spider families: they show what the store
// holds, write every value on "&Start" and nothing on "Cancel".

#include <gtest/gtest.h>

#include "games/building/AuldLangSyneSettingsDialog.h"
#include "games/building/CalculationGame.h"
#include "games/building/CalculationSettingsDialog.h"
#include "games/building/FortyThievesSettingsDialog.h"
#include "games/building/SpiderSettingsDialog.h"
#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"
#include "tests/games/SettingsDialogFixture.h"
#include "toolkit/CheckBox.h"
#include "toolkit/DropListBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/SpinBox.h"

namespace {

// The tests put values under these keys before they build a dialog and read them back after it
// closes, so the paths must be the ones the dialogs themselves use.
constexpr const char* kFortyThievesKey = "SOFTWARE\\Varnel Software\\Solitaire\\Forty Thieves";
constexpr const char* kSpiderKey = "SOFTWARE\\Varnel Software\\Solitaire\\Spider";
constexpr const char* kAuldLangSyneKey = "SOFTWARE\\Varnel Software\\Solitaire\\Auld Lang Syne";
constexpr const char* kCalculationKey = "SOFTWARE\\Varnel Software\\Solitaire\\Calculation";

// Screen points inside the buttons: Forty Thieves' dialog stands at (200, 77), Spider's at
// (200, 172); both buttons are 100 x 30 at dialog-relative x 66 and 233.
constexpr Point kFortyThievesStart{316, 517};
// The x is the middle of the button: 200 + 233 + 50 = 483, and for the Start buttons 200 + 66 + 50
// = 316. The points are fixed, so a dialog or button that moves needs new ones here.
constexpr Point kFortyThievesCancel{483, 517};
constexpr Point kSpiderStart{316, 422};
constexpr Point kCalculationStart{316, 380};
constexpr Point kAuldLangSyneStart{316, 375};
// The "Can move partial rows." box at dialog-relative (30, 60).
constexpr Point kMovePartialBox{235, 143};

class BuildingSettingsDialogsTest : public SettingsDialogFixture {};

// The start card is stored as -1 in an unsigned value, which the list shows as its next-card item.
// FilledIn is not stored here, and its box is expected clear.
TEST_F(BuildingSettingsDialogsTest, FortyThievesShowsTheStoredRules) {
    Store(kFortyThievesKey, "Recycle", 4);
    Store(kFortyThievesKey, "StartCard", 0xFFFFFFFFu);
    Store(kFortyThievesKey, "Rows", 3);
    Store(kFortyThievesKey, "RowsFaceDown", 2);
    Store(kFortyThievesKey, "Columns", 7);
    Store(kFortyThievesKey, "MovePartial", 1);
    FortyThievesSettingsDialog dialog(false);
    dialog.Show();
    EXPECT_TRUE(dialog.RecycleButton(4)->IsChecked());
    EXPECT_FALSE(dialog.RecycleButton(0)->IsChecked());
    EXPECT_EQ(dialog.StartCardList()->SelectedIndex(), RuleSettingsDialog::kNextCardItem);
    EXPECT_EQ(dialog.RowsSpin()->GetValue(), 3);
    EXPECT_EQ(dialog.FaceDownSpin()->GetValue(), 2);
    EXPECT_EQ(dialog.ColumnsSpin()->GetValue(), 7);
    EXPECT_TRUE(dialog.MovePartialBox()->IsChecked());
    EXPECT_FALSE(dialog.FilledInBox()->IsChecked());
    dialog.Hide();
}

// At least one row stays face up, so the face-down rows reach at most rows - 1: with 2 rows the
// stored 4 drops to 1. Going back to 5 rows would allow 4 again, but the lowered value is not
// restored.
TEST_F(BuildingSettingsDialogsTest, FewerRowsPullTheFaceDownRowsDown) {
    Store(kFortyThievesKey, "Rows", 5);
    Store(kFortyThievesKey, "RowsFaceDown", 4);
    FortyThievesSettingsDialog dialog(true);
    dialog.Show();
    dialog.RowsSpin()->SetValue(2);
    ClearStep();
    dialog.OnInput();
    EXPECT_EQ(dialog.FaceDownSpin()->GetValue(), 1);
    dialog.RowsSpin()->SetValue(5);
    ClearStep();
    dialog.OnInput();
    EXPECT_EQ(dialog.FaceDownSpin()->GetValue(), 1) << "more rows leave the value as it is";
    dialog.Hide();
}

TEST_F(BuildingSettingsDialogsTest, FortyThievesStartWritesEveryValueAndCancelNothing) {
    Store(kFortyThievesKey, "Columns", 6);
    Store(kFortyThievesKey, "Recycle", 777); // no button stands for it
    // The clicks are scripted before RunModal, because the test gets no turn of its own until the
    // dialog has closed.
    script->Click(kMovePartialBox.x, kMovePartialBox.y)
        .Click(kFortyThievesCancel.x, kFortyThievesCancel.y);
    {
        FortyThievesSettingsDialog dialog(true);
        EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kCancelled);
    }
    EXPECT_EQ(Stored(kFortyThievesKey, "MovePartial"), 0u) << "Cancel wrote the box";
    // The odd value outlives Cancel, so the second dialog starts from it too and its Start has
    // something to replace.
    EXPECT_EQ(Stored(kFortyThievesKey, "Recycle"), 777u);

    script->Click(kMovePartialBox.x, kMovePartialBox.y)
        .Click(kFortyThievesStart.x, kFortyThievesStart.y);
    {
        // This dialog reads the store afresh. The cancelled tick was not kept, so the box starts
        // clear and the one scripted click checks it.
        FortyThievesSettingsDialog dialog(false);
        EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
    }
    EXPECT_EQ(Stored(kFortyThievesKey, "MovePartial"), 1u);
    EXPECT_EQ(Stored(kFortyThievesKey, "Columns"), 6u);
    // Rows and StartCard were not stored by this test, so Start writes what the dialog showed for
    // them, 4 and 12, while the stored 6 columns come back unchanged.
    EXPECT_EQ(Stored(kFortyThievesKey, "Rows"), 4u);
    EXPECT_EQ(Stored(kFortyThievesKey, "Recycle"), 0u) << "no button checked: no redeals";
    EXPECT_EQ(Stored(kFortyThievesKey, "StartCard"), 12u);
    EXPECT_EQ(Stored(kFortyThievesKey, "DontShowAgain"), 0u);
}

// Only Start is clicked, so this is a round trip from store to controls and back. The next-card
// item must be written as -1 again and not as its index in the list.
TEST_F(BuildingSettingsDialogsTest, SpiderStartWritesTheChosenStartCard) {
    Store(kSpiderKey, "StartCard", 0xFFFFFFFFu);
    Store(kSpiderKey, "RowsFaceDown", 3);
    Store(kSpiderKey, "SuitAssembled", 0);
    script->Click(kSpiderStart.x, kSpiderStart.y);
    SpiderSettingsDialog dialog(false);
    EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
    EXPECT_EQ(dialog.StartCardList()->SelectedIndex(), RuleSettingsDialog::kNextCardItem);
    EXPECT_EQ(Stored(kSpiderKey, "StartCard"), 0xFFFFFFFFu);
    EXPECT_EQ(Stored(kSpiderKey, "RowsFaceDown"), 3u);
    EXPECT_EQ(Stored(kSpiderKey, "SuitAssembled"), 0u);
    EXPECT_EQ(Stored(kSpiderKey, "AutoFlip"), 0u);
}

// The stored number is the index of the pattern in the list, so 3 selects item 3 and is written
// back as 3. The item count is asserted first, as the index means little in a list of another
// length.
TEST_F(BuildingSettingsDialogsTest, CalculationListsThePatternsAndKeepsTheStoredOne) {
    Store(kCalculationKey, "StartingCard", 3);
    Store(kCalculationKey, "DontShowAgain", 1);
    script->Click(kCalculationStart.x, kCalculationStart.y);
    CalculationSettingsDialog dialog(false);
    EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
    ASSERT_EQ(dialog.PatternList()->ItemCount(), CalculationGame::kPatterns);
    EXPECT_EQ(dialog.PatternList()->SelectedIndex(), 3);
    EXPECT_EQ(Stored(kCalculationKey, "StartingCard"), 3u);
    EXPECT_EQ(Stored(kCalculationKey, "DontShowAgain"), 1u);
}

// A start card from the pack (-1) and any stored value that names no rank select no item; "&Start"
// then writes -1, so the game takes its start rank from the pack rather than an Ace nobody chose.
TEST_F(BuildingSettingsDialogsTest, AuldLangSyneLeavesAStartCardOutsideTheRanksUnselected) {
    // The stored values cover both sides of the ranks 0 to 12: 13 is the first one past the King,
    // while 0xFFFFFFFE and 0x80000000 are negative once read as signed. The selected index -1
    // means no item.
    const struct {
        uint32_t stored;
        int selected;
        uint32_t written;
    } cases[] = {
        {0xFFFFFFFFu, -1, 0xFFFFFFFFu},
        {13, -1, 0xFFFFFFFFu},
        {99, -1, 0xFFFFFFFFu},
        {0xFFFFFFFEu, -1, 0xFFFFFFFFu},
        {0x80000000u, -1, 0xFFFFFFFFu},
        {0, 0, 0},
        {12, 12, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        Store(kAuldLangSyneKey, "StartCard", c.stored);
        // A valid option is stored beside the start card to show that a value outside the ranks
        // does not disturb the other settings.
        Store(kAuldLangSyneKey, "FilledIn", 1);
        script->Click(kAuldLangSyneStart.x, kAuldLangSyneStart.y);
        AuldLangSyneSettingsDialog dialog(false);
        EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
        // One item for each rank and no next-card item, unlike the Forty Thieves and Spider lists,
        // which is why a start card from the pack shows as no selection.
        EXPECT_EQ(dialog.StartCardList()->ItemCount(), 13);
        EXPECT_EQ(dialog.StartCardList()->SelectedIndex(), c.selected);
        EXPECT_TRUE(dialog.FilledInBox()->IsChecked());
        EXPECT_EQ(Stored(kAuldLangSyneKey, "StartCard"), c.written);
        EXPECT_EQ(Stored(kAuldLangSyneKey, "FilledIn"), 1u);
    }
}

} // namespace
