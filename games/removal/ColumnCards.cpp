/*
 * Treats the first empty place as the column's end; the exposed card and the soundness check both
 * build on that count.
 */
#include "games/removal/ColumnCards.h"

#include "framework/SnapshotReader.h"

int ColumnCards::Count(const Card* places, int capacity) {
    int n = 0;
    while (n < capacity && places[n] != Card()) {
        ++n;
    }
    return n;
}

Card ColumnCards::Exposed(const Card* places, int capacity) {
    const int n = Count(places, capacity);
    return n > 0 ? places[n - 1] : Card();
}

bool ColumnCards::IsSound(const Card* places, int capacity) {
    const int n = Count(places, capacity);
    for (int i = 0; i < capacity; ++i) {
        // For card, empty, card the count is 1, so the card at index 2 fails.
        if (!IsCardOrEmpty(places[i]) || (i >= n && places[i] != Card())) {
            return false;
        }
    }
    return true;
}
