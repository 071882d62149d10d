/*
 * Decodes a byte buffer front to back for the load code. Take checks that enough bytes are left,
 * ReadInt32 and ReadBytes then move the position, and the card and array reads are built on
 * ReadInt32. A failed bounds or range check clears ok, which fails every later read that needs
 * bytes.
 */
#include "framework/SnapshotReader.h"

#include <algorithm>

SnapshotReader::SnapshotReader(std::vector<uint8_t> data) : bytes(std::move(data)) {}

bool SnapshotReader::Take(size_t count) {
    // position never exceeds the size, so this subtraction cannot wrap, whereas position + count
    // could.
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
        // Lowest byte first: 01 02 00 00 gives 1 + 2 * 256 = 513. Widening before the shift keeps
        // a high top byte out of the sign bit of int.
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
    // Assigned only after both halves arrive, so a failed read leaves card unchanged.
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

bool SnapshotReader::ReadCount(int32_t& value, int32_t capacity) {
    return ReadInRange(value, 0, capacity);
}

bool SnapshotReader::ReadInRange(int32_t& value, int32_t low, int32_t high) {
    if (!ReadInt32(value)) {
        return false;
    }
    // An out-of-range value has already been stored in value by now.
    return value >= low && value <= high ? true : Refuse();
}

bool SnapshotReader::ReadCardsOrEmpty(Card* cards, size_t count) {
    if (!ReadCards(cards, count)) {
        return false;
    }
    return std::all_of(cards, cards + count, IsCardOrEmpty) ? true : Refuse();
}

bool IsCard(Card card) {
    const bool standard =
        card.GetSuit() >= 0 && card.GetSuit() <= 3 && card.GetRank() >= 0 && card.GetRank() <= 12;
    return standard || card == Card(Card::kJokerSuit, Card::kJokerRank);
}

bool IsCardOrEmpty(Card card) {
    return card == Card() || IsCard(card);
}

bool AreCards(const Card* cards, int count) {
    // The count test comes first because a negative count would put the end before the start.
    return count >= 0 && std::all_of(cards, cards + count, IsCard);
}
