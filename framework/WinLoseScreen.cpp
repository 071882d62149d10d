#include "framework/WinLoseScreen.h"

#include "platform/kit/Kit.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/CloseRequest.h"
#include "platform/window/MessageQueue.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/PictureLoader.h"

WinLoseScreen::WinLoseScreen(GraphicsManager* graphicsManager, bool wonGame)
    : graphics(graphicsManager), won(wonGame) {}

void WinLoseScreen::DrawPicture() {
    if (graphics == nullptr) {
        return;
    }
    SetActiveBuffer(graphics->workingBuffer);
    const char* file = won ? "artwork\\winscreen.jpg" : "artwork\\losescreen.jpg";
    PictureLoader::Current().ShowJpeg(file, 0);
    graphics->Present(nullptr);
}

void WinLoseScreen::DiscardWaitingPresses() {
    Message message;
    MessageQueue& queue = MessageQueue::Current();
    while (queue.Peek(message, NoWindow, WM_LBUTTONDOWN, WM_LBUTTONDOWN, true)) {
    }
    while (queue.Peek(message, NoWindow, WM_KEYDOWN, WM_KEYDOWN, true)) {
    }
}

bool WinLoseScreen::TakePress() {
    Message message;
    MessageQueue& queue = MessageQueue::Current();
    return queue.Peek(message, NoWindow, WM_LBUTTONDOWN, WM_LBUTTONDOWN, true) ||
           queue.Peek(message, NoWindow, WM_KEYDOWN, WM_KEYDOWN, true);
}

// Only presses are taken: the score timer, paints and other input wait in the queue, so the wait
// blocks for input alone (a due timer must not end it) until the picture's time is up.
void WinLoseScreen::Show() {
    DrawPicture();
    DiscardWaitingPresses();
    MessageQueue& queue = MessageQueue::Current();
    const uint32_t shownAt = TickCount();
    for (;;) {
        const uint32_t shown = TickCount() - shownAt;
        if (shown >= kShowMilliseconds || CloseRequest::Poll() ||
            queue.DestroyPending(queue.MainWindow())) {
            return;
        }
        if (TakePress()) {
            if (shown >= kDeafMilliseconds) {
                return;
            }
            continue; // too early: the player may still have been playing
        }
        if (!queue.AwaitInput(kShowMilliseconds - shown)) {
            return;
        }
    }
}
