/*
 * Drives the rule settings dialog of the stock games and compares it with the games and the
 * registry. Defaults are checked against a game built on the same empty store, so dialog and game
 * cannot drift apart unnoticed. Start and Cancel are tested through scripted clicks that are
 * queued before the dialog runs, and the stored values are read back afterwards. A last test
 * compares the start-card label of seven layouts.
 */
#include "framework/RuleLayoutDialog.h"
#include "games/stock/AgnesGame.h"
#include "games/stock/BusyAcesGame.h"
#include "games/stock/GateGame.h"
#include "games/stock/KlondikeGame.h"

#include <map>
#include <string>
#include <vector>

#include "settings/RegistryRoutines.h"
#include "tests/games/SettingsDialogFixture.h"
#include "toolkit/CheckBox.h"
#include "toolkit/DropListBox.h"
#include "toolkit/MultiLineLabel.h"
#include "toolkit/RadioButton.h"
#include "toolkit/SpinBox.h"

namespace {

using Values = std::map<std::string, uint32_t>;

constexpr int32_t kGames[] = {BusyAcesGame::kBusyAcesId, BusyAcesGame::kFourSeasonsId,
                              BusyAcesGame::kRougeEtNoirId, BusyAcesGame::kSimplicityId};
// Indexed by the position of the recycle buttons. The sixth button, 99999, means no limit.
constexpr int32_t kRecycleValues[] = {0, 1, 2, 3, 4, 99999};

// Screen points inside the controls of the dialog at (200, 120).
constexpr Point kFilledInBox{235, 185};
// These points are fixed screen positions, so they stop hitting their controls if the dialog or
// its layout moves. This one selects the sixth recycle button.
constexpr Point kInfiniteRecycles{385, 305};
constexpr Point kStartButton{316, 445};
constexpr Point kCancelButton{483, 445};

class StockDialogsTest : public SettingsDialogFixture {
protected:
    static const char* KeyOf(int32_t id) { return BusyAcesGame::VariantFor(id).optionsKey; }
    // Opens the key of the given game and reads the five values that Start is expected to write.
    static Values Stored(int32_t id) {
        const RegistryKey key = RegistryKey::Create(SettingsPath(KeyOf(id)));
        Values stored;
        for (const char* name :
             {"CardsDealt", "FilledIn", "Recycles", "StartCard", "DontShowAgain"}) {
            // A missing value becomes 0xDEAD, which no case expects, so a value that was not
            // written cannot pass for a stored 0.
            stored[name] = RegReadDword(key, name).value_or(0xDEADu);
        }
        return stored;
    }
};

int32_t CheckedRecycles(const RuleLayoutDialog& dialog) {
    for (int32_t i = 0; i < 6; ++i) {
        if (dialog.RecyclesButton(i)->IsChecked()) {
            return kRecycleValues[i];
        }
    }
    // Matches no entry of kRecycleValues, so a dialog without a checked button fails the
    // comparison with the game.
    return -2;
}

// A fresh key: the dialog shows what the game itself plays when nothing is stored.
TEST_F(StockDialogsTest, EachDialogShowsTheDefaultsTheGamePlays) {
    for (const int32_t id : kGames) {
        SCOPED_TRACE(KeyOf(id));
        // One file per game id keeps values of an earlier pass out of this one.
        Registry::UseFile(folder.Path() / (std::to_string(id) + ".sqlite"));
        RuleLayoutDialog dialog(BusyAcesGame::SettingsLayout(id), false);
        dialog.Show();
        EXPECT_EQ(dialog.GetText(), std::string(KeyOf(id)) + " Rule Settings");
        // Built on the same empty store, so the game supplies the expected values and the test
        // needs no table of defaults.
        BusyAcesGame game(nullptr, id);
        EXPECT_EQ(dialog.CheckFor("FilledIn")->IsChecked() != 0, game.GetFilledIn());
        EXPECT_EQ(dialog.CardsDealtSpin()->GetValue(), game.GetCardsDealt());
        EXPECT_EQ(CheckedRecycles(dialog), game.GetRecycles());
        const int32_t item = dialog.StartCardList()->SelectedIndex();
        // The list position is not the rank itself, so it is converted before it is compared with
        // the game's start card.
        EXPECT_EQ(RuleSettingsDialog::StartCardOfItem(item), game.GetStartCard());
        EXPECT_EQ(dialog.StartCardList()->ItemCount(), 14);
        dialog.Hide();
    }
}

TEST_F(StockDialogsTest, StartWritesEveryValueAndCancelWritesNone) {
    struct Case {
        const char* name;
        int32_t id;
        std::vector<Point> clicks;
        Point button;
        int32_t result;
        Values written;
    };
    // Laid down before the Cancel case. The clicks there choose unlimited recycles against the
    // stored 3, so a dialog that wrote anyway would be noticed.
    const Values kStoredBefore = {{"CardsDealt", 2},
                                  {"FilledIn", 0},
                                  {"Recycles", 3},
                                  {"StartCard", 5},
                                  {"DontShowAgain", 0}};
    // The clicks change only part of the dialog, yet all five values are expected after Start.
    // Rouge Et Noir's box starts checked, so one click stores FilledIn as 0, while its untouched
    // start card is written as 12.
    const Case cases[] = {
        {"Four Seasons' defaults on Start",
         BusyAcesGame::kFourSeasonsId,
         {},
         kStartButton,
         RuleSettingsDialog::kStarted,
         {{"CardsDealt", 1},
          {"FilledIn", 0},
          {"Recycles", 2},
          {"StartCard", 0xFFFFFFFFu},
          {"DontShowAgain", 0}}},
        {"Rouge Et Noir with its box cleared and no recycle limit",
         BusyAcesGame::kRougeEtNoirId,
         {kFilledInBox, kInfiniteRecycles},
         kStartButton,
         RuleSettingsDialog::kStarted,
         {{"CardsDealt", 1},
          {"FilledIn", 0},
          {"Recycles", 99999},
          {"StartCard", 12},
          {"DontShowAgain", 0}}},
        {"Cancel keeps what was stored",
         BusyAcesGame::kBusyAcesId,
         {kFilledInBox, kInfiniteRecycles},
         kCancelButton,
         RuleSettingsDialog::kCancelled,
         kStoredBefore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Registry::UseFile(folder.Path() / (std::string(c.name) + ".sqlite"));
        // Only the Cancel case starts with stored values. The Start cases open on an empty key and
        // so begin from the defaults.
        if (c.result == RuleSettingsDialog::kCancelled) {
            const RegistryKey key = RegistryKey::Create(SettingsPath(KeyOf(c.id)));
            for (const auto& [name, value] : kStoredBefore) {
                RegSetDword(key, name, value);
            }
        }
        // The clicks are queued ahead, since RunModal does not return until the dialog is closed.
        // The button that closes it has to come last.
        for (const Point& at : c.clicks) {
            script->Click(at.x, at.y);
        }
        script->Click(c.button.x, c.button.y);
        {
            // The inner block ends the dialog's life before the registry is read.
            RuleLayoutDialog dialog(BusyAcesGame::SettingsLayout(c.id), false);
            EXPECT_EQ(dialog.RunModal(), c.result);
        }
        EXPECT_EQ(Stored(c.id), c.written);
    }
}

// The start-card list's label of the Busy Aces games and Gate ends in a colon; Klondike's and
// Agnes' do not.
TEST_F(StockDialogsTest, StartCardLabelOfEachGame) {
    struct Case {
        const char* name;
        const RuleSettingsLayout& layout;
        const char* label;
    };
    const Case cases[] = {
        {"Busy Aces", BusyAcesGame::SettingsLayout(BusyAcesGame::kBusyAcesId), "Starting card:"},
        {"Four Seasons", BusyAcesGame::SettingsLayout(BusyAcesGame::kFourSeasonsId),
         "Starting card:"},
        {"Rouge Et Noir", BusyAcesGame::SettingsLayout(BusyAcesGame::kRougeEtNoirId),
         "Starting card:"},
        {"Simplicity", BusyAcesGame::SettingsLayout(BusyAcesGame::kSimplicityId), "Starting card:"},
        {"Gate", GateGame::SettingsLayout(), "Starting card:"},
        {"Klondike", KlondikeGame::SettingsLayout(KlondikeGame::kKlondikeId), "Starting card"},
        {"Agnes", AgnesGame::AgnesSettingsLayout(), "Starting card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuleLayoutDialog dialog(c.layout, false);
        // Stops the test before the next line would use a null label.
        ASSERT_NE(dialog.StartCardLabel(), nullptr);
        EXPECT_EQ(dialog.StartCardLabel()->Line(0), c.label);
    }
}

} // namespace
