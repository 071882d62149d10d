#pragma once
// A full-screen window that draws nothing itself: it carries the title screen's buttons and
// each game's menu bar.

#include "toolkit/Container.h"

class ScreenPanel : public Container {
public:
    ScreenPanel(int32_t x, int32_t y, int32_t width, int32_t height);

    void Draw() override {}

    // Keep and put back the screen under the win and lose pictures (x..x+w, y..y+h).
    void SaveArea(int32_t x, int32_t y, int32_t w, int32_t h);
    void RestoreArea(int32_t x, int32_t y, int32_t w, int32_t h);
};
