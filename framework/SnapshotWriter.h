#pragma once
// Collects one undo snapshot in memory, little-endian, so that a file is only ever written whole.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/Card.h"

class SnapshotWriter {
public:
    void WriteInt32(int32_t value);
    void WriteBytes(const uint8_t* data, size_t count);
    void WriteCard(Card card);
    void WriteCards(const Card* cards, size_t count);
    void WriteInt32s(const int32_t* values, size_t count);

    const std::vector<uint8_t>& Bytes() const { return bytes; }

private:
    std::vector<uint8_t> bytes;
};
