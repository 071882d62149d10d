#pragma once
// The program's one window and whether the system reports the program active. Every layer that
// posts to the window or gates its work on activation (sound, music, drawing) reads these; the
// main window sets them.

#include <atomic>
#include <cstdint>

#include "platform/window/Message.h"

// The program's window; NoWindow before it is created and after it is destroyed.
extern WindowHandle MainWindowHandle;
// The last activation state the system reported (nonzero: the program is the active one), 0 at
// start. It gates input, painting and music; the music thread reads it too.
extern std::atomic<int32_t> AppActive;
