// The shared-memory presenter on a private virtual X display: what reaches the window is the
// screen scaled into its letterbox, a copy changes only its own rectangle, and a resize keeps
// the picture.
#include "platform/window/X11ShmPresenter.h"
#include "tests/support/XvfbDisplay.h"

// Before the X11 headers, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <xcb/xcb.h>

// The system's D-Bus library, which SDL's X11 start-up connects through, keeps its read buffers
// until the process ends; SDL 2.26 offers no call that shuts it down.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
constexpr Pixel Black = 0x000000;
constexpr Pixel White = 0xFFFFFF;
constexpr Pixel Red = 0xFF0000;
constexpr Pixel Blue = 0x0000FF;

class X11ShmPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(xvfb.Running()) << "Xvfb did not start";
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        savedDriver = driver != nullptr ? driver : "";
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        // As the program does: the window's pixels are its own, not a texture of a renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("presenter test", 0, 0, 1024, 768, SDL_WINDOW_BORDERLESS);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer, ScreenWidth, ScreenHeight);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_EQ(SDL_GetWindowWMInfo(window, &info), SDL_TRUE);
        connection = XGetXCBConnection(info.info.x11.display);
        xWindow = static_cast<xcb_window_t>(info.info.x11.window);
        presenter = X11ShmPresenter::Create(window, renderer, ScreenWidth, ScreenHeight);
        ASSERT_NE(presenter, nullptr) << "a local Xvfb shares memory: the presenter must start";
    }

    void TearDown() override {
        presenter.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ::setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
    }

    void Fill(int left, int top, int right, int bottom, Pixel colour) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                screen[std::size_t(y) * ScreenWidth + std::size_t(x)] = colour;
            }
        }
    }

    void Show(int left, int top, int right, int bottom) {
        presenter->Present(ScreenCopy{screen.data(), ScreenWidth, ScreenHeight, left, top, left,
                                      top, right - left, bottom - top});
    }

    // The window's pixel, read back from the server (after everything sent before).
    Pixel WindowPixel(int x, int y) {
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(connection,
                                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, xWindow,
                                              std::int16_t(x), std::int16_t(y), 1, 1, ~0u),
                                nullptr);
        if (image == nullptr) {
            ADD_FAILURE() << "no image of the window at " << x << "," << y;
            return 0xDEADBEEF;
        }
        Pixel pixel = 0;
        std::memcpy(&pixel, xcb_get_image_data(image), sizeof(pixel));
        std::free(image);
        return pixel & 0xFFFFFF;
    }

    void Resize(int width, int height) {
        SDL_SetWindowSize(window, width, height);
        // The new size is known once the server has confirmed it.
        for (int tries = 0; tries < 200; ++tries) {
            SDL_PumpEvents();
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            if (w == width && h == height) {
                return;
            }
            SDL_Delay(10);
        }
        FAIL() << "the window did not take the size " << width << "x" << height;
    }

    XvfbDisplay xvfb;
    std::string savedDriver;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    xcb_connection_t* connection = nullptr;
    xcb_window_t xWindow = 0;
    std::unique_ptr<X11ShmPresenter> presenter;
    std::vector<Pixel> screen = std::vector<Pixel>(std::size_t(ScreenWidth) * ScreenHeight, Black);
};

struct ExpectedPixel {
    int x;
    int y;
    Pixel colour;
};

} // namespace

TEST_F(X11ShmPresenterTest, ShowsTheScreenScaledAndEachCopyOnlyWhereItLies) {
    SDL_ShowWindow(window);
    Fill(100, 100, 200, 200, White);
    Show(0, 0, ScreenWidth, ScreenHeight);
    // 1024x768 shows the screen at 1.28 times its size.
    for (const ExpectedPixel& pixel : std::vector<ExpectedPixel>{{192, 192, White},
                                                                 {130, 130, White},
                                                                 {252, 252, White},
                                                                 {120, 192, Black},
                                                                 {192, 262, Black},
                                                                 {1000, 700, Black}}) {
        EXPECT_EQ(WindowPixel(pixel.x, pixel.y), pixel.colour) << pixel.x << "," << pixel.y;
    }

    // A copy shows only its rectangle: the buffer's other changes stay off the window.
    Fill(400, 300, 440, 340, Red);
    Fill(600, 100, 700, 200, Blue);
    Show(400, 300, 440, 340);
    EXPECT_EQ(WindowPixel(538, 410), Red);
    EXPECT_EQ(WindowPixel(832, 192), Black) << "a change that was not copied reached the window";
    EXPECT_EQ(WindowPixel(192, 192), White);

    // A rectangle of the buffer shown somewhere else on the screen.
    presenter->Present(
        ScreenCopy{screen.data(), ScreenWidth, ScreenHeight, 600, 100, 0, 400, 100, 100});
    EXPECT_EQ(WindowPixel(64, 576), Blue);
    EXPECT_EQ(WindowPixel(832, 192), Black);
}

TEST_F(X11ShmPresenterTest, AResizedWindowKeepsThePictureInItsLetterboxAndTakesNewCopies) {
    SDL_ShowWindow(window);
    Fill(0, 0, ScreenWidth, ScreenHeight, White);
    Show(0, 0, ScreenWidth, ScreenHeight);
    // Wider than the screen's shape: 384 rows high (0.64 times the screen), 512 columns wide in
    // the middle.
    Resize(1024, 384);
    presenter->Redraw();
    EXPECT_EQ(WindowPixel(100, 192), Black) << "left bar";
    EXPECT_EQ(WindowPixel(950, 192), Black) << "right bar";
    EXPECT_EQ(WindowPixel(512, 192), White) << "the old picture, scaled into the new place";

    Fill(0, 0, 100, 100, Red);
    Show(0, 0, 100, 100);
    EXPECT_EQ(WindowPixel(280, 30), Red);
    EXPECT_EQ(WindowPixel(200, 30), Black);
    EXPECT_EQ(WindowPixel(352, 96), White);
}
