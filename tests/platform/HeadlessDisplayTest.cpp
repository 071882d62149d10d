/*
 * Drives the window layer and the graphics kit together on a HeadlessPlatform, so a kit buffer's
 * pixels can be pasted and then read back from the platform's screen. Both window tests construct
 * the platform before they call CreateWindow. The start-up test then sets the video mode, hands
 * the window to the kit and starts graphics before it allocates, selects, fills and pastes a
 * buffer. The last test needs no window, since it replaces the display mode list directly.
 */
#include "platform/kit/Kit.h"
#include "platform/window/Display.h"
#include "platform/window/DisplayModes.h"
#include "platform/window/DisplayWindow.h"
#include "platform/window/HeadlessPlatform.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Mouse.h"

#include <gtest/gtest.h>

namespace {

LParam PlainProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

TEST(HeadlessDisplayTest, TheStartUpSequenceConnectsTheKitToTheScreen) {
    HeadlessPlatform platform;
    WindowHandle window = CreateWindow(PlainProc, "Varnel Solitaire");
    ASSERT_EQ(SetVideoMode(800, 600, 32, 0), 0);
    // A second mode request is refused while 800 x 600 is in force.
    EXPECT_EQ(SetVideoMode(640, 480, 32, 0), -1);
    SetGraphicsDC(window);
    StartGraphics();
    EXPECT_EQ(GetDisplayBitsPerPixel(), 32);
    EXPECT_EQ(InitMouse(), 1);

    // Showing the window activates it.
    Message message;
    // Both ends of the filter are WM_ACTIVATEAPP, so the peek passes over other queued messages.
    ASSERT_TRUE(PeekMessage(&message, NoWindow, WM_ACTIVATEAPP, WM_ACTIVATEAPP, PM_REMOVE));
    EXPECT_EQ(message.wParam, 1u);

    int buffer = AllocateBuffer(800, 600);
    ASSERT_GE(buffer, 0);
    SetActiveBuffer(buffer);
    FillActiveBuffer(MapRgb(10, 20, 30));
    // The lower-left corner goes to row 599 and the rectangle is 600 rows high, so its top row
    // lands on row 0.
    PasteToScreen(0, 799, 0, 599, 0, 599);
    EXPECT_EQ(platform.Screen().PixelAt(400, 300), MapRgb(10, 20, 30));

    ShowMouseCursor(0);
    EXPECT_FALSE(DisplayWindow::Current().CursorVisible());
    ShowMouseCursor(1);
    EXPECT_TRUE(DisplayWindow::Current().CursorVisible());

    StopGraphics();
    EXPECT_EQ(GetPresenter(), nullptr);
    FreeBuffer(buffer);
}

TEST(HeadlessDisplayTest, CaptureAndConfinementAreKeptAndReleased) {
    HeadlessPlatform platform;
    WindowHandle window = CreateWindow(PlainProc, "Varnel Solitaire");
    EXPECT_EQ(SetCapture(window), NoWindow);
    EXPECT_EQ(GetCapture(), window);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), NoWindow);

    // The rectangle reaches past both sides of the screen, so -50 is cut to 0 and 900 to 800.
    WindowRect area{-50, 10, 900, 20};
    ClipCursor(&area);
    WindowRect kept;
    ASSERT_TRUE(GetClipCursor(&kept));
    EXPECT_EQ(kept, (WindowRect{0, 10, 800, 20}));
    // The bottom edge is exclusive: with a bottom of 20, y = 500 is pulled back to 19.
    Point inside = DisplayWindow::Current().Confine(Point{5, 500});
    EXPECT_EQ(inside.x, 5);
    EXPECT_EQ(inside.y, 19);
    ClipCursor(nullptr);
    EXPECT_FALSE(GetClipCursor(&kept));
}

TEST(HeadlessDisplayTest, DisplayModesCanBeSuppliedByTests) {
    DisplayModeList modes{{{800, 600, 16}, {1024, 768, 32}}, {1024, 768, 32}};
    SetDisplayModesForTesting(modes);
    std::optional<DisplayModeList> listed = ListDisplayModes();
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->modes, modes.modes);
    // An empty optional is itself an override, which makes the listing fail.
    SetDisplayModesForTesting(std::nullopt);
    EXPECT_FALSE(ListDisplayModes());
    ClearDisplayModesForTesting();
}

} // namespace
