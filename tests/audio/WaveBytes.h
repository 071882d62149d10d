#pragma once
// Builds RIFF/WAVE files byte by byte, so that tests can make both sound and damaged headers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wavebytes {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void Put32(Bytes& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

inline void PutId(Bytes& out, const std::string& id) {
    out.insert(out.end(), id.begin(), id.begin() + 4);
}

// A chunk with its id, size (the body's own unless `declared`) and body, padded to even size.
inline Bytes Chunk(const std::string& id, const Bytes& body,
                   std::optional<uint32_t> declared = std::nullopt) {
    Bytes out;
    PutId(out, id);
    Put32(out, declared.value_or(static_cast<uint32_t>(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 != 0) {
        out.push_back(0);
    }
    return out;
}

// The 16 bytes of a "fmt " chunk body.
inline Bytes Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                    std::optional<uint16_t> blockAlign = std::nullopt) {
    const uint16_t align = blockAlign.value_or(static_cast<uint16_t>(channels * bits / 8));
    Bytes out;
    Put16(out, tag);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * align);
    Put16(out, align);
    Put16(out, bits);
    return out;
}

inline Bytes Riff(const Bytes& chunks, std::optional<uint32_t> declared = std::nullopt,
                  const std::string& form = "WAVE") {
    Bytes out;
    PutId(out, "RIFF");
    Put32(out, declared.value_or(static_cast<uint32_t>(chunks.size() + 4)));
    PutId(out, form);
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

inline Bytes Concat(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// A plain PCM file: "fmt " then "data".
inline Bytes PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& samples) {
    return Riff(Concat(Chunk("fmt ", Format(1, channels, rate, bits)), Chunk("data", samples)));
}

// Recognisable sample bytes: byte i is (i * 7 + 3) mod 251.
inline Bytes Pattern(size_t count) {
    Bytes out(count);
    for (size_t i = 0; i < count; ++i) {
        out[i] = static_cast<uint8_t>((i * 7 + 3) % 251);
    }
    return out;
}

} // namespace wavebytes
