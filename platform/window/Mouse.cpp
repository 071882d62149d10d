/*
 * Forwards pointer capture and confinement to the current display window and cursor pictures to
 * the current cursor table, keeping no state of its own.
 */
#include "platform/window/Mouse.h"

#include "platform/window/CursorTable.h"
#include "platform/window/DisplayWindow.h"

WindowHandle SetCapture(WindowHandle window) {
    return DisplayWindow::Current().SetCapture(window);
}

bool ReleaseCapture() {
    // Releasing is a capture by no window; the previous holder that the call answers is dropped.
    DisplayWindow::Current().SetCapture(NoWindow);
    // True even when no window had the capture.
    return true;
}

WindowHandle GetCapture() {
    return DisplayWindow::Current().Capture();
}

bool ClipCursor(const WindowRect* area) {
    DisplayWindow::Current().ClipCursor(area);
    return true;
}

bool GetClipCursor(WindowRect* area) {
    std::optional<WindowRect> clip = DisplayWindow::Current().CursorClip();
    if (!clip) {
        return false;
    }
    *area = *clip;
    return true;
}

CursorHandle LoadSystemCursor(SystemCursor kind) {
    return CursorTable::Current().System(kind);
}

CursorHandle LoadCursorFile(std::string_view file) {
    return CursorTable::Current().LoadFile(file);
}

CursorHandle SetCursor(CursorHandle cursor) {
    return CursorTable::Current().Show(cursor);
}

CursorHandle GetCursor() {
    return CursorTable::Current().Shown();
}
