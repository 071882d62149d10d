#include "platform/kit/Blit.h"

#include <algorithm>
#include <cstring>

namespace {

// Eight pixels at a time in the compiler's portable vector type (two SSE2 registers, or one AVX2
// register in the clone for processors that have it): a lane equal to the key keeps the target
// pixel, every other lane takes the source pixel.
using PixelLanes = Pixel __attribute__((vector_size(32)));
constexpr int kLanes = static_cast<int>(sizeof(PixelLanes) / sizeof(Pixel));

inline void BlendLanes(const Pixel* from, Pixel* to, const PixelLanes& keys) {
    PixelLanes source;
    PixelLanes target;
    std::memcpy(&source, from, sizeof source);
    std::memcpy(&target, to, sizeof target);
    const PixelLanes keep = reinterpret_cast<PixelLanes>(source == keys);
    const PixelLanes blended = (source & ~keep) | (target & keep);
    std::memcpy(to, &blended, sizeof blended);
}

// Blending a pixel a second time gives the same pixel (a key keeps what the first pass left, any
// other colour is the source again), so the last lanes of a row may overlap lanes already done.
inline void BlitRowOneKey(const Pixel* from, Pixel* to, int width, Pixel key) {
    const PixelLanes keys = PixelLanes{} + key;
    if (width < kLanes) {
        for (int x = 0; x < width; ++x) {
            if (from[x] != key) {
                to[x] = from[x];
            }
        }
        return;
    }
    int x = 0;
    // Two vectors a step keep both load units busy.
    for (; x + 2 * kLanes <= width; x += 2 * kLanes) {
        BlendLanes(from + x, to + x, keys);
        BlendLanes(from + x + kLanes, to + x + kLanes, keys);
    }
    if (x + kLanes <= width) {
        BlendLanes(from + x, to + x, keys);
        x += kLanes;
    }
    if (x < width) {
        BlendLanes(from + width - kLanes, to + width - kLanes, keys);
    }
}

// One key is the common case: the two magenta palette entries share a colour.
__attribute__((target_clones("avx2", "default"))) void
BlitOneKey(PixelSpan source, MutablePixelSpan target, int width, int height, Pixel key) {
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
