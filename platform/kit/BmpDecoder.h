#pragma once
// Uncompressed BMP pictures of 1, 4, 8 or 24 bits a pixel. Every header field is checked against
// the bytes at hand before SDL decodes the picture.

#include "platform/kit/DecodedImage.h"

#include <cstdint>
#include <optional>
#include <span>

struct BmpInfo {
    int width = 0;
    int height = 0; // rows, whichever way they are stored
    int bitsPerPixel = 0;
};

// The header's description of the picture when it is one the kit accepts, with its pixel rows
// wholly inside the data.
std::optional<BmpInfo> InspectBmp(std::span<const std::uint8_t> data);
std::optional<DecodedImage> DecodeBmp(std::span<const std::uint8_t> data);
