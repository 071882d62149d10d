#include "framework/SnapshotReader.h"

#include <algorithm>

SnapshotReader::SnapshotReader(std::vector<uint8_t> data) : bytes(std::move(data)) {}

bool SnapshotReader::Take(size_t count) {
    if (!ok || count > bytes.size() - position) {
        ok = false;
        return false;
    }
    return true;
}

bool SnapshotReader::ReadInt32(int32_t& value) {
    if (!Take(4)) {
        return false;
    }
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<uint32_t>(bytes[position + i]) << (8 * i);
    }
    position += 4;
    value = static_cast<int32_t>(bits);
    return true;
}

bool SnapshotReader::ReadBytes(uint8_t* data, size_t count) {
    if (!Take(count)) {
        return false;
    }
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(position), count, data);
    position += count;
    return true;
}

bool SnapshotReader::ReadCard(Card& card) {
    int32_t suit = 0;
    int32_t rank = 0;
    if (!ReadInt32(suit) || !ReadInt32(rank)) {
        return false;
    }
    card = Card(suit, rank);
    return true;
}

bool SnapshotReader::ReadCards(Card* cards, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (!ReadCard(cards[i])) {
            return false;
        }
    }
    return true;
}

bool SnapshotReader::ReadInt32s(int32_t* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (!ReadInt32(values[i])) {
            return false;
        }
    }
    return true;
}
