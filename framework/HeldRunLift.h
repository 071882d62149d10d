#pragma once
// Lifting a dragged run out of the fanned columns it was picked up from, for the games whose
// columns are fixed arrays of cards with a count each.

#include <cstddef>
#include <cstdint>

#include "framework/GameBase.h"

// The run's first card must lie at the run's (x, y), by placeAt(column, index), and be the card
// the run starts with. The cards from there to the column's end move into hand (room for a
// column's capacity), their slots are emptied and the column is cut short there; liftedCount
// takes how many moved. Answers the column, or -1 when no column holds the run: then nothing
// changes.
template <std::size_t Columns, std::size_t Capacity, typename PlaceAt>
int LiftHeldRun(Card (&columns)[Columns][Capacity], std::int32_t (&counts)[Columns],
                const DragSource& heldRun, PlaceAt placeAt, Card* hand, int& liftedCount) {
    for (std::size_t c = 0; c < Columns; ++c) {
        const int column = static_cast<int>(c);
        const int n = counts[c];
        for (int j = 0; j < n; ++j) {
            const Point at = placeAt(column, j);
            if (at.x != heldRun.x || at.y != heldRun.y || columns[c][j] != heldRun.cards[0]) {
                continue;
            }
            liftedCount = n - j;
            for (int k = 0; k < liftedCount; ++k) {
                hand[k] = columns[c][j + k];
                columns[c][j + k] = Card();
            }
            counts[c] = j;
            return column;
        }
    }
    return -1;
}
