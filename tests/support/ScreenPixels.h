#pragma once
// The 800x600 picture a memory presenter shows, and where two such pictures differ, for tests
// that compare screens.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kit/MemoryPresenter.h"

inline std::vector<Pixel> ScreenPixels(const MemoryPresenter& presenter) {
    std::vector<Pixel> pixels;
    pixels.reserve(800 * 600);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            pixels.push_back(presenter.PixelAt(x, y));
        }
    }
    return pixels;
}

// The bounding box of the pixels in which two screens differ, or "same", for failure messages.
inline std::string ScreenDifference(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
    int left = 800, top = 600, right = -1, bottom = -1;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (a[size_t(y * 800 + x)] != b[size_t(y * 800 + x)]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return "same";
    }
    return "differ in (" + std::to_string(left) + ", " + std::to_string(top) + ") .. (" +
           std::to_string(right) + ", " + std::to_string(bottom) + ")";
}
