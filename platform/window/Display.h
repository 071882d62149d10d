#pragma once
// The graphics kit's display calls, on the program's DisplayWindow. They keep the start-up
// sequence's steps: SetVideoMode makes the window, StartGraphics shows it and makes it the kit's
// screen, StopGraphics takes it down.

#include "platform/window/Message.h"

// Makes the 800x600 screen at the given depth; 0 when it was made, -1 when the display cannot
// be opened. The last argument is accepted for the familiar call shape.
int SetVideoMode(int width, int height, int bitsPerPixel, int flags);

// The window whose screen the kit draws on.
void SetGraphicsDC(WindowHandle window);

// Shows the window and connects the kit's PasteToScreen to it.
void StartGraphics();
void StopGraphics();

// The pointer needs no set-up here; answers 1 (a mouse is present).
int InitMouse();

// 1 shows the pointer, 0 hides it.
void ShowMouseCursor(int visible);

// The depth the screen was set up with (0 before SetVideoMode).
int GetDisplayBitsPerPixel();
