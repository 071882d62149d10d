#pragma once
// Pixel values of the kit's buffers: 32-bit XRGB, 0x00RRGGBB, the top byte always zero so that
// colours compare exactly.

#include <cstdint>

using Pixel = std::uint32_t;

constexpr Pixel MakePixel(int r, int g, int b) {
    return (static_cast<Pixel>(r & 0xFF) << 16) | (static_cast<Pixel>(g & 0xFF) << 8) |
           static_cast<Pixel>(b & 0xFF);
}

constexpr int PixelRed(Pixel p) {
    return static_cast<int>((p >> 16) & 0xFF);
}
constexpr int PixelGreen(Pixel p) {
    return static_cast<int>((p >> 8) & 0xFF);
}
constexpr int PixelBlue(Pixel p) {
    return static_cast<int>(p & 0xFF);
}

// One colour of a palette, each channel 0..255.
struct RgbColour {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const RgbColour&) const = default;
};
