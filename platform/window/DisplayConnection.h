#pragma once
// The connection to the display server under SDL's window, so that the input pump can wait on
// it itself. SDL's own wait reads the connection again and again on every wake-up (each of its
// event calls looks at the socket once more); here a wake-up costs one look, and SDL's queue is
// filled once after it. The socket is watched through an epoll set made when the window is
// attached, so a wait does not put the thread on the socket's wait queue and take it off again
// every time, as poll does. Without an X11 window (another video driver) SDL's own calls serve.

struct SDL_Window;
struct _XDisplay;

#include <cstdint>

class DisplayConnection {
public:
    DisplayConnection() = default;
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // Follows the window's display (null: none).
    void Attach(SDL_Window* window);
    bool Attached() const { return display != nullptr; }

    // True when input may be waiting: events the connection has already read (a screen copy's
    // round trip reads whatever came with the reply), or bytes on the socket.
    bool InputWaiting() const;
    // Sends what is buffered (unless `flushFirst` is false), then blocks until the connection
    // has data, a signal arrives or `milliseconds` have passed; false when the time ran out and
    // nothing came. Xlib's flush also reads the connection, twice, even with nothing to send.
    bool WaitForInput(uint32_t milliseconds, bool flushFirst) const;

private:
    void CloseWatch();

    SDL_Window* window = nullptr;
    _XDisplay* display = nullptr;
    int socket = -1;
    // The epoll set holding the socket; -1 when it could not be made (poll serves then).
    int watch = -1;
};
