#pragma once
// Reads one undo snapshot back from memory. Every read is bounds-checked: once a read runs past
// the end the reader stays failed, so a short file can never be half-applied by a caller that
// checks Ok() before committing what it read.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/Card.h"

class SnapshotReader {
public:
    explicit SnapshotReader(std::vector<uint8_t> data);

    bool ReadInt32(int32_t& value);
    bool ReadBytes(uint8_t* data, size_t count);
    bool ReadCard(Card& card);
    bool ReadCards(Card* cards, size_t count);
    bool ReadInt32s(int32_t* values, size_t count);

    bool Ok() const { return ok; }
    size_t Left() const { return ok ? bytes.size() - position : 0; }
    bool AtEnd() const { return ok && position == bytes.size(); }

private:
    bool Take(size_t count);

    std::vector<uint8_t> bytes;
    size_t position = 0;
    bool ok = true;
};
