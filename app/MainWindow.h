#pragma once
// The program's frame: WinMain keeps the program to one instance, creates the one 800x600
// window and runs the message loop; MainWindowProc does everything else: the start-up inside
// the window's creation message, the routing of keyboard and mouse input to the current game or
// the title screen, the score timer, painting, leaving a game with Esc or F12, and the shut-down
// inside the destruction message.

#include "platform/window/DisplayModes.h"
#include "platform/window/Message.h"
#include "platform/window/ProgramWindow.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

class GameBase;
class ImageButton;
class ScreenPanel;

// The game on the screen; empty on the title screen. Launching a game sets it, Esc, F12 and
// "&Main Menu" clear it.
extern std::unique_ptr<GameBase> CurrentGame;

// The title screen's full-screen panel and its two buttons, from start-up to shut-down.
extern std::unique_ptr<ScreenPanel> TitlePanel;
extern std::unique_ptr<ImageButton> PlayerButton;
extern std::unique_ptr<ImageButton> ExitButton;

// The window's title, and the class name a running copy is known by.
constexpr const char* MainWindowTitle = "Varnel Solitaire";
constexpr const char* MainWindowClassName = "KELDRAN";

// The whole program: one instance, the window, the message loop. Answers the exit code.
int WinMain();

// Creates the window (its start-up runs inside) and asks for its first paint; false when the
// start-up failed or was cancelled.
bool CreateMainWindow();

LParam MainWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);

// The colour-depth probe: the deepest 800x600 mode up to 32 bits, except that a 24-bit mode,
// once found, is not replaced; the desktop's depth when the display lists no 800x600 mode;
// nothing when there is no display to open, which the program tells apart from one whose colours
// are too few.
std::optional<int> FindBestColorDepth();
int BestColorDepth(const DisplayModeList& modes);

// The title screen's input step; it never consumes the message.
bool TitleScreenInput();
