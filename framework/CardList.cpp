/*
 * Writes a card list as a count followed by its cards, and reads it into a temporary before
 * appending.
 */
#include "framework/CardList.h"

#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"

namespace {
constexpr size_t kCardBytes = 8;
}

void CardList::Save(SnapshotWriter& out) const {
    out.WriteInt32(static_cast<int32_t>(cards.size()));
    out.WriteCards(cards.data(), cards.size());
}

bool CardList::Load(SnapshotReader& in) {
    int32_t count = 0;
    // Dividing the bytes left cannot overflow as multiplying the count might, and it bounds the
    // allocation below.
    if (!in.ReadInt32(count) || count < 0 || static_cast<size_t>(count) > in.Left() / kCardBytes) {
        return false;
    }
    std::vector<Card> loaded(static_cast<size_t>(count));
    if (!in.ReadCards(loaded.data(), loaded.size())) {
        return false;
    }
    cards.insert(cards.end(), loaded.begin(), loaded.end());
    return true;
}
