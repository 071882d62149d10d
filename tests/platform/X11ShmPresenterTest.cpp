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
constexpr Pixel Key = 0xFF00FF;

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

    // The window's pixels, row by row, read back from the server.
    std::vector<Pixel> WindowPixels() {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(connection,
                                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, xWindow, 0, 0,
                                              std::uint16_t(width), std::uint16_t(height), ~0u),
                                nullptr);
        std::vector<Pixel> pixels(std::size_t(width) * std::size_t(height));
        if (image == nullptr ||
            std::size_t(xcb_get_image_data_length(image)) != pixels.size() * sizeof(Pixel)) {
            ADD_FAILURE() << "no image of the whole window";
        } else {
            std::memcpy(pixels.data(), xcb_get_image_data(image), pixels.size() * sizeof(Pixel));
        }
        std::free(image);
        for (Pixel& pixel : pixels) {
            pixel &= 0xFFFFFF;
        }
        return pixels;
    }

    // Floats a 40x30 red card, its top-left pixel of the colour key, at (x, y) of the screen.
    bool FloatCard(int x, int y) {
        card.assign(40 * 30, Red);
        card[0] = Key;
        const Pixel keys[] = {Key};
        return presenter->Float(ScreenCopy{card.data(), 40, 30, 0, 0, x, y, 40, 30}, keys);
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
    std::vector<Pixel> card;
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

// A floating card moves over the scaled screen, stays over copies presented under it and over a
// resize, and once taken off leaves the window exactly as the screen scaled alone shows it.
TEST_F(X11ShmPresenterTest, AFloatingCardMovesOverTheScreenAndLeavesNoTrace) {
    SDL_ShowWindow(window);
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            screen[std::size_t(y) * ScreenWidth + std::size_t(x)] =
                MakePixel(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
        }
    }
    Show(0, 0, ScreenWidth, ScreenHeight);
    const std::vector<Pixel> plain = WindowPixels();

    ASSERT_TRUE(FloatCard(100, 100));
    // The card's middle, (120, 115) of the screen, at 1.28 times.
    EXPECT_EQ(WindowPixel(153, 147), Red);
    EXPECT_EQ(WindowPixel(128, 128), plain[128 * 1024 + 128]) << "the key's pixel was drawn";
    presenter->MoveFloating(104, 103);
    presenter->MoveFloating(300, 200);
    EXPECT_EQ(WindowPixel(153, 147), plain[147 * 1024 + 153]) << "the old place kept the card";
    EXPECT_EQ(WindowPixel(410, 275), Red);

    // Copies presented under the card and beside it: the card stays over them.
    Fill(280, 180, 400, 260, Blue);
    Show(280, 180, 400, 260);
    EXPECT_EQ(WindowPixel(410, 275), Red) << "a copy under the card covered it";
    EXPECT_EQ(WindowPixel(486, 310), Blue);
    presenter->MoveFloating(330, 215);
    EXPECT_EQ(WindowPixel(410, 275), Blue) << "what the copy drew under the card was lost";
    presenter->EndFloating();
    const std::vector<Pixel> ended = WindowPixels();
    Show(0, 0, ScreenWidth, ScreenHeight);
    EXPECT_TRUE(ended == WindowPixels()) << "the card left a trace";

    // A resize while the card floats scales it anew at its place on the screen.
    ASSERT_TRUE(FloatCard(500, 400));
    Resize(512, 384);
    // As the program paints the whole frame after a resize.
    Show(0, 0, ScreenWidth, ScreenHeight);
    // (520, 415) of the screen at 0.64 times.
    EXPECT_EQ(WindowPixel(333, 266), Red);
    presenter->MoveFloating(100, 100);
    EXPECT_EQ(WindowPixel(77, 74), Red);
    presenter->EndFloating();
    const std::vector<Pixel> resized = WindowPixels();
    Show(0, 0, ScreenWidth, ScreenHeight);
    EXPECT_TRUE(resized == WindowPixels()) << "the card left a trace after the resize";
}
