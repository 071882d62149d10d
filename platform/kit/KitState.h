#pragma once
// The graphics kit's state, shared by the source files that implement Kit.h.

#include "platform/kit/Kit.h"
#include "platform/kit/PixelRect.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <climits>
#include <memory>
#include <vector>

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    PixelRect Bounds() const { return PixelRect::OfSize(width, height); }
    Pixel* Row(std::int64_t y) { return pixels.data() + y * width; }
};

struct KitState {
    std::array<std::unique_ptr<PixelBuffer>, kMaxBuffers> buffers;
    int active = -1;

    Pixel colour = 0;
    int cursorX = 0;
    int cursorY = 0;
    ClipRect clip = {0, INT_MAX, 0, INT_MAX};
    int boxWidth = 1;
    int boxHeight = 1;
    int textHorizontal = -1;
    int textVertical = -1;

    std::bitset<kPaletteSize> transparentIndices;
    std::vector<Pixel> colourKeys; // the distinct colours of the flagged entries

    Presenter* presenter = nullptr;
    PixelRect floating; // the floating picture's place on the screen; empty while none floats
    void* jpegWorkBlock = nullptr;
    std::size_t jpegWorkSize = 0;

    // The buffer of a handle, null when it names none.
    PixelBuffer* Buffer(int handle) const;
    PixelBuffer* ActiveBuffer() const { return Buffer(active); }
    // Where primitives may draw in the active buffer: the clip rectangle within the buffer.
    PixelRect DrawableArea() const;
};

KitState& TheKit();

// A cursor position reached by a relative move can lie beyond the int range; the cursor stops at
// its edge.
inline int ClampCursorCoordinate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}
