// Klondike's and Joker Klondike's rule-settings dialog through the real modal loop: what it
// reads from the store, what "Start" writes and "Cancel" does not, and the rules view's lines.

#include "tests/toolkit/DialogFixture.h"

#include <optional>

#include "framework/RuleLayoutDialog.h"
#include "games/stock/KlondikeGame.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"
#include "tests/support/ScopedUndoFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WidgetClicks.h"
#include "toolkit/CheckBox.h"
#include "toolkit/DropListBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SpinBox.h"

namespace {

constexpr int32_t kKlondike = KlondikeGame::kKlondikeId;
constexpr int32_t kJoker = KlondikeGame::kJokerKlondikeId;

// Each test gets its own registry file: the folder member is built with the fixture object, which
// Google Test creates anew for every test, so a value stored by one test is not there for the
// next.
class KlondikeSettingsTest : public DialogFixture {
public:
    void SetUp() override {
        DialogFixture::SetUp();
        // Must come before a dialog or a game is built, because building a dialog already reads
        // the store and writes to it.
        Registry::UseFile(folder / "store.sqlite");
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the registry leaves store.sqlite
        // while its folder still exists.
        Registry::UseFile(folder / "closed.sqlite");
        DialogFixture::TearDown();
    }
    // An id other than Joker Klondike's gets Klondike's key.
    static const char* KeyOf(int32_t id) { return id == kJoker ? "Joker Klondike" : "Klondike"; }
    // The store holds unsigned values: -1 goes in as 4294967295, and the cast in Stored turns it
    // back into -1.
    static void Store(int32_t id, const char* name, int32_t value) {
        RegSetDword(RegistryKey::Create(SettingsPath(KeyOf(id))), name,
                    static_cast<uint32_t>(value));
    }
    // A missing value comes back as nullopt, which equals no number, so an expected 0 cannot be
    // met by a value that was never written.
    static std::optional<int32_t> Stored(int32_t id, const char* name) {
        const auto value = RegReadDword(RegistryKey::Create(SettingsPath(KeyOf(id))), name);
        if (!value) {
            return std::nullopt;
        }
        return static_cast<int32_t>(*value);
    }
    // Clicks are only scripted here and reach the dialog once its modal loop runs, so tests queue
    // them before RunModal. The point is just inside the widget's top left corner, not its centre.
    void ClickOn(const Widget* w) { Script().Click(w->GetX() + 4, w->GetY() + 6); }
    void ClickButton(const Widget* w) { ClickCentre(Script(), w); }

    TempFolder folder;
    ScopedUndoFolder undoFolder;
};

TEST_F(KlondikeSettingsTest, BuildingReadsTheDefaultsAndWritesThemBack) {
    for (const int32_t id : {kKlondike, kJoker}) {
        SCOPED_TRACE(id);
        RuleLayoutDialog dialog(KlondikeGame::SettingsLayout(id), false);
        // These values are read before RunModal, so it is the construction of the dialog that
        // wrote the defaults, not a press of a button.
        EXPECT_EQ(Stored(id, "CardsDealt"), 3);
        EXPECT_EQ(Stored(id, "Recycles"), 3);
        EXPECT_EQ(Stored(id, "TableauStart"), 1);
        EXPECT_EQ(Stored(id, "MovePartial"), 0);
        EXPECT_EQ(Stored(id, "StartCard"), id == kJoker ? -1 : 12);
        EXPECT_EQ(Stored(id, "DontShowAgain"), 0);
        EXPECT_TRUE(dialog.CheckFor("TableauStart")->IsChecked());
        EXPECT_FALSE(dialog.CheckFor("FilledIn")->IsChecked());
        EXPECT_EQ(dialog.StartButton()->GetText(), "Start");
        // The call runs from the script, while the modal loop is up. No click follows it, so the
        // loop runs out of input and RunModal returns kCancelled.
        Script().Call([&] {
            EXPECT_EQ(dialog.CardsDealtSpin()->GetValue(), 3);
            EXPECT_EQ(dialog.RecyclesGroup()->CheckedIndex(), 3);
            // Joker Klondike's -1 has no item: the list shows no starting card.
            EXPECT_EQ(dialog.StartCardList()->SelectedIndex(), id == kJoker ? -1 : 12);
            EXPECT_EQ(dialog.StartCardList()->ItemCount(), 13);
        });
        EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kCancelled);
    }
}

TEST_F(KlondikeSettingsTest, StoredRecyclesChooseTheirOptionAndStartWritesThemBack) {
    struct Case {
        int32_t stored;
        int32_t chosenIndex;
        int32_t written;
    };
    // A count no option stands for leaves the group on its first option, "&None", which is
    // then what the player sees and what "&Start" writes.
    const Case cases[] = {{0, 0, 0}, {2, 2, 2}, {4, 4, 4}, {99999, 5, 99999}, {7, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(kKlondike, "Recycles", c.stored);
        // The second argument picks the form: true labels the button "Restart", false "Start".
        RuleLayoutDialog dialog(KlondikeGame::SettingsLayout(kKlondike), true);
        EXPECT_EQ(dialog.StartButton()->GetText(), "Restart");
        // No case expects -2, so the comparison after the run fails if the scripted call did not
        // take place.
        int32_t shown = -2;
        Script().Call([&] { shown = dialog.RecyclesGroup()->CheckedIndex(); });
        ClickButton(dialog.StartButton());
        EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
        EXPECT_EQ(shown, c.chosenIndex);
        EXPECT_EQ(Stored(kKlondike, "Recycles"), c.written);
    }
}

// The store starts empty, so each click flips a default: MovePartial goes from 0 to 1,
// TableauStart from 1 to 0 and DontShowAgain from 0 to 1. AutoFlip is left alone and has to stay
// 0.
TEST_F(KlondikeSettingsTest, StartWritesEveryControlsValue) {
    RuleLayoutDialog dialog(KlondikeGame::SettingsLayout(kKlondike), false);
    ClickOn(dialog.CheckFor("MovePartial"));
    ClickOn(dialog.CheckFor("TableauStart"));
    ClickOn(dialog.DontShowBox());
    ClickOn(dialog.RecyclesButton(5));
    // The spin box and the list are set by a scripted call, which takes its turn after the clicks
    // above and before the one on Start.
    Script().Call([&] {
        dialog.CardsDealtSpin()->SetValue(1);
        dialog.StartCardList()->SelectItem(4);
    });
    ClickButton(dialog.StartButton());
    EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
    EXPECT_EQ(Stored(kKlondike, "MovePartial"), 1);
    EXPECT_EQ(Stored(kKlondike, "TableauStart"), 0);
    EXPECT_EQ(Stored(kKlondike, "AutoFlip"), 0);
    EXPECT_EQ(Stored(kKlondike, "DontShowAgain"), 1);
    EXPECT_EQ(Stored(kKlondike, "Recycles"), 99999);
    EXPECT_EQ(Stored(kKlondike, "CardsDealt"), 1);
    EXPECT_EQ(Stored(kKlondike, "StartCard"), 4);
}

TEST_F(KlondikeSettingsTest, CancelWritesNothingNotEvenDontShowAgain) {
    Store(kKlondike, "FilledIn", 0);
    Store(kKlondike, "DontShowAgain", 0);
    RuleLayoutDialog dialog(KlondikeGame::SettingsLayout(kKlondike), true);
    ClickOn(dialog.CheckFor("FilledIn"));
    ClickOn(dialog.DontShowBox());
    ClickOn(dialog.RecyclesButton(0));
    ClickButton(dialog.CancelButton());
    EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kCancelled);
    EXPECT_EQ(Stored(kKlondike, "FilledIn"), 0);
    EXPECT_EQ(Stored(kKlondike, "DontShowAgain"), 0);
    // The 3 is the default that building the dialog wrote back; the click on option 0 would have
    // made it 0 had Cancel saved it.
    EXPECT_EQ(Stored(kKlondike, "Recycles"), 3);
}

TEST_F(KlondikeSettingsTest, AStartCardOfMinusOneIsKeptUnlessARankIsPicked) {
    // Nothing is stored beforehand, so -1 is Joker Klondike's own default, and Start must not
    // replace it with a rank from the list.
    RuleLayoutDialog dialog(KlondikeGame::SettingsLayout(kJoker), false);
    ClickButton(dialog.StartButton());
    EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
    EXPECT_EQ(Stored(kJoker, "StartCard"), -1);
}

// Values that no control can show read as their defaults, and that is what "Start" writes.
TEST_F(KlondikeSettingsTest, OutOfRangeStoreValuesActAsDefaults) {
    Store(kKlondike, "CardsDealt", 0);
    Store(kKlondike, "StartCard", 40);
    // A negative count falls back to the default 3. That differs from the unlisted 7 in the
    // recycles test, which selects the first option and is written as 0.
    Store(kKlondike, "Recycles", -5);
    RuleLayoutDialog dialog(KlondikeGame::SettingsLayout(kKlondike), false);
    ClickButton(dialog.StartButton());
    EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
    EXPECT_EQ(Stored(kKlondike, "CardsDealt"), 3);
    EXPECT_EQ(Stored(kKlondike, "StartCard"), 12);
    EXPECT_EQ(Stored(kKlondike, "Recycles"), 3);
}

TEST_F(KlondikeSettingsTest, TheLaunchFormStartsAtOnceWhenDontShowAgainIsSet) {
    // With no input scripted, a shown dialog would end as cancelled.
    EXPECT_FALSE(RuleLayoutDialog::RunAtLaunch(KlondikeGame::SettingsLayout(kKlondike)));
    Store(kKlondike, "DontShowAgain", 1);
    EXPECT_TRUE(RuleLayoutDialog::RunAtLaunch(KlondikeGame::SettingsLayout(kKlondike)));
}

// "&Game Settings..." in play: "&Restart" deals again under the new rules, "Cancel" keeps the
// deal as it was.
TEST_F(KlondikeSettingsTest, TheMenuFormRestartsTheDealOnlyWhenStarted) {
    GameBase::SetSlideFrameTime(0);
    KlondikeGame game(nullptr, kKlondike);
    game.NewGame(false);
    // RunSettingsDialog builds the dialog itself, so the test has no widgets to ask and names
    // screen points instead: (234, 221) for the check box, (316, 500) for Restart and (483, 500)
    // for Cancel. They have to follow changes to the dialog's layout.
    const Point filledIn{200 + 34, 95 + 126};
    const Point restart{316, 95 + 390 + 15};
    const Point cancel{200 + 283, 95 + 390 + 15};
    // Both clicks are queued first, because RunSettingsDialog returns only when the dialog has
    // closed.
    Script().Click(filledIn.x, filledIn.y).Click(cancel.x, cancel.y);
    game.RunSettingsDialog();
    EXPECT_EQ(Stored(kKlondike, "FilledIn"), 0);
    EXPECT_EQ(game.GetPiles().foundations[1], Card());
    // Cancel left FilledIn at 0, so the box opens unticked again and the same click ticks it.
    Script().Click(filledIn.x, filledIn.y).Click(restart.x, restart.y);
    game.RunSettingsDialog();
    EXPECT_EQ(Stored(kKlondike, "FilledIn"), 1);
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(game.GetPiles().foundations[f], Card(f, Card::kAce));
    }
    // The seven columns take 28 of the 52 cards and leave 24; the four Aces on the foundations
    // bring the stock down to 20.
    EXPECT_EQ(game.GetDeck().Remaining(), 24 - 4);
}

TEST_F(KlondikeSettingsTest, TheRulesViewListsTheOptionsInForce) {
    KlondikeGame game(nullptr, kKlondike);
    EXPECT_EQ(game.RuleLines(), (std::vector<std::string>{
                                    "Can move partial rows: No",
                                    "Flip face down cards when available: No",
                                    "Foundation already filled in: No",
                                    "Only King may fill in blank tableau: Yes",
                                    "Cards Dealt: 3",
                                    "Number of recycles: 3",
                                    "Starting Card: Ace",
                                }));
    // The game is neither rebuilt nor dealt again after these writes, so RuleLines has to take its
    // values from the store at the time of the call.
    Store(kKlondike, "MovePartial", 1);
    Store(kKlondike, "CardsDealt", 1);
    Store(kKlondike, "Recycles", 99999);
    Store(kKlondike, "StartCard", -1);
    const std::vector<std::string> lines = game.RuleLines();
    // Stops the test before the indexing below could read past the end of a shorter list.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Can move partial rows: Yes");
    EXPECT_EQ(lines[4], "Cards Dealt: 1");
    EXPECT_EQ(lines[5], "Number of recycles: Infinite");
    EXPECT_EQ(lines[6], "Starting Card: Next Card form Deck");
}

} // namespace
