#include "platform/window/SdlMessageSource.h"

#include "platform/runtime/Runtime.h"
#include "platform/window/DisplayWindow.h"
#include "platform/window/InstanceLock.h"
#include "platform/window/MessageQueue.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <poll.h>
#include <thread>

namespace {

// A loop that looks for input without ever waiting (an animation watching for a click) still
// gets SDL's queue filled this often.
constexpr uint32_t LongestWithoutPump = MotionPacer::DefaultFrameTime;
constexpr int EventBatch = 64;

// Sleeps for the time given; a signal (a close request) ends the sleep early.
void SleepUnlessSignalled(uint64_t microseconds) {
    const timespec span{time_t(microseconds / 1'000'000), long(microseconds % 1'000'000) * 1000};
    ppoll(nullptr, 0, &span, nullptr);
}

// The pacer's clock: the steady clock that the sleep above counts with too, so that a sleep to
// a frame's end wakes at or after it.
uint64_t PacerNow() {
    using namespace std::chrono;
    return uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

void SdlMessageSource::FollowWindow(const MessageQueue& queue) {
    DisplayWindow& display = DisplayWindow::Current();
    if (translatorWindow != queue.MainWindow()) {
        translatorWindow = queue.MainWindow();
        translator = SdlEventTranslator(translatorWindow);
    }
    if (display.Sdl() != nullptr) {
        connection.Attach(display.Sdl());
        SDL_DisplayMode mode{};
        const int index = SDL_GetWindowDisplayIndex(display.Sdl());
        if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0) {
            pacer.SetRefreshRate(mode.refresh_rate);
        }
    }
}

bool SdlMessageSource::PumpDue(uint32_t now) const {
    switch (sincePump) {
    case SincePump::InputMayHaveCome:
        return true;
    case SincePump::QuietWait:
        // A wait that ran out with nothing on the connection leaves nothing to fill in.
        return !connection.Attached();
    case SincePump::Nothing:
    default:
        return now - lastPump >= LongestWithoutPump || !connection.Attached();
    }
}

void SdlMessageSource::Pump(MessageQueue& queue, bool) {
    DisplayWindow& display = DisplayWindow::Current();
    if (InstanceLock::TakeRaiseRequest()) {
        display.Raise();
    }
    display.Refresh();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (translatorWindow != queue.MainWindow() || display.Sdl() == nullptr ||
        !connection.Attached()) {
        FollowWindow(queue);
    }
    const uint32_t now = TickCount();
    if (PumpDue(now)) {
        SDL_PumpEvents();
        sincePump = SincePump::Nothing;
        lastPump = now;
    }
    TakeEvents(queue, PacerNow());
}

// Takes everything SDL has queued without filling its queue again.
void SdlMessageSource::TakeEvents(MessageQueue& queue, uint64_t now) {
    std::array<SDL_Event, EventBatch> events;
    std::vector<Message> ready;
    int count = 0;
    do {
        count =
            SDL_PeepEvents(events.data(), EventBatch, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (int i = 0; i < count; ++i) {
            for (const Message& message : translator.Translate(events[std::size_t(i)])) {
                if (message.window != NoWindow) {
                    pacer.Offer(message, now, ready);
                }
            }
        }
    } while (count == EventBatch);
    if (std::optional<Message> due = pacer.TakeDue(now)) {
        ready.push_back(*due);
    }
    for (const Message& message : ready) {
        queue.Post(message);
    }
}

void SdlMessageSource::Wait(uint32_t milliseconds) {
    DisplayWindow::Current().Refresh();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    const SincePump before = sincePump;
    sincePump = SincePump::InputMayHaveCome;
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) {
        return;
    }
    const uint64_t now = PacerNow();
    if (const std::optional<uint64_t> sleep = pacer.SleepInFrame(now, milliseconds)) {
        // Within the frame of a move the pointer is moving: what it sends meanwhile (and any
        // other input) is taken at the frame's end, once, rather than waking the thread for
        // every event.
        SleepUnlessSignalled(*sleep);
        return;
    }
    if (pacer.TimeToDue(now)) {
        return; // due now
    }
    // After a wait that ran out quietly SDL's queue was not filled again, so nothing answered
    // the connection since; a timer's drawing meanwhile went out with its screen copy, which
    // SDL syncs. Only then the flush, with its reads of the connection, is left out.
    const bool flushFirst = before != SincePump::QuietWait;
    if (!connection.WaitForInput(milliseconds, flushFirst) &&
        before != SincePump::InputMayHaveCome) {
        sincePump = SincePump::QuietWait;
    }
}
