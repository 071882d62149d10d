#include "platform/kit/MemoryPresenter.h"

#include <algorithm>
#include <cstring>

MemoryPresenter::MemoryPresenter(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      screen_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

void MemoryPresenter::Present(const Pixel* source, int sourcePitch, int x, int y, int width,
                              int height) {
    for (int row = 0; row < height; ++row) {
        std::memcpy(screen_.data() + static_cast<std::size_t>(y + row) * width_ + x,
                    source + static_cast<std::ptrdiff_t>(row) * sourcePitch,
                    static_cast<std::size_t>(width) * sizeof(Pixel));
    }
    history_.push_back({x, y, width, height});
}

Pixel MemoryPresenter::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return screen_[static_cast<std::size_t>(y) * width_ + x];
}
