#include "platform/kit/MemoryPresenter.h"

#include <algorithm>
#include <cstring>

MemoryPresenter::MemoryPresenter(int width, int height, bool canFloat)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), canFloat_(canFloat),
      screen_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

void MemoryPresenter::Present(const ScreenCopy& copy) {
    for (int row = 0; row < copy.height; ++row) {
        std::memcpy(screen_.data() + static_cast<std::size_t>(copy.y + row) * width_ + copy.x,
                    copy.SourceRow(row), static_cast<std::size_t>(copy.width) * sizeof(Pixel));
    }
    history_.push_back({copy.x, copy.y, copy.width, copy.height});
    floating_.Redrawn(PixelRect{copy.x, copy.y, copy.x + copy.width, copy.y + copy.height},
                      Surface());
}

bool MemoryPresenter::Float(const ScreenCopy& picture, std::span<const Pixel> keys) {
    if (!canFloat_) {
        return false;
    }
    Record(floating_.Show(FloatingPicture::Keyed(picture, keys), picture.x, picture.y, Surface()));
    return true;
}

void MemoryPresenter::MoveFloating(int x, int y) {
    Record(floating_.MoveTo(x, y, Surface()));
}

void MemoryPresenter::EndFloating() {
    Record(floating_.Hide(Surface()));
}

void MemoryPresenter::Record(const PixelRect& area) {
    if (!area.IsEmpty()) {
        history_.push_back({int(area.left), int(area.top), int(area.Width()), int(area.Height())});
    }
}

Pixel MemoryPresenter::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return screen_[static_cast<std::size_t>(y) * width_ + x];
}
