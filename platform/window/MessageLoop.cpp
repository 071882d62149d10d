/*
 * Gives the program free functions for windows, messages and timers, all forwarded to the one
 * MessageQueue. The queue holds the state; this layer adds handle checks, the WM_CREATE handshake
 * and the default message handling.
 */
#include "platform/window/MessageLoop.h"

namespace {

MessageQueue& Queue() {
    return MessageQueue::Current();
}

} // namespace

WindowHandle CreateWindow(WindowProc procedure, const std::string& title) {
    WindowHandle window = Queue().CreateWindow(procedure, title);
    if (SendMessage(window, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(window);
        return NoWindow;
    }
    // The procedure may have asked for destruction during WM_CREATE; outside any other handler
    // that has been carried out by now, so the handle is checked again.
    return Queue().IsWindow(window) ? window : NoWindow;
}

bool DestroyWindow(WindowHandle window) {
    if (!Queue().IsWindow(window)) {
        return false;
    }
    Queue().DestroyWindow(window);
    return true;
}

bool IsWindow(WindowHandle window) {
    return Queue().IsWindow(window);
}

int GetMessage(Message* message, WindowHandle, uint32_t, uint32_t) {
    return Queue().Get(*message) ? 1 : 0;
}

bool PeekMessage(Message* message, WindowHandle window, uint32_t first, uint32_t last,
                 uint32_t flags) {
    return Queue().Peek(*message, window, first, last, (flags & PM_REMOVE) != 0);
}

bool PostMessage(WindowHandle window, uint32_t code, WParam wParam, LParam lParam) {
    if (!Queue().IsWindow(window)) {
        return false;
    }
    // The time stays 0 here, which makes the queue's Post stamp the current tick.
    Message message;
    message.window = window;
    message.message = code;
    message.wParam = wParam;
    message.lParam = lParam;
    Queue().Post(message);
    return true;
}

LParam SendMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
    return Queue().Send(window, message, wParam, lParam);
}

LParam DispatchMessage(const Message* message) {
    return Queue().Dispatch(*message);
}

bool TranslateMessage(const Message* message) {
    // The range runs from 0x0100 to 0x0109, so WM_CHAR and the WM_SYSKEY codes count as well.
    return message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST;
}

void PostQuitMessage(int exitCode) {
    Queue().PostQuit(exitCode);
}

LParam DefWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam) {
    switch (message) {
    case WM_SYSCOMMAND:
        // The low four bits are ignored, so 0xF063 is still taken as SC_CLOSE (0xF060).
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            SendMessage(window, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_CLOSE:
        // Called from a handler, this only marks the window; WM_DESTROY follows once the outermost
        // handler has returned.
        DestroyWindow(window);
        return 0;
    case WM_PAINT:
        ValidateWindow(window);
        return 0;
    default:
        return 0;
    }
}

bool SetTimer(WindowHandle window, uintptr_t id, uint32_t milliseconds) {
    return Queue().SetTimer(window, id, milliseconds);
}

bool KillTimer(WindowHandle window, uintptr_t id) {
    return Queue().KillTimer(window, id);
}

void InvalidateWindow(WindowHandle window, bool) {
    Queue().Invalidate(window);
}

void ValidateWindow(WindowHandle window) {
    Queue().Validate(window);
}

bool ModalLoopIdle() {
    return Queue().IdleModal();
}
