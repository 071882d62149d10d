#pragma once
// A half-open rectangle [left, right) x [top, bottom) in 64-bit coordinates, so that no caller's
// int arguments can overflow while clipping. The kit's public calls speak inclusive rectangles
// and lower-left placement; the two conversions below are the only places that translate them.

#include <algorithm>
#include <cstdint>

struct PixelRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    std::int64_t Width() const { return right > left ? right - left : 0; }
    std::int64_t Height() const { return bottom > top ? bottom - top : 0; }
    bool IsEmpty() const { return right <= left || bottom <= top; }

    // The inclusive rectangle (x1..x2, y1..y2); x1 > x2 or y1 > y2 gives an empty rectangle.
    static PixelRect FromInclusive(int x1, int x2, int y1, int y2) {
        return {x1, y1, std::int64_t{x2} + 1, std::int64_t{y2} + 1};
    }

    static PixelRect OfSize(std::int64_t width, std::int64_t height) {
        return {0, 0, width, height};
    }

    PixelRect Intersect(const PixelRect& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }

    // The bounding box of the two; an empty rectangle adds nothing to the other.
    PixelRect Union(const PixelRect& other) const {
        if (IsEmpty()) {
            return other;
        }
        if (other.IsEmpty()) {
            return *this;
        }
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    // Whether `inner` lies wholly within this rectangle; an empty one lies nowhere.
    bool Holds(const PixelRect& inner) const {
        return !inner.IsEmpty() && inner.left >= left && inner.top >= top && inner.right <= right &&
               inner.bottom <= bottom;
    }

    // The rectangle of the same size with its top-left at (x, y).
    PixelRect MovedTo(std::int64_t x, std::int64_t y) const {
        return {x, y, x + Width(), y + Height()};
    }

    PixelRect Offset(std::int64_t dx, std::int64_t dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
};

// Calls `part` with each of up to four rectangles that together cover `whole` outside `hole`.
template <typename Part>
void ForEachPartOutside(const PixelRect& whole, const PixelRect& hole, Part part) {
    const PixelRect inside = whole.Intersect(hole);
    if (inside.IsEmpty()) {
        if (!whole.IsEmpty()) {
            part(whole);
        }
        return;
    }
    const PixelRect pieces[] = {
        {whole.left, whole.top, whole.right, inside.top},
        {whole.left, inside.bottom, whole.right, whole.bottom},
        {whole.left, inside.top, inside.left, inside.bottom},
        {inside.right, inside.top, whole.right, inside.bottom},
    };
    for (const PixelRect& piece : pieces) {
        if (!piece.IsEmpty()) {
            part(piece);
        }
    }
}

// The top row of a rectangle `height` rows high whose lower-left corner lies on row newY.
inline std::int64_t TopFromLowerLeft(int newY, std::int64_t height) {
    return std::int64_t{newY} - height + 1;
}
