#pragma once
// Turns an SDL surface, whatever its format, into the kit's XRGB pixels.

#include "platform/kit/DecodedImage.h"

#include <optional>

struct SDL_Surface;

// Takes ownership of the surface (null gives nothing) and frees it.
std::optional<DecodedImage> ImageFromSurface(SDL_Surface* surface);
