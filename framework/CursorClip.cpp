/*
 * Limits the mouse pointer to a rectangle through ClipCursor, or frees it.
 */
#include "framework/CursorClip.h"

#include "platform/window/Mouse.h"

void CursorClip::Confine(int left, int top, int right, int bottom) {
    const WindowRect area{left, top, right, bottom};
    ClipCursor(&area);
}

void CursorClip::Release() {
    ClipCursor(nullptr);
}
