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

bool IsByteChannel(uint32_t mask, uint8_t shift) {
    return shift % 8 == 0 && shift < 24 && mask == 0xFFu << shift;
}

// Three bytes a pixel without a palette, which every JPEG and 24-bit BMP decodes to.
bool IsPlainThreeBytes(const SDL_PixelFormat& f) {
    return f.BytesPerPixel == 3 && f.palette == nullptr && IsByteChannel(f.Rmask, f.Rshift) &&
           IsByteChannel(f.Gmask, f.Gshift) && IsByteChannel(f.Bmask, f.Bshift);
}

// An image of the surface's size, its pixels still to be filled in.
DecodedImage BlankImage(const SDL_Surface& surface) {
    DecodedImage image;
    image.width = surface.w;
    image.height = surface.h;
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    return image;
}

// Unpacks three-byte pixels straight into the image. Going through a converted surface would
// hold a third copy of the picture: with the largest theme pictures that copy is what set the
// program's peak memory.
std::optional<DecodedImage> UnpackThreeBytes(SDL_Surface& surface) {
    if (SDL_LockSurface(&surface) != 0) {
        return std::nullopt;
    }
    const SDL_PixelFormat& f = *surface.format;
    DecodedImage image = BlankImage(surface);
    const auto* rows = static_cast<const std::uint8_t*>(surface.pixels);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* from = rows + static_cast<std::size_t>(y) * surface.pitch;
        Pixel* to = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x, from += 3) {
            const uint32_t v = uint32_t(from[0]) | uint32_t(from[1]) << 8 | uint32_t(from[2]) << 16;
            to[x] = MakePixel(int(v >> f.Rshift), int(v >> f.Gshift), int(v >> f.Bshift));
        }
    }
    SDL_UnlockSurface(&surface);
    return image;
}

// Takes ownership of the surface (null gives nothing) and frees it.
std::optional<DecodedImage> ImageFromSurface(SDL_Surface* raw) {
    SurfacePtr surface(raw);
    if (!surface || surface->w <= 0 || surface->h <= 0 || surface->w > kMaxPictureSide ||
        surface->h > kMaxPictureSide) {
        return std::nullopt;
    }
    if (IsPlainThreeBytes(*surface->format)) {
        return UnpackThreeBytes(*surface);
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB888, 0));
    if (!converted || SDL_LockSurface(converted.get()) != 0) {
        return std::nullopt;
    }
    DecodedImage image = BlankImage(*converted);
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
