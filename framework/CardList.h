#pragma once
// A small ordered card container; two of them travel in every undo snapshot's common frame.

#include <cstddef>
#include <vector>

#include "toolkit/Card.h"

class SnapshotReader;
class SnapshotWriter;

class CardList {
public:
    void Add(Card card) { cards.push_back(card); }
    void Clear() { cards.clear(); }
    size_t Count() const { return cards.size(); }
    Card At(size_t index) const { return index < cards.size() ? cards[index] : Card(); }

    void Save(SnapshotWriter& out) const;
    // Appends the stored cards; a count that is negative or larger than the data left is refused
    // and the list stays as it was.
    bool Load(SnapshotReader& in);

private:
    std::vector<Card> cards;
};
