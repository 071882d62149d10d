#include "framework/WinLoseScreen.h"

#include "platform/kit/Kit.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/MessageQueue.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/PictureLoader.h"

namespace {

// Idle passes last about a millisecond each; this bound ends the wait even when no clock moves.
constexpr int kMaxIdlePasses = WinLoseScreen::kShowSeconds * 1000;

} // namespace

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

void WinLoseScreen::Show() {
    DrawPicture();
    DiscardWaitingPresses();
    const int64_t start = ClockSeconds();
    for (int pass = 0; pass < kMaxIdlePasses; ++pass) {
        const int64_t elapsed = ClockSeconds() - start;
        if (elapsed >= kShowSeconds) {
            return;
        }
        if (TakePress() && elapsed >= kDeafSeconds) {
            return;
        }
        if (!MessageQueue::Current().IdleModal()) {
            return;
        }
    }
}
