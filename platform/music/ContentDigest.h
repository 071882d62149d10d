#pragma once
// A 64-bit digest of bytes, in the manner of the XXH64 family: four lanes of eight-byte words,
// a few gigabytes a second. It tells apart what a music rendering was made from (a piece, a
// sound font) and catches damage in a rendering's blocks; nobody gains by forging a collision,
// so a digest this fast is as good there as a cryptographic one, at a fraction of its cost.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class ContentDigest {
public:
    void Add(std::span<const uint8_t> bytes);
    // The number as eight little-endian bytes.
    void Add(uint64_t number);
    // The digest of everything added so far; more may be added after.
    uint64_t Value() const;

    // The digest of a regular file's whole content; nothing when it cannot be read.
    static std::optional<uint64_t> OfFile(const std::string& path);

private:
    static constexpr std::size_t StripeBytes = 32;
    void AddStripe(const uint8_t* stripe);

    std::array<uint64_t, 4> lanes_ = {0x60ea27eeadc0b5d6ull, 0xc2b2ae3d27d4eb4full, 0ull,
                                      0x61c8864e7a143579ull};
    uint64_t length_ = 0;
    std::array<uint8_t, StripeBytes> pending_{};
    std::size_t pendingBytes_ = 0;
};
