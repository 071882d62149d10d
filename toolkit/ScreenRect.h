#pragma once
// A screen rectangle (left, top, right, bottom) as the dirty list keeps it. Overlap and union
// treat right and bottom as exclusive edges, so a rectangle with left == right or top == bottom is
// empty; the copy to the screen, however, includes the right column and the bottom row.

#include <algorithm>
#include <cstdint>

struct ScreenRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const ScreenRect&) const = default;

    bool IsEmpty() const { return right <= left || bottom <= top; }

    // The common part; the all-zero rectangle when the two do not overlap.
    static ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
        const ScreenRect common{std::max(a.left, b.left), std::max(a.top, b.top),
                                std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
        return common.IsEmpty() ? ScreenRect{} : common;
    }

    // True when the two share at least one pixel of area; rectangles that only touch do not.
    static bool Overlap(const ScreenRect& a, const ScreenRect& b) {
        return !Intersection(a, b).IsEmpty();
    }

    // The bounding box; an empty rectangle adds nothing to the other.
    static ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
        if (a.IsEmpty()) {
            return b;
        }
        if (b.IsEmpty()) {
            return a;
        }
        return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
    }
};
