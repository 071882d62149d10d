/*
 * Appends integers, raw bytes and cards to one buffer with no lengths or type marks between them,
 * so they must be read back in the same order and number.
 */
#include "framework/SnapshotWriter.h"

void SnapshotWriter::WriteInt32(int32_t value) {
    // Unsigned bits make the shifts well defined: -2 becomes FE FF FF FF.
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

void SnapshotWriter::WriteBytes(const uint8_t* data, size_t count) {
    bytes.insert(bytes.end(), data, data + count);
}

void SnapshotWriter::WriteCard(Card card) {
    WriteInt32(card.GetSuit());
    WriteInt32(card.GetRank());
}

void SnapshotWriter::WriteCards(const Card* cards, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        WriteCard(cards[i]);
    }
}

void SnapshotWriter::WriteInt32s(const int32_t* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        WriteInt32(values[i]);
    }
}
