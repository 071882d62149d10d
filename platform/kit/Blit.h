#pragma once
// The inner loops of every rectangle copy. Callers have clipped the rectangle (CopyPlan) and made
// sure source and target do not overlap; these loops trust their arguments.

#include "platform/kit/Pixel.h"

#include <span>

struct PixelSpan {
    const Pixel* pixels = nullptr;
    int pitch = 0; // pixels from one row to the next
};

struct MutablePixelSpan {
    Pixel* pixels = nullptr;
    int pitch = 0;
};

// Copies width x height pixels row by row.
void BlitOpaque(PixelSpan source, MutablePixelSpan target, int width, int height);
// Copies width x height pixels, skipping those equal to one of the keys (none: every pixel).
void BlitKeyed(PixelSpan source, MutablePixelSpan target, int width, int height,
               std::span<const Pixel> keys);
// The obviously right per-pixel copy that the two above must match; tests compare against it.
void BlitReference(PixelSpan source, MutablePixelSpan target, int width, int height,
                   std::span<const Pixel> keys);
