#include "platform/window/CloseRequest.h"

#include "platform/runtime/Signals.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>

namespace {

// Lock-free atomics, so the signal handler may write them.
std::atomic<bool> requested{false};
std::atomic<bool> notHandedOver{false};

// Looking at the window system's queue talks to the display server: a wait that asks often looks
// only this often, which still notices a close well within a second.
constexpr auto WindowLookInterval = std::chrono::milliseconds(20);
std::chrono::steady_clock::time_point lastWindowLook;

void OnCloseSignal(int) {
    CloseRequest::Request();
}

// The window manager's close reaches SDL as its quit event, which stays queued for the message
// pump to turn into the close command.
bool QuitEventWaiting() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - lastWindowLook < WindowLookInterval) {
        return false;
    }
    lastWindowLook = now;
    SDL_PumpEvents();
    SDL_Event event;
    return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

} // namespace

namespace CloseRequest {

void InstallSignalHandlers() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        CatchSignal(signal, OnCloseSignal);
    }
}

void Request() {
    requested.store(true);
    notHandedOver.store(true);
}

bool Requested() {
    return requested.load();
}

bool Poll() {
    if (!requested.load() && QuitEventWaiting()) {
        requested.store(true);
    }
    return requested.load();
}

bool TakeForQueue() {
    return notHandedOver.exchange(false);
}

void Reset() {
    requested.store(false);
    notHandedOver.store(false);
    lastWindowLook = {};
}

} // namespace CloseRequest
