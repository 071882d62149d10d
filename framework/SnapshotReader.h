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
    // A count that indexes a fixed array: false (and the reader failed) outside 0..capacity.
    bool ReadCount(int32_t& value, int32_t capacity);
    // A value that must lie in low..high, such as a flag or a pile index.
    bool ReadInRange(int32_t& value, int32_t low, int32_t high);
    // Cards of which each is a card of the pack or the empty card; anything else fails the read.
    bool ReadCardsOrEmpty(Card* cards, size_t count);

    bool Ok() const { return ok; }
    size_t Left() const { return ok ? bytes.size() - position : 0; }
    bool AtEnd() const { return ok && position == bytes.size(); }

    // Marks the snapshot refused, for a check of the caller's own that failed.
    bool Refuse() { return ok = false; }

private:
    bool Take(size_t count);

    std::vector<uint8_t> bytes;
    size_t position = 0;
    bool ok = true;
};

// A card a pack can hold: a standard card or the joker.
bool IsCard(Card card);
bool IsCardOrEmpty(Card card);
// Every one of the first count cards is a card (none empty).
bool AreCards(const Card* cards, int count);

// The first `columns` of a game's fixed-array columns, as a snapshot loaded them: each count
// indexes its array (0..Capacity) and every card below it is a card, since all of them are drawn
// and searched.
template <std::size_t Columns, std::size_t Capacity>
bool AreColumnsSound(const Card (&cards)[Columns][Capacity], const int32_t (&counts)[Columns],
                     std::size_t columns = Columns) {
    for (std::size_t c = 0; c < columns && c < Columns; ++c) {
        if (counts[c] > static_cast<int32_t>(Capacity) || !AreCards(cards[c], counts[c])) {
            return false;
        }
    }
    return true;
}
