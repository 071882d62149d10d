#pragma once
// Toolkit set-up: the buffer every widget draws into, the main window the spin box sets its
// timer on, the fonts the widgets use and the table of widget colours. The main window sets it
// up before any widget exists and shuts it down after the graphics manager is gone.

#include <array>
#include <cstdint>

#include "platform/window/Message.h"

// Flags of InitToolkit.
inline constexpr int32_t ToolkitLoadFonts = 4;
inline constexpr int32_t ToolkitSaveUnderWindows = 8;
inline constexpr int32_t ToolkitChildWindowInput = 16;

extern int32_t DrawPage;           // the kit buffer every widget draws into
extern WindowHandle ToolkitWindow; // the main window (the spin box's repeat timer lives on it)
extern int32_t ToolkitReady;       // 1 between the first InitToolkit and ShutdownToolkit
extern int32_t ToolkitFont;        // the font of every control, title and message box; 0 none
extern int32_t ToolkitBoldFont;
extern int32_t MainFont;
extern int32_t ChildWindowInput; // windows pass input on to child windows
extern int32_t SaveUnderWindows; // windows save the screen under themselves (0: dialogs do)
extern int32_t ToolkitFlags;
extern std::array<uint32_t, 26> ToolkitColours;

// Sets DrawPage and ToolkitWindow on every call; the first call also loads the fonts (flag 4)
// and takes the other flags.
void InitToolkit(WindowHandle window, int32_t drawPage, int32_t flags);
void SaveToolkitPalettes();
void InitToolkitColours();
void LoadToolkitFont(const char* file);
void LoadToolkitBoldFont(const char* file);
void LoadMainFont(const char* file);
// Frees every loaded font and marks the toolkit as down: widgets destroyed afterwards no longer
// touch their parents.
void ShutdownToolkit();

// The theme's colours and art pages as the graphics manager holds them; neutral values while
// there is no graphics manager (headless tests of widget logic).
uint32_t ThemeDialogTextColour();
uint32_t ThemeDialogTitleColour();
uint32_t ThemeButtonTextColour();
uint32_t ThemeMenuTextColour();
uint32_t ThemeHighlightedMenuTextColour();
int32_t DialogArtPage();
int32_t MenuPanelPage();
int32_t UpDownArtPage();
int32_t MenuArtPage();
int32_t TitleButtonArtPage();
// The font of the rules views (loaded with the card art).
int32_t RulesViewFont();
// The application is active (input, painting and presenting are gated on it).
bool AppActiveNow();
// Presents the graphics manager's dirty list.
void PresentDirtyList();
// Plays "button.wav" when sound effects are on.
void PlayButtonSound();
// The five input steps, in their order.
void RunFiveInputSteps();
// The spin box's repeat timer on the main window.
void SetToolkitTimer(int32_t id, int32_t periodMs);
void KillToolkitTimer(int32_t id);
