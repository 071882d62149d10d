/*
 * Drives the Canfield, Joker Canfield and Gate rule dialogs and compares what they show and write
 * with the settings registry. Values are stored first, then a dialog is built from a game's layout
 * and is either shown and inspected or run modally. A modal run blocks its caller, so the clicks
 * on fixed screen points are queued on the script beforehand, ending with the button that closes
 * the dialog. Afterwards the registry is read back and compared as a whole map.
 */
#include "framework/RuleLayoutDialog.h"
#include "games/stock/CanfieldGame.h"
#include "games/stock/GateGame.h"

#include <map>
#include <string>
#include <vector>

#include "settings/RegistryRoutines.h"
#include "tests/games/SettingsDialogFixture.h"
#include "toolkit/CheckBox.h"
#include "toolkit/DropListBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/SpinBox.h"

namespace {

using Values = std::map<std::string, uint32_t>;

class CanfieldDialogsTest : public SettingsDialogFixture {
protected:
    // Writes just the values named in the map. A name left out keeps its state in the key, which
    // lets a test show how the dialog treats an absent value.
    static void Store(const char* game, const Values& values) {
        const RegistryKey key = RegistryKey::Create(SettingsPath(game));
        for (const auto& [name, value] : values) {
            RegSetDword(key, name, value);
        }
    }
    // Looks up the names in the map and ignores the numbers beside them. A value absent from the
    // registry comes back as 0xDEAD, so a dialog that failed to write a setting shows up as a
    // mismatch instead of passing as 0.
    static Values Stored(const char* game, const Values& names) {
        const RegistryKey key = RegistryKey::Create(SettingsPath(game));
        Values stored;
        for (const auto& entry : names) {
            const auto value = RegReadDword(key, entry.first);
            stored[entry.first] = value.value_or(0xDEADu);
        }
        return stored;
    }
};

// Screen points inside the controls of the Canfield dialog at (200, 130).
constexpr Point kMovePartialBox{235, 195};
// This point lies 35 to the right of the dialog's corner and 95 below it. A change to the layout
// or to the opening position means working out these points again.
constexpr Point kFillFromStockBox{235, 225};
constexpr Point kTwoRecycles{245, 340};
constexpr Point kInfiniteRecycles{385, 340};
constexpr Point kDontShowBox{235, 385};
constexpr Point kStartButton{300, 435};
constexpr Point kCancelButton{470, 435};

TEST_F(CanfieldDialogsTest, CanfieldSettingsShowTheStoredValues) {
    // All five values differ from the defaults that Start writes in the next test (1, 1, 0, 0, 0),
    // so a dialog that ignored the registry would fail here.
    Store("Canfield", {{"CardsDealt", 3},
                       {"FillFromStock", 0},
                       {"Recycles", 99999},
                       {"MovePartial", 1},
                       {"DontShowAgain", 1}});
    RuleLayoutDialog dialog(CanfieldGame::SettingsLayout(CanfieldGame::kCanfieldId), true);
    dialog.Show();
    EXPECT_EQ(dialog.GetText(), "Canfield Rule Settings");
    EXPECT_TRUE(dialog.CheckFor("MovePartial")->IsChecked());
    EXPECT_FALSE(dialog.CheckFor("FillFromStock")->IsChecked());
    EXPECT_EQ(dialog.CardsDealtSpin()->GetValue(), 3);
    // Button 5 belongs to the stored count 99999, the infinite choice.
    EXPECT_TRUE(dialog.RecyclesButton(5)->IsChecked());
    EXPECT_TRUE(dialog.DontShowBox()->IsChecked());
    dialog.Hide();
}

TEST_F(CanfieldDialogsTest, StartWritesEveryValueAndCancelWritesNone) {
    // The zeros are placeholders; the names alone select what is read back.
    const Values names = {{"CardsDealt", 0},
                          {"FillFromStock", 0},
                          {"Recycles", 0},
                          {"MovePartial", 0},
                          {"DontShowAgain", 0}};
    // The clicks come before the press on button, result is what the modal run returns, and
    // written must match the registry for all five names.
    struct Case {
        const char* name;
        int32_t id;
        const char* game;
        Values stored;
        std::vector<Point> clicks;
        Point button;
        int32_t result;
        Values written;
    };
    // Start writes all five values, including those nobody touched. In the joker row just
    // CardsDealt 2 is stored and the infinite button clicked, so 2 and 99999 come back beside
    // three defaults.
    const Case cases[] = {
        {"defaults written on Start",
         CanfieldGame::kCanfieldId,
         "Canfield",
         {},
         {},
         kStartButton,
         RuleSettingsDialog::kStarted,
         {{"CardsDealt", 1},
          {"FillFromStock", 1},
          {"Recycles", 0},
          {"MovePartial", 0},
          {"DontShowAgain", 0}}},
        {"every control changed",
         CanfieldGame::kCanfieldId,
         "Canfield",
         {},
         {kMovePartialBox, kFillFromStockBox, kTwoRecycles, kDontShowBox},
         kStartButton,
         RuleSettingsDialog::kStarted,
         {{"CardsDealt", 1},
          {"FillFromStock", 0},
          {"Recycles", 2},
          {"MovePartial", 1},
          {"DontShowAgain", 1}}},
        {"a recycle count no button offers is kept",
         CanfieldGame::kCanfieldId,
         "Canfield",
         {{"Recycles", 7}},
         {},
         kStartButton,
         RuleSettingsDialog::kStarted,
         {{"CardsDealt", 1},
          {"FillFromStock", 1},
          {"Recycles", 0},
          {"MovePartial", 0},
          {"DontShowAgain", 0}}},
        {"cancel keeps what was stored",
         CanfieldGame::kCanfieldId,
         "Canfield",
         {{"CardsDealt", 2},
          {"FillFromStock", 1},
          {"Recycles", 3},
          {"MovePartial", 0},
          {"DontShowAgain", 0}},
         {kMovePartialBox, kInfiniteRecycles},
         kCancelButton,
         RuleSettingsDialog::kCancelled,
         {{"CardsDealt", 2},
          {"FillFromStock", 1},
          {"Recycles", 3},
          {"MovePartial", 0},
          {"DontShowAgain", 0}}},
        {"the joker game's own key",
         CanfieldGame::kJokerCanfieldId,
         "Joker Canfield",
         {{"CardsDealt", 2}},
         {kInfiniteRecycles},
         kStartButton,
         RuleSettingsDialog::kStarted,
         {{"CardsDealt", 2},
          {"FillFromStock", 1},
          {"Recycles", 99999},
          {"MovePartial", 0},
          {"DontShowAgain", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A registry file per case keeps one case's values from becoming the next one's stored
        // values. The last file stays in use for the check after the loop, so the joker case has
        // to remain last.
        Registry::UseFile(folder.Path() / (std::string(c.name) + ".sqlite"));
        Store(c.game, c.stored);
        for (const Point& at : c.clicks) {
            script->Click(at.x, at.y);
        }
        // The closing press must be queued after the other clicks and before RunModal, which does
        // not return until the dialog is closed.
        script->Click(c.button.x, c.button.y);
        RuleLayoutDialog dialog(CanfieldGame::SettingsLayout(c.id), true);
        EXPECT_EQ(dialog.RunModal(), c.result);
        EXPECT_EQ(Stored(c.game, names), c.written);
    }
    // Canfield's key is untouched by the joker game's dialog.
    EXPECT_EQ(Stored("Canfield", {{"Recycles", 0}}).at("Recycles"), 0xDEADu);
}

// Screen points of the Gate dialog at (200, 107).
constexpr Point kGateFilledInBox{235, 202};
constexpr Point kGateFillFromWasteBox{235, 232};
constexpr Point kGateOneRecycle{245, 297};
constexpr Point kGateStartButton{300, 452};

TEST_F(CanfieldDialogsTest, GateSettingsShowAndWriteTheirValues) {
    // The start card 0xFFFFFFFF is the stored form of the list's next-card item.
    Store("Gate", {{"StartCard", 0xFFFFFFFFu}, {"MovePartial", 1}});
    const Values names = {{"FilledIn", 0}, {"FillFromWaste", 0}, {"MovePartial", 0},
                          {"Recycles", 0}, {"StartCard", 0},     {"DontShowAgain", 0}};
    {
        // This dialog is only looked at. Its scope ends before the modal one opens, so the queued
        // clicks meet a single dialog.
        RuleLayoutDialog dialog(GateGame::SettingsLayout(), false);
        dialog.Show();
        EXPECT_EQ(dialog.StartCardList()->SelectedIndex(), RuleSettingsDialog::kNextCardItem);
        EXPECT_TRUE(dialog.CheckFor("MovePartial")->IsChecked());
        EXPECT_FALSE(dialog.CheckFor("FilledIn")->IsChecked());
        EXPECT_TRUE(dialog.RecyclesButton(0)->IsChecked());
        dialog.Hide();
    }
    script->Click(kGateFilledInBox.x, kGateFilledInBox.y)
        .Click(kGateFillFromWasteBox.x, kGateFillFromWasteBox.y)
        .Click(kGateOneRecycle.x, kGateOneRecycle.y)
        .Click(kGateStartButton.x, kGateStartButton.y);
    RuleLayoutDialog dialog(GateGame::SettingsLayout(), false);
    EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
    // The untouched MovePartial and StartCard are written back as they were stored, and
    // DontShowAgain, which was absent, is written as 0.
    EXPECT_EQ(Stored("Gate", names), (Values{{"FilledIn", 1},
                                             {"FillFromWaste", 1},
                                             {"MovePartial", 1},
                                             {"Recycles", 1},
                                             {"StartCard", 0xFFFFFFFFu},
                                             {"DontShowAgain", 0}}));
}

} // namespace
