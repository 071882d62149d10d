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

// A bottom-up 24-bit BMP with a 40-byte info header.
inline std::vector<std::uint8_t> MakeBmp24(int width, int height, const ColourAt& colour) {
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> b(54 + static_cast<std::size_t>(stride * height), 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = b.data() + 54 + static_cast<std::size_t>((height - 1 - y) * stride);
        for (int x = 0; x < width; ++x) {
            const RgbColour c = colour(x, y);
            row[x * 3] = static_cast<std::uint8_t>(c.b);
            row[x * 3 + 1] = static_cast<std::uint8_t>(c.g);
            row[x * 3 + 2] = static_cast<std::uint8_t>(c.r);
        }
    }
    return b;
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
    SDL_RWops* stream = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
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
