/*
 * Passes the kit's display calls to the one DisplayWindow, keeping only the window whose title is
 * used and which is told of the activation: the one given to SetGraphicsDC, or else the queue's
 * main window.
 */
#include "platform/window/Display.h"

#include "platform/window/DisplayWindow.h"
#include "platform/window/MessageQueue.h"

namespace {

WindowHandle graphicsWindow = NoWindow;

WindowHandle TargetWindow() {
    return graphicsWindow != NoWindow ? graphicsWindow : MessageQueue::Current().MainWindow();
}

} // namespace

int SetVideoMode(int width, int height, int bitsPerPixel, int) {
    // Any other size is refused before the display or the stored depth is touched.
    if (width != DisplayWindow::Width || height != DisplayWindow::Height) {
        return -1;
    }
    const std::string& title = MessageQueue::Current().Title(TargetWindow());
    return DisplayWindow::Current().Open(title, bitsPerPixel) ? 0 : -1;
}

void SetGraphicsDC(WindowHandle window) {
    graphicsWindow = window;
}

void StartGraphics() {
    DisplayWindow::Current().Show(TargetWindow());
}

void StopGraphics() {
    DisplayWindow::Current().Close();
    graphicsWindow = NoWindow;
}

int InitMouse() {
    return 1;
}

void ShowMouseCursor(int visible) {
    DisplayWindow::Current().SetCursorVisible(visible != 0);
}

int GetDisplayBitsPerPixel() {
    return DisplayWindow::Current().BitsPerPixel();
}
