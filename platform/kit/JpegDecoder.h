#pragma once
// JPEG pictures (baseline, extended sequential or progressive; grey or colour). The frame header is
// found and checked by walking the markers before libjpeg decodes the picture. A picture that
// does not decode whole (cut short, without its end marker, with corrupt data libjpeg warns of)
// is refused rather than drawn with made-up rows.

#include "platform/kit/DecodedImage.h"
#include "platform/kit/Kit.h"

#include <cstdint>
#include <optional>
#include <span>

std::optional<JpegHeader> InspectJpeg(std::span<const std::uint8_t> data);
std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> data);
