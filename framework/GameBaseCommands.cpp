#include "framework/GameBase.h"

#include <cstdio>
#include <string>

#include "audio/MusicEngine.h"
#include "framework/AboutDialog.h"
#include "framework/AppearanceDialog.h"
#include "framework/HighScores.h"
#include "framework/HighScoresDialog.h"
#include "framework/MusicOptionsDialog.h"
#include "framework/RuleHelpDialog.h"
#include "framework/WinLoseScreen.h"
#include "platform/window/MessageQueue.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"
#include "toolkit/MessageDialog.h"

// The parts of the game frame that meet the window, the menus and the dialogs.

namespace {

// The window procedure then leaves the game exactly as for the Esc key.
void PostEscape() {
    Message escape;
    escape.window = MessageQueue::Current().MainWindow();
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    escape.lParam = static_cast<LParam>(ScanCode::Escape) << 16;
    MessageQueue::Current().Post(escape);
}

void StoreMusicChoice(const MusicOptionsDialog& dialog) {
    MusicMode = dialog.Option();
    for (int song = 0; song < MusicOptionsDialog::SongCount; ++song) {
        SongEnabled[song] = dialog.Songs()[song];
    }
}

} // namespace

// ---- Commands ----------------------------------------------------------------------------------

bool GameBase::IsMenuOpen() {
    return menus != nullptr && GameMenus::IsOpen();
}

bool GameBase::HandleInput() {
    if (!RunInputSteps()) {
        return false;
    }
    if (HandleCommand()) {
        return true;
    }
    if (CommandId == kCommandHighScores) {
        ShowHighScores(GetName(), 0);
        return true;
    }
    return false;
}

bool GameBase::HandleInputNoRules() {
    return HandleInputWithRules([] {}, [] {});
}

bool GameBase::HandleInputWithRules(const std::function<void()>& runSettings,
                                    const std::function<void()>& showRulesView) {
    if (!RunInputSteps()) {
        return false;
    }
    if (HandleCommand()) {
        return true;
    }
    switch (CommandId) {
    case kCommandGameSettings:
        runSettings();
        return true;
    case kCommandRulesView:
        showRulesView();
        return true;
    case kCommandHighScores:
        ShowHighScores(GetName(), 0);
        return true;
    default:
        return false;
    }
}

bool GameBase::RunInputSteps() {
    TranslateKeyboardInput();
    TranslateMouseInput();
    TakePendingEvent();
    TakeTimerEvent();
    TakeAltKeyEvent();
    if (menus != nullptr) {
        menus->HandleInput(*graphics);
    }
    return CurrentEvent == 1;
}

bool GameBase::HandleCommand() {
    // A command chosen while the button still holds a run ends that drag first.
    CancelDrag();
    switch (CommandId) {
    case kCommandNewGame:
        ClearHitLists();
        NewGame(true);
        return true;
    case kCommandMainMenu:
        PostEscape();
        return true;
    case kCommandExit:
        // The queue carries the destruction out once this input step has returned, so the game
        // is never deleted under its own method.
        MessageQueue::Current().DestroyWindow(MessageQueue::Current().MainWindow());
        return true;
    case kCommandUndo:
        Undo();
        return true;
    case kCommandPause:
        TogglePause();
        return true;
    case kCommandEndGame:
        EndGameByUser();
        return true;
    case kCommandAbout:
        RunDialogCommand([] { AboutDialog().RunModal(); });
        return true;
    case kCommandRules:
        RunDialogCommand([this] { RuleHelpDialog(GetName()).RunModal(); });
        return true;
    case kCommandCardFront:
        ChooseAppearance(Appearance::CardFront);
        return true;
    case kCommandCardBack:
        ChooseAppearance(Appearance::CardBack);
        return true;
    case kCommandBackground:
        ChooseAppearance(Appearance::Background);
        return true;
    case kCommandMusic:
        ChooseMusic();
        return true;
    case kCommandSfx:
        SoundEffectsOn = ToggleOption(GameMenus::Check::Sfx, SoundEffectsOn != 0) ? 1 : 0;
        SavePreferences();
        return true;
    case kCommandAutoGameOver:
        AutoGameOverOn = ToggleOption(GameMenus::Check::AutoGameOver, AutoGameOverOn != 0) ? 1 : 0;
        SavePreferences();
        return true;
    default:
        return false;
    }
}

void GameBase::TogglePause() {
    if (paused) {
        Resume();
    } else {
        Pause();
    }
    BuildGameMenu();
    // Pausing emptied the hit lists; a resumed game needs them back before the next press.
    CheckGameOver();
}

void GameBase::EndGameByUser() {
    endedByUser = true;
    CheckGameOver();
    DrawScorePanel(-1);
}

// Dialog commands stop the clock while their dialog is open, and start it again only when they
// were the ones that stopped it: a game the player had paused stays paused.
void GameBase::RunDialogCommand(const std::function<void()>& runDialog) {
    RunDialogWithClockStopped(runDialog);
    PresentDirty();
}

void GameBase::RunSettingsCommand(const std::function<int32_t()>& runDialog) {
    int32_t result = 0;
    RunDialogWithClockStopped([&] { result = runDialog(); });
    if (result == 1) {
        ClearHitLists();
        NewGame(true);
    } else {
        PresentDirty();
    }
}

void GameBase::AddRuleMenuEntries(const char* rulesViewCaption) {
    if (menus != nullptr) {
        menus->AddRuleEntries(rulesViewCaption);
    }
}

void GameBase::AddGameSettingsMenuEntry() {
    if (menus != nullptr) {
        menus->AddGameSettingsEntry();
    }
}

void GameBase::RunDialogWithClockStopped(const std::function<void()>& runDialog) {
    const bool pausedHere = !paused;
    if (pausedHere) {
        Pause();
    }
    runDialog();
    if (pausedHere) {
        Resume();
    }
}

// An accepted choice is stored and the game's music requested again at once; only a cancelled
// dialog presents what it left on the dirty list.
void GameBase::ChooseMusic() {
    bool accepted = false;
    RunDialogWithClockStopped([&] {
        MusicOptionsDialog dialog;
        accepted = dialog.RunModal() == DialogOk;
        if (!accepted) {
            return;
        }
        StoreMusicChoice(dialog);
        SavePreferences();
        PlayGameMusic();
        if (menus != nullptr) {
            menus->SetChecked(GameMenus::Check::Music, MusicMode != 0);
        }
    });
    // Accepted or not, the place the dialog stood is shown again at once.
    PresentDirty();
}

void GameBase::BuildGameMenu() {
    if (menus != nullptr) {
        menus->SetGameEntries(IsPaused());
    }
}

void GameBase::ShowHighScores(const std::string& gameName, int score) {
    RunDialogCommand([&] { HighScoresDialog(gameName, score, false).RunModal(); });
}

// The end of a game records the score and offers another deal of the same game.
void GameBase::EnterHighScore() {
    AddHighScore(GetName(), PlayerName, finalScore);
    HighScoresDialog dialog(GetName(), finalScore, true);
    const int32_t result = dialog.RunModal();
    PresentDirty();
    if (result == DialogPlayAgain) {
        ClearHitLists();
        NewGame(true);
    }
}

void GameBase::ShowNoMovesLeft() {
    MessageDialog(nullptr, "", MessageOk, "There are no moves left.").RunModal();
}

// A new look reaches the game on the screen at once: the table is drawn again with it.
void GameBase::ChooseAppearance(Appearance kind) {
    bool chosen = false;
    int32_t index = 0;
    RunDialogCommand([&] {
        AppearanceDialog dialog(kind);
        chosen = dialog.RunModal() == DialogOk;
        index = dialog.ChosenIndex();
    });
    if (!chosen) {
        return;
    }
    ApplyAppearance(kind, index);
    if (graphics != nullptr && kind == Appearance::Background) {
        graphics->DrawGameTitle(gameId);
    }
    Redraw(true);
}

void GameBase::CopyName(char* destination, size_t size) const {
    if (destination == nullptr || size == 0) {
        return;
    }
    std::snprintf(destination, size, "%s", GetName().c_str());
}

void GameBase::ShowWinLose(bool won) {
    if (graphics == nullptr) {
        return; // no screen to show the picture on
    }
    if (menus != nullptr) {
        menus->SaveScreen();
    }
    WinLoseScreen(graphics, won).Show();
    if (menus != nullptr) {
        menus->RestoreScreen();
    }
    graphics->Present(nullptr);
}

void GameBase::DrawRootPanelControls() {
    if (menus != nullptr) {
        menus->DrawControls();
    }
}

// Flips the entry's check mark and answers the setting's new state; the caller sets the setting
// and only then stores the preferences, so that the store gets the new state, not the old one.
bool GameBase::ToggleOption(GameMenus::Check entry, bool on) {
    const bool checked = menus != nullptr ? menus->IsChecked(entry) : on;
    if (menus != nullptr) {
        menus->SetChecked(entry, !checked);
    }
    return !checked;
}
