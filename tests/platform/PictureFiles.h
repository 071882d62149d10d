/*
 * Builds small image files in memory, so that a test can state what colour each pixel should have
 * and compare that with what a loader returns. The BMP and JPEG makers ask a callback for every
 * pixel by its x and y, counted from the top left, and return the encoded bytes, which WriteBytes
 * puts on disk. The Put helpers lay out the BMP headers in a buffer that is already full size.
 */
#pragma once
// Picture files written by tests: 24-bit BMP by hand, JPEG through SDL_image.

#include "platform/kit/Pixel.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using ColourAt = std::function<RgbColour(int x, int y)>;

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

using IndexAt = std::function<int(int x, int y)>;

// Stores the low byte first, as BMP requires, whatever the byte order of the machine. It
// overwrites in place, so b must already reach at + 1.
inline void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

inline void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// A bottom-up BMP with a 40-byte info header. 24 bits a pixel take their colours from colourAt;
// 1, 4 and 8 bits store indexAt into the palette (its unused entries black).
inline std::vector<std::uint8_t> MakeBmp(int width, int height, int bits, const ColourAt& colourAt,
                                         const std::vector<RgbColour>& palette = {},
                                         const IndexAt& indexAt = {}) {
    const int paletteEntries = bits <= 8 ? 1 << bits : 0;
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 * 4 = 16 bytes, of which 15 hold colours.
    const int stride = (width * bits + 31) / 32 * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and four bytes for each
    // palette entry, so they start at 1078 for 8 bits.
    const std::size_t offset = 54 + static_cast<std::size_t>(paletteEntries) * 4;
    std::vector<std::uint8_t> b(offset + static_cast<std::size_t>(stride * height), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(offset));
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<std::uint32_t>(bits));
    for (std::size_t i = 0; i < palette.size() && i < static_cast<std::size_t>(paletteEntries);
         ++i) {
        b[54 + i * 4] = static_cast<std::uint8_t>(palette[i].b);
        b[54 + i * 4 + 1] = static_cast<std::uint8_t>(palette[i].g);
        b[54 + i * 4 + 2] = static_cast<std::uint8_t>(palette[i].r);
    }
    for (int y = 0; y < height; ++y) {
        // The file's first row is the picture's bottom one, so y = 0 lands in the last stride.
        std::uint8_t* row = b.data() + offset + static_cast<std::size_t>((height - 1 - y) * stride);
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                const RgbColour c = colourAt(x, y);
                row[x * 3] = static_cast<std::uint8_t>(c.b);
                row[x * 3 + 1] = static_cast<std::uint8_t>(c.g);
                row[x * 3 + 2] = static_cast<std::uint8_t>(c.r);
            } else {
                const int bit = x * bits;
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0 in the same byte. The OR relies on the zeroed buffer and on an index that
                // fits in bits.
                row[bit / 8] |= static_cast<std::uint8_t>(indexAt(x, y) << (8 - bits - bit % 8));
            }
        }
    }
    return b;
}

inline std::vector<std::uint8_t> MakeBmp24(int width, int height, const ColourAt& colour) {
    return MakeBmp(width, height, 24, colour);
}

inline std::vector<std::uint8_t> MakeJpeg(int width, int height, const ColourAt& colour) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    EXPECT_NE(surface, nullptr);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const RgbColour c = colour(x, y);
            std::uint8_t* p = pixels + y * surface->pitch + x * 3;
            p[0] = static_cast<std::uint8_t>(c.r);
            p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.b);
        }
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width * height * 3 + 65536));
    // The stream writes straight into out, so out must not be reallocated before the encoder has
    // finished.
    SDL_RWops* stream = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The 0 leaves the stream open, because its position afterwards gives the length of the JPEG.
    EXPECT_EQ(IMG_SaveJPG_RW(surface, stream, 0, 95), 0) << SDL_GetError();
    out.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return out;
}

inline ColourAt Flat(RgbColour colour) {
    return [colour](int, int) { return colour; };
}

// JPEG keeps colours only approximately.
inline bool NearColour(Pixel p, RgbColour c, int tolerance = 8) {
    return std::abs(PixelRed(p) - c.r) <= tolerance && std::abs(PixelGreen(p) - c.g) <= tolerance &&
           std::abs(PixelBlue(p) - c.b) <= tolerance;
}
