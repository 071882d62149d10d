/*
 * Builds the game window's menu tree, a full-screen root panel holding a menu bar with four titles
 * and a popup under each, and keeps it up to date. The constructor fills the Options, View and
 * Help popups, while the Game popup stays empty until SetGameEntries is called. Entries carry the
 * command ids that GameBase later matches against CommandId. Three checkable entries are
 * remembered so that their marks can be read and set afterwards.
 */
#include "framework/GameMenus.h"

#include "framework/GameBase.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/MenuBar.h"
#include "toolkit/MenuItem.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/ScreenPanel.h"

namespace {

constexpr int kBarX = 54;
constexpr int kBarY = 2;
constexpr int kBarWidth = 752;
constexpr int kBarHeight = 29;
// The pitch is the title width plus a gap of 5, so the titles start at x = 54, 155, 256 and 357.
constexpr int kTitlePitch = 101;
constexpr int kTitleWidth = 96;
constexpr int kTitleHeight = 29;
constexpr int kOpenLookX = 97;
constexpr int kTitleArtWidth = 96;
constexpr int kTitleArtHeight = 23;

} // namespace

GameMenus::GameMenus(GraphicsManager& graphics) {
    rootPanel = new ScreenPanel(0, 0, GameBase::kScreenWidth - 1, GameBase::kScreenHeight - 1);
    rootPanel->Show();
    menuBar = new MenuBar(rootPanel, kBarX, kBarY, kBarWidth, kBarHeight, graphics.menuArt);
    const PopupSkin skin{0, 0, 199, 4, 0, 477, 199, 4, graphics.menuPanel};
    struct Title {
        const char* caption;
        int artY;
        MenuItem** title;
        PopupMenu** popup;
    };
    // Row order sets the order on screen, whereas artY follows the picture's own order, so View
    // uses row 24 although it stands third. The double pointers let the loop store each new object
    // in its member.
    const Title titles[] = {{"&Game", 0, &gameTitle, &gameMenu},
                            {"&Options", 48, &optionsTitle, &optionsMenu},
                            {"&View", 24, &viewTitle, &viewMenu},
                            {"&Help", 72, &helpTitle, &helpMenu}};
    int x = kBarX;
    for (const Title& t : titles) {
        const MenuTitleArt art{
            0, t.artY, kOpenLookX, t.artY, kTitleArtWidth, kTitleArtHeight, graphics.menuArt};
        *t.title = new MenuItem(menuBar, art, x, kBarY, kTitleWidth, kTitleHeight, t.caption);
        *t.popup = new PopupMenu(*t.title, skin);
        x += kTitlePitch;
    }
    optionsMenu->AddEntry("Card &Front...", kCommandCardFront);
    optionsMenu->AddEntry("&Card Back...", kCommandCardBack);
    optionsMenu->AddEntry("&Background...", kCommandBackground);
    // The starting marks are read from the preference variables once, here, so those must hold
    // their values before the menus are built.
    musicItem = optionsMenu->AddEntry("&Music...", kCommandMusic, MusicMode != 0);
    sfxItem = optionsMenu->AddEntry("&SFX", kCommandSfx, SoundEffectsOn != 0);
    autoGameOverItem =
        optionsMenu->AddEntry("&Auto Game Over", kCommandAutoGameOver, AutoGameOverOn != 0);
    viewMenu->AddEntry("&High Scores...", kCommandHighScores);
    helpMenu->AddEntry("&Rules...", kCommandRules);
    helpMenu->AddEntry("&About...", kCommandAbout);
}

GameMenus::~GameMenus() {
    rootPanel->Hide();
    // Each popup goes before the title it was built on, and the bar and root panel go last because
    // the others were built on them.
    const std::pair<PopupMenu*, MenuItem*> order[] = {{viewMenu, viewTitle},
                                                      {optionsMenu, optionsTitle},
                                                      {helpMenu, helpTitle},
                                                      {gameMenu, gameTitle}};
    for (const auto& [popup, title] : order) {
        popup->DeleteItems();
        delete popup;
        delete title;
    }
    delete menuBar;
    delete rootPanel;
}

// Rebuilds the whole popup because the second caption depends on the pause state; clearing first
// keeps repeated calls from piling up entries.
void GameMenus::SetGameEntries(bool paused) {
    gameMenu->DeleteItems();
    gameMenu->AddEntry("&Undo", kCommandUndo);
    gameMenu->AddEntry(paused ? "&Resume" : "&Pause", kCommandPause);
    gameMenu->AddEntry("&New Game", kCommandNewGame);
    gameMenu->AddEntry("&End Game", kCommandEndGame);
    gameMenu->AddEntry("&Main Menu", kCommandMainMenu);
    gameMenu->AddEntry("E&xit", kCommandExit);
}

// Appends without clearing, unlike SetGameEntries, so one call per menu set is enough.
void GameMenus::AddRuleEntries(const char* rulesViewCaption) {
    AddGameSettingsEntry();
    viewMenu->AddEntry(rulesViewCaption, kCommandRulesView);
}

void GameMenus::AddGameSettingsEntry() {
    optionsMenu->AddEntry("&Game Settings...", kCommandGameSettings);
}

void GameMenus::HandleInput(GraphicsManager& graphics) {
    rootPanel->HandleInput();
    if (rootPanel->NeedsPresent()) {
        graphics.Present(nullptr);
        rootPanel->ClearDirty();
    }
}

bool GameMenus::IsOpen() {
    return MenuBar::IsMenuOpen();
}

void GameMenus::DrawControls() {
    rootPanel->DrawControls();
}

// The callers use the result without a null test, so a new Check value needs its own case here.
MenuItem* GameMenus::ItemFor(Check entry) const {
    switch (entry) {
    case Check::Music:
        return musicItem;
    case Check::Sfx:
        return sfxItem;
    case Check::AutoGameOver:
        return autoGameOverItem;
    }
    return nullptr;
}

// GameBase::ToggleOption derives the new setting from this mark, so mark and setting must agree.
bool GameMenus::IsChecked(Check entry) const {
    return ItemFor(entry)->IsChecked() != 0;
}

void GameMenus::SetChecked(Check entry, bool checked) {
    ItemFor(entry)->SetChecked(checked ? 1 : 0);
}

void GameMenus::SaveScreen() {
    rootPanel->SaveArea(0, 0, GameBase::kScreenWidth - 1, GameBase::kScreenHeight - 1);
}

// Needs an earlier SaveScreen and leaves presenting to the caller, as ShowWinLose does.
void GameMenus::RestoreScreen() {
    rootPanel->RestoreArea(0, 0, GameBase::kScreenWidth - 1, GameBase::kScreenHeight - 1);
}
