#pragma once
// Turns an SDL surface, whatever its format, into the kit's XRGB pixels.

#include "platform/kit/DecodedImage.h"

#include <cstdint>
#include <optional>
#include <span>

struct SDL_Surface;
struct SDL_RWops;

// Reads a picture from a stream without closing it; null when the data is not a picture.
using SurfaceLoader = SDL_Surface* (*)(SDL_RWops* stream);

// Decodes checked picture data with an SDL loader. Nothing unless the picture SDL makes has
// exactly the size the caller found in the header.
std::optional<DecodedImage> DecodeWithSdl(std::span<const std::uint8_t> data, SurfaceLoader load,
                                          int width, int height);
