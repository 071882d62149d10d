#include "platform/kit/Blit.h"

#include <algorithm>
#include <cstring>

namespace {

// One key is the common case (the two magenta palette entries share a colour). The select form
// writes every pixel back, which lets the compiler turn the row into vector blends.
void BlitOneKey(PixelSpan source, MutablePixelSpan target, int width, int height, Pixel key) {
    for (int row = 0; row < height; ++row) {
        const Pixel* from = source.pixels + static_cast<std::ptrdiff_t>(row) * source.pitch;
        Pixel* to = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch;
        for (int x = 0; x < width; ++x) {
            const Pixel p = from[x];
            to[x] = p == key ? to[x] : p;
        }
    }
}

void BlitManyKeys(PixelSpan source, MutablePixelSpan target, int width, int height,
                  std::span<const Pixel> keys) {
    for (int row = 0; row < height; ++row) {
        const Pixel* from = source.pixels + static_cast<std::ptrdiff_t>(row) * source.pitch;
        Pixel* to = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch;
        for (int x = 0; x < width; ++x) {
            if (std::find(keys.begin(), keys.end(), from[x]) == keys.end()) {
                to[x] = from[x];
            }
        }
    }
}

} // namespace

void BlitOpaque(PixelSpan source, MutablePixelSpan target, int width, int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(Pixel);
    if (source.pitch == width && target.pitch == width) {
        std::memcpy(target.pixels, source.pixels, rowBytes * static_cast<std::size_t>(height));
        return;
    }
    for (int row = 0; row < height; ++row) {
        std::memcpy(target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch,
                    source.pixels + static_cast<std::ptrdiff_t>(row) * source.pitch, rowBytes);
    }
}

void BlitKeyed(PixelSpan source, MutablePixelSpan target, int width, int height,
               std::span<const Pixel> keys) {
    if (keys.empty()) {
        BlitOpaque(source, target, width, height);
    } else if (keys.size() == 1) {
        BlitOneKey(source, target, width, height, keys[0]);
    } else {
        BlitManyKeys(source, target, width, height, keys);
    }
}

void BlitReference(PixelSpan source, MutablePixelSpan target, int width, int height,
                   std::span<const Pixel> keys) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel p = source.pixels[y * source.pitch + x];
            bool isKey = false;
            for (Pixel key : keys) {
                isKey = isKey || p == key;
            }
            if (!isKey) {
                target.pixels[y * target.pitch + x] = p;
            }
        }
    }
}
