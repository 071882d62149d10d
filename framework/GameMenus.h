#pragma once
// A game's full-screen root panel with its menu bar and the Game, Options, View and Help popups.
// The game owns one; it is built with the game object and taken down in a fixed order, each popup
// with its entries before its title, then the bar, then the panel.

class GraphicsManager;
class MenuBar;
class MenuItem;
class PopupMenu;
class ScreenPanel;

class GameMenus {
public:
    // Builds the panel, the bar, the four titles and popups, and the fixed entries of the
    // Options, View and Help popups (check marks from the current settings). The Game popup is
    // left empty for the game to fill.
    explicit GameMenus(GraphicsManager& graphics);
    ~GameMenus();
    GameMenus(const GameMenus&) = delete;
    GameMenus& operator=(const GameMenus&) = delete;

    enum class Check { Music, Sfx, AutoGameOver };

    // The Game popup's six entries, "&Resume" in place of "&Pause" while paused; built afresh.
    void SetGameEntries(bool paused);
    // "&Game Settings..." at the end of the Options popup and the rules view's entry ("&Rules"
    // unless the game words it otherwise) at the end of the View popup, for the games with rule
    // options.
    void AddRuleEntries(const char* rulesViewCaption = "&Rules");
    // "&Game Settings..." alone, for a game that offers the entry without rule options.
    void AddGameSettingsEntry();
    // The toolkit's input step over the panel; presents the whole screen when the menus drew.
    void HandleInput(GraphicsManager& graphics);
    // A popup of the menu bar is open.
    static bool IsOpen();
    void DrawControls();
    bool IsChecked(Check entry) const;
    void SetChecked(Check entry, bool checked);
    // Keep and put back the whole screen under a full-screen picture.
    void SaveScreen();
    void RestoreScreen();

    MenuBar* Bar() const { return menuBar; }
    PopupMenu* GameMenu() const { return gameMenu; }
    PopupMenu* OptionsMenu() const { return optionsMenu; }
    PopupMenu* HelpMenu() const { return helpMenu; }

private:
    MenuItem* ItemFor(Check entry) const;

    // Owned; deleted by the destructor in the order the toolkit needs (entries unlink
    // themselves from their popup, popups from their title, titles from the bar).
    ScreenPanel* rootPanel = nullptr;
    MenuBar* menuBar = nullptr;
    MenuItem* gameTitle = nullptr;
    MenuItem* optionsTitle = nullptr;
    MenuItem* viewTitle = nullptr;
    MenuItem* helpTitle = nullptr;
    PopupMenu* gameMenu = nullptr;
    PopupMenu* optionsMenu = nullptr;
    PopupMenu* viewMenu = nullptr;
    PopupMenu* helpMenu = nullptr;
    // Entries belong to their popup.
    MenuItem* musicItem = nullptr;
    MenuItem* sfxItem = nullptr;
    MenuItem* autoGameOverItem = nullptr;
};
