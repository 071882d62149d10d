#include "platform/kit/SurfaceImage.h"

#include <SDL.h>

#include <cstring>
#include <memory>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

std::optional<DecodedImage> ImageFromSurface(SDL_Surface* raw) {
    SurfacePtr surface(raw);
    if (!surface || surface->w <= 0 || surface->h <= 0 || surface->w > kMaxPictureSide ||
        surface->h > kMaxPictureSide) {
        return std::nullopt;
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB888, 0));
    if (!converted || SDL_LockSurface(converted.get()) != 0) {
        return std::nullopt;
    }
    DecodedImage image;
    image.width = converted->w;
    image.height = converted->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    const auto* rows = static_cast<const std::uint8_t*>(converted->pixels);
    for (int y = 0; y < image.height; ++y) {
        Pixel* to = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        std::memcpy(to, rows + static_cast<std::size_t>(y) * converted->pitch,
                    static_cast<std::size_t>(image.width) * sizeof(Pixel));
        // The unused byte must be zero so that colour keys compare exactly.
        for (int x = 0; x < image.width; ++x) {
            to[x] &= 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(converted.get());
    return image;
}
