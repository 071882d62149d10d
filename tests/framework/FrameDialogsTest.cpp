// The frame's dialogs through the real modal loop: rule help paging "HELP.TXT", the high-score
// table's buttons, the appearance choosers and the music command.

#include "tests/toolkit/DialogFixture.h"

#include <filesystem>
#include <fstream>

#include "audio/MusicEngine.h"
#include "framework/AppearanceDialog.h"
#include "framework/GameBase.h"
#include "framework/GameMenus.h"
#include "framework/HighScores.h"
#include "framework/HighScoresDialog.h"
#include "framework/RuleHelpDialog.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "tests/support/ScopedUndoFolder.h"
#include "tests/support/TempFolder.h"
#include "toolkit/PopupMenu.h"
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
    ScopedUndoFolder undoFolder;
    std::filesystem::path previous;
};

// A game with nothing on its table: only its frame, menus and commands.
class EmptyTableGame : public GameBase {
public:
    EmptyTableGame() : GameBase(Graphics.get(), 31) {}
    void NewGame(bool) override {
        ResetDealState();
        StartClock(0);
    }
    bool Redraw(bool) override { return false; }
    void Drop(DragSource*, DropTarget*) override {}
    bool CheckGameOver() override { return false; }
    void SaveUndo() override {}
    std::string GetName() const override { return "Empty"; }
    bool IsWon() override { return false; }

    bool MusicChecked() const { return menus->IsChecked(GameMenus::Check::Music); }
    std::string PauseEntryCaption() const {
        return menus->GameMenu()->Controls()->Members().at(1)->GetText();
    }
};

// A new deal is never paused, so the Game menu must offer "&Pause" again whichever way the deal
// was started while the game stood paused.
TEST_F(FrameDialogsTest, ANewDealOfAPausedGameOffersPauseAgain) {
    EmptyTableGame game;
    game.NewGame(false);
    EXPECT_EQ(game.PauseEntryCaption(), "Pause");
    CommandId = kCommandPause;
    game.HandleCommand();
    ASSERT_EQ(game.PauseEntryCaption(), "Resume");
    CommandId = kCommandNewGame;
    game.HandleCommand();
    EXPECT_FALSE(game.IsPaused());
    EXPECT_EQ(game.PauseEntryCaption(), "Pause");
    CommandId = kCommandPause;
    game.HandleCommand();
    EXPECT_TRUE(game.IsPaused());
    game.NewGame(true); // a rule-settings dialog's restart
    EXPECT_EQ(game.PauseEntryCaption(), "Pause");
}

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
// Screen points inside the music dialog's controls; it stands at (230, 160).
constexpr Point MusicEnabledChoice{255, 225};
constexpr Point EventMusicChoice{255, 345};
constexpr Point MusicDisabledChoice{255, 365};
constexpr Point MusicOk{326, 405};
constexpr Point MusicCancel{473, 405};

// OK stores the mode, saves it, asks for the game's music and sets the entry's check mark; Cancel
// changes nothing. Either way the place the dialog stood is presented at once. A game the
// player had paused stays paused; one the command paused runs again.
TEST_F(FrameDialogsTest, MusicCommandStoresAnAcceptedChoiceOnly) {
    struct MusicCase {
        const char* name;
        int32_t modeBefore;
        int32_t firstSong; // song 1's flag; the others stay off
        Point choice;
        Point button;
        int32_t modeAfter;
        bool pausedBefore = false;
    };
    const MusicCase cases[] = {
        {"disabled", 1, 1, MusicDisabledChoice, MusicOk, 0},
        {"enabled", 0, 1, MusicEnabledChoice, MusicOk, 1},
        {"event music", 1, 1, EventMusicChoice, MusicOk, 2},
        {"enabled without a song", 0, 0, MusicEnabledChoice, MusicOk, 2},
        {"cancelled", 1, 1, MusicDisabledChoice, MusicCancel, 1},
        {"cancelled while off", 0, 1, MusicEnabledChoice, MusicCancel, 0},
        {"disabled while paused", 1, 1, MusicDisabledChoice, MusicOk, 0, true},
        {"cancelled while paused", 1, 1, MusicDisabledChoice, MusicCancel, 1, true},
    };
    PlayerNumber = 20;
    const std::string preferences = SettingsPath("Preferences\\20");
    SoundReady = true; // the requests are recorded; no thread plays them
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool accepted = c.button.x == MusicOk.x;
        MusicMode = c.modeBefore;
        SongEnabled[0] = c.firstSong;
        RegSetDword(RegistryKey::Create(preferences), "MusicEnabled", 9);
        MusicKind = TitleMusic;
        MusicWanted = true;
        EmptyTableGame game;
        game.NewGame(false);
        EXPECT_EQ(game.MusicChecked(), c.modeBefore != 0);
        if (c.pausedBefore) {
            CommandId = kCommandPause;
            game.HandleCommand();
        }
        Graphics->ClearDirtyRects();
        Script().Click(c.choice.x, c.choice.y).Click(c.button.x, c.button.y);
        CommandId = kCommandMusic;
        EXPECT_TRUE(game.HandleCommand());
        EXPECT_TRUE(Script().Exhausted());
        EXPECT_EQ(MusicMode, c.modeAfter);
        EXPECT_EQ(SongEnabled[0], c.firstSong);
        EXPECT_EQ(game.MusicChecked(), c.modeAfter != 0);
        EXPECT_EQ(RegGetDword(RegistryKey::OpenForReading(preferences), "MusicEnabled", 0),
                  accepted ? static_cast<uint32_t>(c.modeAfter) : 9u);
        EXPECT_EQ(MusicKind, accepted ? GameMusic : TitleMusic);
        EXPECT_EQ(MusicWanted, accepted ? c.modeAfter == 1 : true);
        EXPECT_TRUE(Graphics->DirtyRects().empty()) << "the dialog's place was presented";
        EXPECT_EQ(game.IsPaused(), c.pausedBefore);
    }
    SoundReady = false;
    MusicWanted = false;
    MusicMode = 0;
    SongEnabled[0] = 0;
    PlayerNumber = -1;
}

} // namespace
