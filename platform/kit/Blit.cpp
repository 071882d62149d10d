#include "platform/kit/Blit.h"

#include <algorithm>
#include <cstring>

namespace {

// Eight pixels at a time in the compiler's portable vector type (two SSE2 registers, or one AVX2
// register in the clone for processors that have it): a lane equal to the key keeps the target
// pixel, every other lane takes the source pixel.
using PixelLanes = Pixel __attribute__((vector_size(32)));
constexpr int kLanes = static_cast<int>(sizeof(PixelLanes) / sizeof(Pixel));

// The eight pixels of the target blended with those of the source.
inline void BlendLanes(const Pixel* from, const Pixel* to, const PixelLanes& keys,
                       PixelLanes& blended) {
    PixelLanes source;
    PixelLanes target;
    std::memcpy(&source, from, sizeof source);
    std::memcpy(&target, to, sizeof target);
    const PixelLanes keep = reinterpret_cast<PixelLanes>(source == keys);
    blended = (source & ~keep) | (target & keep);
}

inline void BlendInPlace(const Pixel* from, Pixel* to, const PixelLanes& keys) {
    PixelLanes blended;
    BlendLanes(from, to, keys, blended);
    std::memcpy(to, &blended, sizeof blended);
}

// A row's last eight pixels are one vector that may overlap the lanes before it. They are blended
// first, from the target as it was, and stored last: a blend depends only on the source and the
// original target, so overlapping lanes get the value they already have, and no load has to wait
// for a store it partly overlaps.
inline void BlitRowOneKey(const Pixel* from, Pixel* to, int width, Pixel key) {
    if (width < kLanes) {
        for (int x = 0; x < width; ++x) {
            if (from[x] != key) {
                to[x] = from[x];
            }
        }
        return;
    }
    const PixelLanes keys = PixelLanes{} + key;
    PixelLanes last;
    BlendLanes(from + width - kLanes, to + width - kLanes, keys, last);
    // The vectors that start before the last one (the final one of them may run into it), two a
    // step to keep both load units busy.
    int x = 0;
    for (; x + kLanes < width - kLanes; x += 2 * kLanes) {
        BlendInPlace(from + x, to + x, keys);
        BlendInPlace(from + x + kLanes, to + x + kLanes, keys);
    }
    if (x < width - kLanes) {
        BlendInPlace(from + x, to + x, keys);
    }
    std::memcpy(to + width - kLanes, &last, sizeof last);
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
