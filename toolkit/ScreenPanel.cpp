/*
 * Passes a corner and a size on as left, right, top and bottom, the far edges being x + w and y +
 * h.
 */
#include "toolkit/ScreenPanel.h"

ScreenPanel::ScreenPanel(int32_t x, int32_t y, int32_t width, int32_t height)
    : Container(RootWidget, x, y, width, height, "", 0) {}

void ScreenPanel::SaveArea(int32_t x, int32_t y, int32_t w, int32_t h) {
    SaveRect(x, x + w, y, y + h);
}

void ScreenPanel::RestoreArea(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (saveMode_ == 0) {
        PutRect(x, x + w, y, y + h);
    }
}
