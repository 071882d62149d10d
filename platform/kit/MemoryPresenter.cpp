/*
 * Keeps in memory the pixels a screen would show, with a log of the rectangles that changed.
 * Presented rows go into screen_, while a floating picture stays out of it: its blend with what
 * lies under it sits in composed_, and PixelAt chooses between the two. The floating calls log
 * through Record, which clips to the screen.
 */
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
    // The new rows must already be in screen_, since the floating picture is given that surface
    // here.
    floating_.Redrawn(PixelRect{copy.x, copy.y, copy.x + copy.width, copy.y + copy.height},
                      Surface(), Composed());
}

bool MemoryPresenter::Float(const ScreenCopy& picture, std::span<const Pixel> keys) {
    if (!canFloat_) {
        return false;
    }
    // The old picture goes first, while composed_ still has its size.
    Record(floating_.Hide());
    FloatingPicture::Sprite sprite = FloatingPicture::Keyed(picture, keys);
    composed_.assign(sprite.colour.size(), 0);
    // Composed() would take its size from floating_, which is given the new sprite only by Show
    // below.
    const FloatSurface composed{composed_.data(), sprite.width, sprite.width, sprite.height};
    floating_.Show(std::move(sprite), picture.x, picture.y, Surface(), composed);
    Record(floating_.Place());
    return true;
}

void MemoryPresenter::MoveFloating(int x, int y) {
    Record(floating_.MoveTo(x, y, Surface(), Composed()).Union(floating_.Place()));
}

void MemoryPresenter::EndFloating() {
    Record(floating_.Hide());
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<Pixel>().swap(composed_);
}

void MemoryPresenter::Record(const PixelRect& area) {
    const PixelRect shown = area.Intersect(PixelRect::OfSize(width_, height_));
    if (!shown.IsEmpty()) {
        history_.push_back(
            {int(shown.left), int(shown.top), int(shown.Width()), int(shown.Height())});
    }
}

Pixel MemoryPresenter::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    const PixelRect place = floating_.Place();
    if (floating_.Shown() && place.Holds(PixelRect{x, y, x + 1, y + 1})) {
        // With the picture at (10, 20) and 5 wide, pixel (12, 21) is entry 1 * 5 + 2 = 7.
        return composed_[std::size_t(y - place.top) * std::size_t(floating_.Width()) +
                         std::size_t(x - place.left)];
    }
    return screen_[static_cast<std::size_t>(y) * width_ + x];
}
