#pragma once
// Uncompressed BMP pictures of 1, 4, 8 or 24 bits a pixel. Every header field is checked against
// the bytes at hand before SDL decodes the picture.

#include "platform/kit/DecodedImage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

struct BmpInfo {
    int width = 0;
    int height = 0; // rows, whichever way they are stored
    int bitsPerPixel = 0;
    bool topDown = false;        // the first row stored is the top one
    bool coreHeader = false;     // the 12-byte header, whose sizes are 16-bit fields
    std::size_t paletteEnd = 0;  // the headers and the palette are the bytes before it
    std::size_t pixelOffset = 0; // where the stored rows begin; it may lie inside the palette
    std::size_t stride = 0;      // bytes of a stored row
};

// The header's description of the picture when it is one the kit accepts, with its pixel rows
// wholly inside the data.
std::optional<BmpInfo> InspectBmp(std::span<const std::uint8_t> data);
std::optional<DecodedImage> DecodeBmp(std::span<const std::uint8_t> data);
// Rows first .. first + count - 1 of the picture, cut to its rows, as a picture of their own;
// only those rows are decoded, with the colours the whole picture gives them. Nothing when the
// picture is refused or no row is left.
std::optional<DecodedImage> DecodeBmpRows(std::span<const std::uint8_t> data, int first, int count);
