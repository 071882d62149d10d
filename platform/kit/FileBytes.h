#pragma once
// Whole-file reads for the loaders of outside input (pictures, fonts, small pictures).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The whole file (a "\" in the path separates folders as "/" does), or nothing when it cannot be
// opened or is larger than maxBytes.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(std::string_view path, std::size_t maxBytes);
