#include "platform/kit/Blit.h"

#include <algorithm>
#include <cstring>

namespace {

// Four pixels at a time in the compiler's portable vector type: a lane equal to the key keeps
// the target pixel, every other lane takes the source pixel.
using PixelLanes = Pixel __attribute__((vector_size(16)));
constexpr int kLanes = static_cast<int>(sizeof(PixelLanes) / sizeof(Pixel));

PixelLanes Blend(const Pixel* from, const Pixel* to, PixelLanes keys) {
    PixelLanes source;
    PixelLanes target;
    std::memcpy(&source, from, sizeof source);
    std::memcpy(&target, to, sizeof target);
    const PixelLanes keep = reinterpret_cast<PixelLanes>(source == keys);
    return (source & ~keep) | (target & keep);
}

void BlitRowOneKey(const Pixel* from, Pixel* to, int width, Pixel key) {
    const PixelLanes keys = PixelLanes{} + key;
    int x = 0;
    // Two vectors a step keep both load units busy.
    for (; x + 2 * kLanes <= width; x += 2 * kLanes) {
        const PixelLanes first = Blend(from + x, to + x, keys);
        const PixelLanes second = Blend(from + x + kLanes, to + x + kLanes, keys);
        std::memcpy(to + x, &first, sizeof first);
        std::memcpy(to + x + kLanes, &second, sizeof second);
    }
    for (; x + kLanes <= width; x += kLanes) {
        const PixelLanes blended = Blend(from + x, to + x, keys);
        std::memcpy(to + x, &blended, sizeof blended);
    }
    for (; x < width; ++x) {
        if (from[x] != key) {
            to[x] = from[x];
        }
    }
}

// One key is the common case: the two magenta palette entries share a colour.
void BlitOneKey(PixelSpan source, MutablePixelSpan target, int width, int height, Pixel key) {
    for (int row = 0; row < height; ++row) {
        BlitRowOneKey(source.pixels + static_cast<std::ptrdiff_t>(row) * source.pitch,
                      target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch, width, key);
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
