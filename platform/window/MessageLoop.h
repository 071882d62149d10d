#pragma once
// The window and message calls of the program, on the main thread's MessageQueue:
//
//   GetMessage / PeekMessage / PostMessage / SendMessage / DispatchMessage as the window
//   procedure and the modal loops use them, timers, painting and window destruction.
//
// Order in which messages are taken: posted and input messages first (in order), then the quit
// message, then a pending paint, then a due timer. Timers are coalesced (see TimerTable).

#include "platform/window/Message.h"
#include "platform/window/MessageQueue.h"

#include <string>

constexpr uint32_t PM_NOREMOVE = 0;
constexpr uint32_t PM_REMOVE = 1;

// Creates the window and sends it WM_CREATE. When the procedure answers -1 the window is
// destroyed again (it still gets WM_DESTROY) and NoWindow is returned.
WindowHandle CreateWindow(WindowProc procedure, const std::string& title);

// Destroys the window (WM_DESTROY, its timers go): at once between messages, or right after the
// outermost message handler returns when called from inside one.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);

// Blocks for the next message; answers 0 for WM_QUIT, 1 otherwise. `window`, `first` and `last`
// are accepted for the familiar call shape; GetMessage takes every message.
int GetMessage(Message* message, WindowHandle window, uint32_t first, uint32_t last);

// Never blocks: answers true with the first message for `window` (NoWindow: any) whose code lies
// in [first, last] (0, 0: any code), removed when flags is PM_REMOVE.
bool PeekMessage(Message* message, WindowHandle window, uint32_t first, uint32_t last,
                 uint32_t flags);

bool PostMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);
LParam SendMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);
LParam DispatchMessage(const Message* message);

// Key messages need no character messages here (the toolkit translates keys itself), so this
// only answers whether the message was a key message.
bool TranslateMessage(const Message* message);

void PostQuitMessage(int exitCode);

// The default handling: the system's close command (WM_SYSCOMMAND with SC_CLOSE) sends
// WM_CLOSE, WM_CLOSE destroys the window, a paint validates it; everything else answers 0.
LParam DefWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);

// Starts or restarts a timer of `window` with this id and period in milliseconds.
bool SetTimer(WindowHandle window, uintptr_t id, uint32_t milliseconds);
bool KillTimer(WindowHandle window, uintptr_t id);

// Asks for a WM_PAINT of the whole window; `erase` is accepted for the familiar call shape.
void InvalidateWindow(WindowHandle window, bool erase);
void ValidateWindow(WindowHandle window);

// For a loop that polls without waiting (dialogs, the logo) and found no message: gives up the
// processor for about a millisecond. Answers false when the input has run out for good (a test
// script ended): the loop must then end with its cancel result.
bool ModalLoopIdle();
