#include "platform/window/DisplayConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

namespace {

// The events Xlib has read from the connection and not handed on yet: XEventsQueued's answer
// for QueuedAlready, which takes the display's lock only to read this count. Xlib is used on
// this thread alone, so the count is read without it.
int EventsReadAlready(Display* display) {
    return QLength(display);
}

} // namespace

DisplayConnection::~DisplayConnection() {
    CloseWatch();
}

void DisplayConnection::CloseWatch() {
    if (watch >= 0) {
        close(watch);
        watch = -1;
    }
}

void DisplayConnection::Attach(SDL_Window* target) {
    if (target == window) {
        return;
    }
    window = target;
    display = nullptr;
    socket = -1;
    CloseWatch();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (target == nullptr || SDL_GetWindowWMInfo(target, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) {
        return;
    }
    display = info.info.x11.display;
    socket = XConnectionNumber(display);
    watch = epoll_create1(EPOLL_CLOEXEC);
    epoll_event readable{};
    readable.events = EPOLLIN;
    readable.data.fd = socket;
    if (watch >= 0 && epoll_ctl(watch, EPOLL_CTL_ADD, socket, &readable) != 0) {
        CloseWatch();
    }
}

bool DisplayConnection::InputWaiting() const {
    if (display == nullptr) {
        return true;
    }
    if (EventsReadAlready(display) > 0) {
        return true;
    }
    pollfd readable{socket, POLLIN, 0};
    return poll(&readable, 1, 0) != 0;
}

bool DisplayConnection::WaitForInput(uint32_t milliseconds, bool flushFirst) const {
    if (display == nullptr) {
        return SDL_WaitEventTimeout(nullptr, int(milliseconds)) != 0;
    }
    if (flushFirst) {
        XFlush(display);
    }
    if (EventsReadAlready(display) > 0) {
        return true;
    }
    // A signal (the close request, a second copy's raise request) ends the wait early.
    if (watch >= 0) {
        epoll_event ready{};
        return epoll_wait(watch, &ready, 1, int(milliseconds)) != 0;
    }
    pollfd readable{socket, POLLIN, 0};
    return poll(&readable, 1, int(milliseconds)) != 0;
}
