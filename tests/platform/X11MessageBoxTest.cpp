// The X server's plain message box on a private virtual display of 8 bits a pixel, where SDL can
// draw nothing: it shows its text and ends on OK, Enter, Esc, the close box or a close request,
// and on nothing else.
#include "platform/window/X11MessageBox.h"
#include "platform/window/CloseRequest.h"
#include "tests/support/XvfbDisplay.h"

// Before the X11 headers, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <pthread.h>
#include <thread>

namespace {

constexpr const char* kTitle = "Box test";
constexpr const char* kText = "Varnel Solitaire requires 16-bit color or higher";
constexpr auto kPatience = std::chrono::seconds(10);

bool WaitUntil(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The box running on a thread of its own, seen through a second connection to the display.
class X11MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(xvfb.Running()) << "Xvfb did not start";
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        ASSERT_EQ(DefaultDepth(display, DefaultScreen(display)), 8);
        CloseRequest::Reset();
    }
    void TearDown() override {
        if (box.joinable()) {
            // A box still waiting is ended, so that a failing test never hangs.
            CloseRequest::Request();
            if (window != 0) {
                XClearArea(display, window, 0, 0, 0, 0, True);
                XFlush(display);
            }
            box.join();
        }
        CloseRequest::Reset();
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }

    void ShowBox() {
        box = std::thread([this] {
            shown = X11MessageBox::Show(kTitle, kText);
            ended = true;
        });
    }

    // The box's window once it is on the screen.
    void FindBox() {
        const bool found = WaitUntil([this] {
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
            for (unsigned i = 0; i < count && window == 0; ++i) {
                char* name = nullptr;
                XWindowAttributes attributes;
                if (XFetchName(display, children[i], &name) != 0 && name != nullptr &&
                    std::string(name) == kTitle &&
                    XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                    attributes.map_state == IsViewable) {
                    window = children[i];
                    width = attributes.width;
                    height = attributes.height;
                }
                XFree(name);
            }
            XFree(children);
            return window != 0;
        });
        ASSERT_TRUE(found) << "the box did not appear";
    }

    bool Ends() {
        return WaitUntil([this] { return ended.load(); });
    }

    void Send(long mask, XEvent event) {
        event.xany.window = window;
        event.xany.display = display;
        XSendEvent(display, window, True, mask, &event);
        XFlush(display);
    }
    void PressKey(KeySym symbol) {
        XEvent event{};
        event.xkey.type = KeyPress;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.keycode = XKeysymToKeycode(display, symbol);
        event.xkey.same_screen = True;
        Send(KeyPressMask, event);
    }
    void Click(int x, int y) {
        XEvent event{};
        event.xbutton.type = ButtonPress;
        event.xbutton.root = DefaultRootWindow(display);
        event.xbutton.button = Button1;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.same_screen = True;
        Send(ButtonPressMask, event);
        event.xbutton.type = ButtonRelease;
        Send(ButtonReleaseMask, event);
    }
    void CloseBox() {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        Send(NoEventMask, event);
    }
    // The OK button stands at the bottom of the box, in the middle.
    void ClickOk() { Click(width / 2, height - 29); }

    // Pixels of the window in black, the colour of the text and the button's frame.
    int BlackPixels() {
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0;
        }
        const unsigned long black = BlackPixel(display, DefaultScreen(display));
        int count = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                count += XGetPixel(image, x, y) == black ? 1 : 0;
            }
        }
        XDestroyImage(image);
        return count;
    }

    XvfbDisplay xvfb{8};
    Display* display = nullptr;
    std::thread box;
    std::atomic<bool> ended{false};
    bool shown = false;
    Window window = 0;
    int width = 0;
    int height = 0;
};

TEST_F(X11MessageBoxTest, ShowsItsTextOnAnEightBitDisplayAndEndsOnEachWayOut) {
    const struct {
        const char* name;
        std::function<void()> end;
    } ways[] = {
        {"Enter", [this] { PressKey(XK_Return); }},
        {"Esc", [this] { PressKey(XK_Escape); }},
        {"a click on OK", [this] { ClickOk(); }},
        {"the close box", [this] { CloseBox(); }},
        {"a close signal", [this] { pthread_kill(box.native_handle(), SIGTERM); }},
    };
    CloseRequest::InstallSignalHandlers();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        CloseRequest::Reset();
        ended = false;
        window = 0;
        ShowBox();
        FindBox();
        // The box waits until it is exposed and drawn; the letters are a few hundred pixels.
        EXPECT_TRUE(WaitUntil([this] { return BlackPixels() > 400; })) << BlackPixels();
        EXPECT_GT(width, 300) << "the line fits on the box";

        // Neither another key nor a click beside the button ends it.
        PressKey(XK_a);
        Click(4, 4);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(ended);

        way.end();
        EXPECT_TRUE(Ends());
        box.join();
        EXPECT_TRUE(shown);
    }
}

TEST(X11MessageBoxWithoutADisplayTest, SaysItCouldNotShow) {
    const char* before = std::getenv("DISPLAY");
    const std::string saved = before != nullptr ? before : "";
    ::setenv("DISPLAY", ":9999", 1); // no server listens there
    EXPECT_FALSE(X11MessageBox::Show(kTitle, kText));
    if (before != nullptr) {
        ::setenv("DISPLAY", saved.c_str(), 1);
    } else {
        ::unsetenv("DISPLAY");
    }
}

} // namespace
