#include "platform/kit/FileBytes.h"

#include "platform/runtime/Runtime.h"

#include <fstream>

std::optional<std::vector<std::uint8_t>> ReadFileBytes(std::string_view path,
                                                       std::size_t maxBytes) {
    std::ifstream in(DataPath(path), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Read in pieces rather than trusting a size reported up front, so a file that grows or is
    // not a regular file still stops at the limit.
    std::vector<std::uint8_t> bytes;
    constexpr std::size_t kChunk = 64 * 1024;
    while (in) {
        const std::size_t old = bytes.size();
        if (old > maxBytes) {
            return std::nullopt;
        }
        bytes.resize(old + kChunk);
        in.read(reinterpret_cast<char*>(bytes.data() + old), static_cast<std::streamsize>(kChunk));
        bytes.resize(old + static_cast<std::size_t>(in.gcount()));
    }
    if (bytes.size() > maxBytes) {
        return std::nullopt;
    }
    return bytes;
}
