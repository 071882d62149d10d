#pragma once
// A picture decoded from a file: width x height pixels, top row first.

#include "platform/kit/Pixel.h"

#include <vector>

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

// The largest picture side the kit accepts; larger claims in a header are refused before any
// memory is set aside for them.
constexpr int kMaxPictureSide = 4096;
