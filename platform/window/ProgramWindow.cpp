/*
 * Gives the program's shared window handle and activation flag their storage.
 */
#include "platform/window/ProgramWindow.h"

WindowHandle MainWindowHandle = NoWindow;
std::atomic<int32_t> AppActive{0};
