#include "app/LogoScreen.h"

#include "platform/kit/Kit.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Display.h"
#include "platform/window/FrameClock.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageQueue.h"
#include "toolkit/PictureLoader.h"

#include <algorithm>

namespace {

bool IsInputMessage(uint32_t message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

} // namespace

void LogoScreen::WaitForDismissal() {
    while (TickCount() - shownAt < static_cast<uint32_t>(ShowSeconds * 1000)) {
        if (PollForDismissal()) {
            break;
        }
    }
    FrameClock::Current().Mark("logo dismissed");
}

void LogoScreen::Draw(int buffer) {
    shownAt = TickCount();
    SetActiveBuffer(buffer);
    PictureLoader::Current().ShowJpeg("artwork\\logo.jpg", 0);
    FrameClock::Current().Mark("logo drawn");
    ShowMouseCursor(0);
    PasteToScreen(0, 799, 0, 599, 0, 599);
    ShowMouseCursor(1);
}

bool LogoScreen::PollForDismissal() {
    Message message;
    if (!PeekMessage(&message, NoWindow, 0, 0, PM_REMOVE)) {
        // Input that has run out for good (a finished test script) ends the splash at once.
        const uint32_t shown = TickCount() - shownAt;
        const uint32_t left = static_cast<uint32_t>(ShowSeconds * 1000) -
                              std::min<uint32_t>(shown, ShowSeconds * 1000);
        return !MessageQueue::Current().IdleModal(left);
    }
    if (message.message == WM_LBUTTONDOWN || message.message == WM_KEYDOWN) {
        return true;
    }
    if (message.message == WM_QUIT) {
        PostQuitMessage(int(message.wParam));
        return true;
    }
    // Other input is dropped; activation, paint and the close command are handled as usual, so
    // the program knows it is active when the splash ends.
    if (!IsInputMessage(message.message)) {
        DispatchMessage(&message);
    }
    // A close request (the window manager's, or a SIGTERM) ends the splash at once.
    return MessageQueue::Current().DestroyPending(message.window) ||
           MessageQueue::Current().DestroyPending(MessageQueue::Current().MainWindow());
}
