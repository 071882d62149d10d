#pragma once
// The kit's 256-colour default palette. Small pictures and the colour escapes of bitmap text
// index into it; entries 34 and 253 are magenta, the colour key of transparent copies.

#include "platform/kit/Pixel.h"

#include <array>

const std::array<RgbColour, 256>& DefaultPalette();
