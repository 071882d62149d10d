#pragma once
// What the fuzz targets share: the input as a file for loaders that take a file name, and a
// check that drawing stayed inside the area it was meant for.

#include "platform/kit/Kit.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Writes the input to this process's own scratch file (the same one on every call) and returns
// its name; empty when it cannot be written.
inline std::string WriteFuzzInput(const std::uint8_t* data, std::size_t size,
                                  const char* extension) {
    static const std::string path =
        "/tmp/vs-fuzz-" + std::to_string(getpid()) + "." + std::string(extension);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return {};
    }
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written ? path : std::string();
}

// A colour no picture, font escape or palette entry produces here: a pixel that still holds it
// after drawing was not touched.
constexpr Pixel kUntouched = MakePixel(1, 2, 3);

// Aborts when a pixel of the buffer outside the inclusive rectangle lost kUntouched.
inline void RequireDrawnOnlyInside(int handle, std::int64_t x1, std::int64_t x2, std::int64_t y1,
                                   std::int64_t y2) {
    const BufferView view = GetBufferView(handle);
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
            const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
            if (!inside && view.pixels[y * view.width + x] != kUntouched) {
                std::abort();
            }
        }
    }
}
