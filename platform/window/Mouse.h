#pragma once
// Pointer capture, confinement and cursor pictures of the program's window.

#include "platform/window/Message.h"
#include "platform/window/WindowRect.h"

#include <cstdint>
#include <string_view>

// Mouse messages go to the capturing window even when the pointer leaves it. Answers the window
// that had the capture before.
WindowHandle SetCapture(WindowHandle window);
bool ReleaseCapture();
WindowHandle GetCapture();

// Confines the pointer to `area` (800x600 coordinates, right and bottom exclusive); null frees
// it. Positions reported in mouse messages always lie inside the confinement.
bool ClipCursor(const WindowRect* area);
// The confinement in force; false (and `area` untouched) when the pointer is free.
bool GetClipCursor(WindowRect* area);

// A cursor picture; 0 is none.
using CursorHandle = uint32_t;

enum class SystemCursor { Arrow, Wait };

CursorHandle LoadSystemCursor(SystemCursor kind);
// Loads a ".cur" file with its hot spot; 0 when it cannot be read.
CursorHandle LoadCursorFile(std::string_view file);
// Shows the cursor over the window; answers the one shown before.
CursorHandle SetCursor(CursorHandle cursor);
CursorHandle GetCursor();
