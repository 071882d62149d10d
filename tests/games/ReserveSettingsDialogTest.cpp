// The settings dialogs of the grid-scoring games: they show what the store holds,
// write every value on "&Start" or "&Restart", nothing on "Cancel", and never store more piles
// or cards than the game has room for.

#include "games/removal/ReserveSettingsDialog.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"
#include "tests/games/SettingsDialogFixture.h"
#include "tests/support/WidgetClicks.h"
#include "toolkit/CheckBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SpinBox.h"

namespace {

// The two games keep separate keys, though one dialog class serves both and picks its variant from
// the first constructor argument.
constexpr const char* kCribbageKey = "SOFTWARE\\Varnel Software\\Solitaire\\Cribbage Solitaire";
constexpr const char* kPokerKey = "SOFTWARE\\Varnel Software\\Solitaire\\Poker Solitaire";

// Adds text values and clicks aimed at a widget, so these tests need no screen coordinates.
class ReserveSettingsDialogTest : public SettingsDialogFixture {
protected:
    // The result is empty when there is no text to return, and an empty optional compares unequal
    // to any string.
    static std::optional<std::string> StoredText(const char* key, const char* name) {
        return RegReadString(RegistryKey::Create(key), name);
    }
    // Takes a live widget, so the dialog has to be constructed before its clicks can be scripted.
    void ClickOn(const Widget* w) { ClickCentre(*script, w); }
};

// Each seeded value differs from what a fallback would show, such as 2 piles against the default
// 0, so a dialog that ignored the store would fail.
TEST_F(ReserveSettingsDialogTest, ShowsTheStoredValues) {
    Store(kPokerKey, "ReservePiles", 2);
    Store(kPokerKey, "CardsPerPile", 4);
    Store(kPokerKey, "DontShowAgain", 1);
    RegSetString(RegistryKey::Create(kPokerKey), "Scoring", "English");
    ReserveSettingsDialog dialog(ReserveSettingsDialog::kPoker, true);
    dialog.Show();
    EXPECT_EQ(dialog.GetText(), "Poker Solitaire Rule Settings");
    EXPECT_EQ(dialog.ReservePilesSpin()->GetValue(), 2);
    EXPECT_EQ(dialog.CardsPerPileSpin()->GetValue(), 4);
    EXPECT_TRUE(dialog.EnglishButton()->IsChecked());
    EXPECT_FALSE(dialog.AmericanButton()->IsChecked());
    EXPECT_TRUE(dialog.DontShowBox()->IsChecked());
    // The poker dialog starts from the menu too; the cribbage one restarts.
    EXPECT_EQ(dialog.StartButton()->GetText(), "Start");
    dialog.Hide();
    ReserveSettingsDialog cribbage(ReserveSettingsDialog::kCribbage, true);
    EXPECT_EQ(cribbage.StartButton()->GetText(), "Restart");
    // The cribbage variant has no scoring choice and returns null for this button, so code shared
    // by both variants must check before using it.
    EXPECT_EQ(cribbage.AmericanButton(), nullptr);
}

// Out of range means the default, not the nearest limit: 9 piles show as 0, where clamping would
// give 3. Typed values are treated differently and do go to the nearest limit.
TEST_F(ReserveSettingsDialogTest, StoredValuesOutsideTheRangesShowTheDefaults) {
    Store(kCribbageKey, "ReservePiles", 9);
    Store(kCribbageKey, "CardsPerPile", 0);
    ReserveSettingsDialog dialog(ReserveSettingsDialog::kCribbage, false);
    dialog.Show();
    EXPECT_EQ(dialog.ReservePilesSpin()->GetValue(), 0);
    EXPECT_EQ(dialog.CardsPerPileSpin()->GetValue(), 1);
    dialog.Hide();
}

// Cancel comes first, while the store still lacks the choices, so anything found afterwards must
// have been written by it.
TEST_F(ReserveSettingsDialogTest, StartWritesEveryValueAndCancelNothing) {
    {
        ReserveSettingsDialog dialog(ReserveSettingsDialog::kPoker, false);
        ClickOn(dialog.EnglishButton());
        ClickOn(dialog.DontShowBox());
        ClickOn(dialog.CancelButton());
        EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kCancelled);
    }
    // Tests for inequality because Cancel may leave the value missing or holding another text;
    // both are fine as long as it is not the clicked choice.
    EXPECT_NE(StoredText(kPokerKey, "Scoring"), "English") << "Cancel wrote the choice";
    EXPECT_NE(Stored(kPokerKey, "DontShowAgain"), 1u) << "Cancel wrote the box";
    {
        ReserveSettingsDialog dialog(ReserveSettingsDialog::kPoker, false);
        // The spin boxes are set as a script step placed ahead of the clicks, so the new values
        // are in place when Start is pressed. The lambda holds the dialog by reference and must
        // therefore run before this block ends.
        script->Call([&] {
            dialog.ReservePilesSpin()->SetValue(2);
            dialog.CardsPerPileSpin()->SetValue(5);
        });
        ClickOn(dialog.EnglishButton());
        ClickOn(dialog.DontShowBox());
        ClickOn(dialog.StartButton());
        EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
    }
    EXPECT_EQ(Stored(kPokerKey, "ReservePiles"), 2u);
    EXPECT_EQ(Stored(kPokerKey, "CardsPerPile"), 5u);
    EXPECT_EQ(Stored(kPokerKey, "DontShowAgain"), 1u);
    EXPECT_EQ(StoredText(kPokerKey, "Scoring"), "English");
}

TEST_F(ReserveSettingsDialogTest, TypedValuesBeyondTheRoomAreStoredAtItsEdge) {
    // Digits typed into a spin box are not held to its range.
    const struct {
        int32_t piles;
        int32_t cards;
        // Expected results are unsigned like the stored values, so a -4 that slipped through would
        // show up as a huge number rather than pass for 0.
        uint32_t storedPiles;
        uint32_t storedCards;
    } cases[] = {{9, 7, 3, 5}, {0, 0, 0, 1}, {-4, 3, 0, 3}};
    // The store is not cleared between cases. That does no harm, because every case sets both spin
    // boxes before Start.
    for (const auto& c : cases) {
        ReserveSettingsDialog dialog(ReserveSettingsDialog::kCribbage, true);
        script->Call([&] {
            dialog.ReservePilesSpin()->SetValue(c.piles);
            dialog.CardsPerPileSpin()->SetValue(c.cards);
        });
        ClickOn(dialog.StartButton());
        // In this mode the cribbage button reads Restart, yet the result is the same kStarted.
        EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
        // Piles are held to 0 through 3 and cards to 1 through 5: 9 and 7 become 3 and 5, two
        // zeros become 0 and 1, and -4 becomes 0 while the 3 beside it stays.
        EXPECT_EQ(Stored(kCribbageKey, "ReservePiles"), c.storedPiles) << c.piles;
        EXPECT_EQ(Stored(kCribbageKey, "CardsPerPile"), c.storedCards) << c.cards;
    }
}

} // namespace
