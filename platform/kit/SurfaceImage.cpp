#include "platform/kit/SurfaceImage.h"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <memory>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Takes ownership of the surface (null gives nothing) and frees it.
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

} // namespace

std::optional<DecodedImage> DecodeWithSdl(std::span<const std::uint8_t> data, SurfaceLoader load,
                                          int width, int height) {
    if (data.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (stream == nullptr) {
        return std::nullopt;
    }
    std::optional<DecodedImage> image = ImageFromSurface(load(stream));
    SDL_RWclose(stream);
    if (!image || image->width != width || image->height != height) {
        return std::nullopt;
    }
    return image;
}
