/*
 * The field accessors go through Read, which checks the whole range with Has first and answers
 * nothing rather than a partial value; the bytes are borrowed, so they must outlive the reader.
 */
#pragma once
// Little- and big-endian fields of a byte span, read only after a bounds check.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t Size() const { return data_.size(); }
    // Compares against what is left after the offset, since offset + count could wrap round for
    // huge values; the first test keeps the subtraction from going below zero.
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= data_.size() && count <= data_.size() - offset;
    }

    std::optional<std::uint32_t> U8(std::size_t offset) const { return Read(offset, 1, false); }
    std::optional<std::uint32_t> U16LE(std::size_t offset) const { return Read(offset, 2, false); }
    std::optional<std::uint32_t> U32LE(std::size_t offset) const { return Read(offset, 4, false); }
    std::optional<std::uint32_t> U16BE(std::size_t offset) const { return Read(offset, 2, true); }

private:
    std::optional<std::uint32_t> Read(std::size_t offset, std::size_t count, bool bigEndian) const {
        if (!Has(offset, count)) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // The most significant byte comes first: bytes 34 12 read little-endian start at the
            // second and give 0x1234.
            const std::size_t at = bigEndian ? offset + i : offset + count - 1 - i;
            value = (value << 8) | data_[at];
        }
        return value;
    }

    std::span<const std::uint8_t> data_;
};
