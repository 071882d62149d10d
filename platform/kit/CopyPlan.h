#pragma once
// Clipping of a rectangle copy between two pixel areas: the one place where a copy is cut to both
// its source and its target, so the loops that follow can trust their arguments.

#include "platform/kit/PixelRect.h"

#include <optional>

struct CopyPlan {
    int sourceX = 0;
    int sourceY = 0;
    int targetX = 0;
    int targetY = 0;
    int width = 0;
    int height = 0;

    // `source` is the wanted rectangle of a source area sourceWidth x sourceHeight; its top-left
    // goes to (targetX, targetY) of a target area targetWidth x targetHeight. Nothing when no
    // pixel survives the clipping.
    static std::optional<CopyPlan> Clip(const PixelRect& source, std::int64_t targetX,
                                        std::int64_t targetY, int sourceWidth, int sourceHeight,
                                        int targetWidth, int targetHeight);
};
