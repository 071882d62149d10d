/*
 * Digests a byte stream in 32-byte stripes, each feeding four running lanes. Add keeps an
 * unfinished stripe in pending_ for the next call, so the result depends on the bytes and their
 * order, not on how they were split between calls. Value folds lanes, length and pending bytes
 * into one number without changing the state, and OfFile runs a file through the same path chunk
 * by chunk.
 */
#include "platform/music/ContentDigest.h"

#include "platform/kit/FileBytes.h"
#include "platform/runtime/Descriptor.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr uint64_t Prime1 = 0x9e3779b185ebca87ull;
constexpr uint64_t Prime2 = 0xc2b2ae3d27d4eb4full;
constexpr uint64_t Prime3 = 0x165667b19e3779f9ull;
constexpr uint64_t Prime4 = 0x85ebca77c2b2ae63ull;
constexpr uint64_t Prime5 = 0x27d4eb2f165667c5ull;
constexpr std::size_t FileChunkBytes = 256 * 1024;

// Eight or four bytes as a little-endian number, loaded whole: the digest runs at the speed of
// these loads.
template <typename Word> uint64_t Little(const uint8_t* at) {
    // The copy lets the word start at any address, aligned or not.
    Word word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big && sizeof word == 8) {
        word = __builtin_bswap64(word);
    } else if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap32(word);
    }
    return word;
}

// The arithmetic is unsigned and wraps modulo 2^64, which the mixing relies on.
uint64_t Round(uint64_t lane, uint64_t word) {
    return std::rotl(lane + word * Prime2, 31) * Prime1;
}

uint64_t Merge(uint64_t hash, uint64_t lane) {
    return (hash ^ Round(0, lane)) * Prime1 + Prime4;
}

} // namespace

void ContentDigest::AddStripe(const uint8_t* stripe) {
    for (std::size_t lane = 0; lane < lanes_.size(); ++lane) {
        lanes_[lane] = Round(lanes_[lane], Little<uint64_t>(stripe + 8 * lane));
    }
}

void ContentDigest::Add(std::span<const uint8_t> bytes) {
    length_ += bytes.size();
    const uint8_t* at = bytes.data();
    std::size_t left = bytes.size();
    if (pendingBytes_ > 0) {
        // With 20 bytes pending and 50 arriving, 12 complete the stripe, 32 are digested in place
        // and 6 are left pending.
        const std::size_t taken = std::min(left, StripeBytes - pendingBytes_);
        std::memcpy(pending_.data() + pendingBytes_, at, taken);
        pendingBytes_ += taken;
        at += taken;
        left -= taken;
        // Going on from here would set pendingBytes_ to the zero bytes left and lose the
        // unfinished stripe.
        if (pendingBytes_ < StripeBytes) {
            return;
        }
        AddStripe(pending_.data());
        pendingBytes_ = 0;
    }
    for (; left >= StripeBytes; at += StripeBytes, left -= StripeBytes) {
        AddStripe(at);
    }
    if (left > 0) {
        std::memcpy(pending_.data(), at, left);
    }
    pendingBytes_ = left;
}

void ContentDigest::Add(uint64_t number) {
    std::array<uint8_t, 8> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Shifting fixes the byte order, so a number digests alike on every machine.
        bytes[i] = static_cast<uint8_t>(number >> (8 * i));
    }
    Add(bytes);
}

uint64_t ContentDigest::Value() const {
    uint64_t hash = Prime5;
    // Below 32 bytes no stripe has reached the lanes, so they hold only their starting values and
    // are left out.
    if (length_ >= StripeBytes) {
        hash = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) +
               std::rotl(lanes_[3], 18);
        for (uint64_t lane : lanes_) {
            hash = Merge(hash, lane);
        }
    }
    hash += length_;
    const uint8_t* at = pending_.data();
    std::size_t left = pendingBytes_;
    // The tail is under 32 bytes: 23 are taken as two eight-byte words, one four-byte word and
    // three single bytes.
    for (; left >= 8; at += 8, left -= 8) {
        hash = std::rotl(hash ^ Round(0, Little<uint64_t>(at)), 27) * Prime1 + Prime4;
    }
    if (left >= 4) {
        hash = std::rotl(hash ^ (Little<uint32_t>(at) * Prime1), 23) * Prime2 + Prime3;
        at += 4;
        left -= 4;
    }
    for (; left > 0; ++at, --left) {
        hash = std::rotl(hash ^ (*at * Prime5), 11) * Prime1;
    }
    hash ^= hash >> 33;
    hash *= Prime2;
    hash ^= hash >> 29;
    hash *= Prime3;
    return hash ^ (hash >> 32);
}

std::optional<uint64_t> ContentDigest::OfFile(const std::string& path) {
    const Descriptor descriptor(OpenRegularFile(path));
    if (!descriptor.IsOpen()) {
        return std::nullopt;
    }
    ContentDigest digest;
    std::vector<uint8_t> chunk(FileChunkBytes);
    std::optional<std::size_t> got;
    // An empty result means the read failed and zero means the end of the file; the check after
    // the loop tells them apart, so a partly read file gives no digest.
    while ((got = ReadFully(descriptor.Get(), chunk)) && *got > 0) {
        digest.Add(std::span(chunk.data(), *got));
    }
    if (!got) {
        return std::nullopt;
    }
    return digest.Value();
}
