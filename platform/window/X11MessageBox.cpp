/*
 * Draws a small dialog with Xlib on a display connection of its own and runs its event loop until
 * the user or a close request ends it. The text is measured once into a layout, which then gives
 * the window's size, the drawing and the hit test of the button. Two guards work around this by
 * scope: one replaces the X error handler, the other holds back the close signals except during
 * the wait. The connection is opened before both, so it closes after them.
 */
#include "platform/window/X11MessageBox.h"

#include "platform/runtime/LineBreaking.h"
#include "platform/window/CloseRequest.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <poll.h>
#include <vector>

namespace {

constexpr int kWidestLine = 480;
constexpr int kSideMargin = 24;
constexpr int kTopMargin = 20;
constexpr int kLineGap = 3;
constexpr int kButtonGap = 18;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kBottomMargin = 16;
constexpr const char* kButtonText = "OK";

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPointer = std::unique_ptr<Display, DisplayCloser>;

// The default handlers end the process on any protocol error: the box ignores them instead (a
// focus request the server refuses, for one) and puts the program's handler back afterwards.
class IgnoredXErrors {
public:
    // Xlib has one error handler for the whole process, so errors on other connections are ignored
    // too while this object lives.
    IgnoredXErrors() : previous(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
    ~IgnoredXErrors() { XSetErrorHandler(previous); }
    IgnoredXErrors(const IgnoredXErrors&) = delete;
    IgnoredXErrors& operator=(const IgnoredXErrors&) = delete;

private:
    XErrorHandler previous;
};

// The close signals reach the program only while the box waits for the server, so that one
// arriving between the look at the close request and the wait cannot be missed.
class CloseSignalsHeld {
public:
    CloseSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            sigaddset(&held, signal);
        }
        // Saves the mask from before the block, which serves twice: for the wait and for putting
        // the thread back as it was.
        pthread_sigmask(SIG_BLOCK, &held, &whileWaiting);
    }
    ~CloseSignalsHeld() { pthread_sigmask(SIG_SETMASK, &whileWaiting, nullptr); }
    CloseSignalsHeld(const CloseSignalsHeld&) = delete;
    CloseSignalsHeld& operator=(const CloseSignalsHeld&) = delete;

    // Blocks until the display's connection has data or a signal comes.
    void WaitFor(Display* display) const {
        pollfd readable{ConnectionNumber(display), POLLIN, 0};
        // ppoll swaps the mask in and starts waiting as one step, so a signal held back until now
        // ends the wait at once. There is no timeout.
        ppoll(&readable, 1, nullptr, &whileWaiting);
    }

private:
    sigset_t whileWaiting;
};

struct Layout {
    std::vector<std::string> lines;
    int lineHeight = 0;
    int width = 0;
    int height = 0;
    XRectangle button{};
};

// Counts bytes as characters, just as XDrawString draws them, so that measured and drawn widths
// agree.
int TextWidth(XFontStruct* font, const std::string& text) {
    return XTextWidth(font, text.data(), static_cast<int>(text.size()));
}

Layout LayOut(XFontStruct* font, const std::string& text) {
    Layout layout;
    layout.lines = BreakAtSpaces(text, kWidestLine,
                                 [font](const std::string& line) { return TextWidth(font, line); });
    layout.lineHeight = font->ascent + font->descent + kLineGap;
    // Starting from the button's width keeps the side margins around it when the text is short or
    // empty: the window is then 80 + 48 = 128 wide and the button starts at 24.
    int widest = kButtonWidth;
    for (const std::string& line : layout.lines) {
        widest = std::max(widest, TextWidth(font, line));
    }
    layout.width = widest + 2 * kSideMargin;
    // With two lines and a font of ascent 11 and descent 2, a line takes 16, the button starts at
    // 20 + 32 + 18 = 70 and the window is 70 + 26 + 16 = 112 high.
    const int buttonTop =
        kTopMargin + layout.lineHeight * static_cast<int>(layout.lines.size()) + kButtonGap;
    layout.button = {static_cast<short>((layout.width - kButtonWidth) / 2),
                     static_cast<short>(buttonTop), kButtonWidth, kButtonHeight};
    layout.height = buttonTop + kButtonHeight + kBottomMargin;
    return layout;
}

bool InButton(const Layout& layout, int x, int y) {
    const XRectangle& b = layout.button;
    return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
}

// A light grey where the colour map can give one, else white.
unsigned long Background(Display* display, int screen) {
    XColor grey{};
    grey.red = grey.green = grey.blue = 0xD8D8;
    if (XAllocColor(display, DefaultColormap(display, screen), &grey) != 0) {
        return grey.pixel;
    }
    return WhitePixel(display, screen);
}

void Draw(Display* display, Window window, GC gc, XFontStruct* font, const Layout& layout) {
    // XDrawString takes the baseline, not the top of the text, hence the ascent.
    int baseline = kTopMargin + font->ascent;
    for (const std::string& line : layout.lines) {
        const int left = (layout.width - TextWidth(font, line)) / 2;
        XDrawString(display, window, gc, left, baseline, line.data(),
                    static_cast<int>(line.size()));
        baseline += layout.lineHeight;
    }
    const XRectangle& b = layout.button;
    // X outlines cover one pixel more than the width and height given, so 1 is taken off to stay
    // inside the button. The second outline, one pixel further in, makes the border two pixels
    // thick.
    XDrawRectangle(display, window, gc, b.x, b.y, b.width - 1, b.height - 1);
    XDrawRectangle(display, window, gc, b.x + 1, b.y + 1, b.width - 3, b.height - 3);
    const std::string label = kButtonText;
    // Centres the glyphs' full height: in 26 pixels with ascent 11 and descent 2 the baseline
    // falls at 17, which leaves 6 pixels above and 7 below.
    XDrawString(display, window, gc, b.x + (b.width - TextWidth(font, label)) / 2,
                b.y + (b.height + font->ascent - font->descent) / 2, label.data(),
                static_cast<int>(label.size()));
}

// The title, the close-box protocol, a size that does not change and the kind of window a
// dialog is, for whatever window manager runs.
void DescribeWindow(Display* display, Window window, const std::string& title, const Layout& layout,
                    Atom closeBox) {
    XStoreName(display, window, title.c_str());
    // XStoreName sets the older title property, which is not read as UTF-8; window managers that
    // know _NET_WM_NAME take the UTF-8 title from there.
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    Atom protocols[] = {closeBox};
    // With this protocol set, the close box arrives as a client message that the loop can act on;
    // without it the window manager may simply cut the connection.
    XSetWMProtocols(display, window, protocols, 1);
    XSizeHints* hints = XAllocSizeHints();
    if (hints != nullptr) {
        hints->flags = PPosition | PMinSize | PMaxSize;
        hints->min_width = hints->max_width = layout.width;
        hints->min_height = hints->max_height = layout.height;
        XSetWMNormalHints(display, window, hints);
        XFree(hints);
    }
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    // Xlib takes items of format 32 as an array of longs whatever the size of a long, so the Atom
    // can be passed as it is.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
}

// True when the event ends the box.
bool Ends(Display* display, Window window, const XEvent& event, const Layout& layout, Atom closeBox,
          bool& buttonHeld) {
    switch (event.type) {
    case MapNotify:
        // Without a window manager nothing else gives the box the keyboard.
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        return false;
    case KeyPress: {
        XKeyEvent key = event.xkey;
        // Index 0 is the key without modifiers, so Shift or Caps Lock makes no difference.
        const KeySym symbol = XLookupKeysym(&key, 0);
        return symbol == XK_Return || symbol == XK_KP_Enter || symbol == XK_Escape ||
               symbol == XK_space;
    }
    case ButtonPress:
        // Each press sets this anew, so a click counts only when both the press and the release
        // fall on the button; dragging off it before letting go cancels.
        buttonHeld =
            event.xbutton.button == Button1 && InButton(layout, event.xbutton.x, event.xbutton.y);
        return false;
    case ButtonRelease:
        return buttonHeld && event.xbutton.button == Button1 &&
               InButton(layout, event.xbutton.x, event.xbutton.y);
    case ClientMessage:
        return static_cast<Atom>(event.xclient.data.l[0]) == closeBox;
    default:
        return false;
    }
}

} // namespace

// Failure is reported only before the window is made, for a missing display or font. After that
// the result is true, whichever way the box ended.
bool X11MessageBox::Show(const std::string& title, const std::string& text) {
    const DisplayPointer display(XOpenDisplay(nullptr));
    if (!display) {
        return false;
    }
    Display* d = display.get();
    const IgnoredXErrors ignored;
    XFontStruct* font = XLoadQueryFont(d, "fixed");
    if (font == nullptr) {
        return false;
    }
    const int screen = DefaultScreen(d);
    const Layout layout = LayOut(font, text);
    // A box larger than the screen starts at its top left corner, so the beginning of the text
    // stays visible.
    const int x = std::max(0, (DisplayWidth(d, screen) - layout.width) / 2);
    const int y = std::max(0, (DisplayHeight(d, screen) - layout.height) / 2);
    const Window window = XCreateSimpleWindow(
        d, RootWindow(d, screen), x, y, static_cast<unsigned>(layout.width),
        static_cast<unsigned>(layout.height), 1, BlackPixel(d, screen), Background(d, screen));
    const Atom closeBox = XInternAtom(d, "WM_DELETE_WINDOW", False);
    DescribeWindow(d, window, title, layout, closeBox);
    // Events are chosen before the window is mapped; otherwise the first MapNotify, which takes
    // the focus, and the first Expose, which draws the box, could be missed.
    XSelectInput(d, window,
                 ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                     StructureNotifyMask);
    XGCValues values{};
    values.foreground = BlackPixel(d, screen);
    values.font = font->fid;
    const GC gc = XCreateGC(d, window, GCForeground | GCFont, &values);
    XMapRaised(d, window);

    // Must come before the first look at the close request, or a signal between that look and the
    // wait would not end the wait.
    const CloseSignalsHeld signals;
    bool buttonHeld = false;
    bool ended = false;
    while (!ended && !CloseRequest::Requested()) {
        // XPending also sends the requests still buffered and finds events Xlib has already read.
        // Waiting without it could sleep on a connection whose data is already in the queue.
        if (XPending(d) == 0) {
            signals.WaitFor(d);
            continue;
        }
        XEvent event;
        XNextEvent(d, &event);
        // The count tells how many Expose events are still to follow; drawing on the last one
        // paints the whole box once.
        if (event.type == Expose && event.xexpose.count == 0) {
            Draw(d, window, gc, font, layout);
        }
        ended = Ends(d, window, event, layout, closeBox, buttonHeld);
    }
    XFreeGC(d, gc);
    XDestroyWindow(d, window);
    XFreeFont(d, font);
    // Waits until the server has handled everything, so that late errors still meet the ignoring
    // handler and not the one put back on return.
    XSync(d, False);
    return true;
}
