#pragma once
// Lifting a dragged run out of the fanned columns it was picked up from, for the games whose
// columns are fixed arrays of cards with a count each (and, for some, a face-down count).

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

// Lifting the top card of a stacked pile (a waste, a reserve, a post) into a hand of one, only
// when that card is `first`: its slot empties and the pile's count drops. False, with nothing
// changed, when the pile is empty or another card lies on top.
inline bool LiftTopCard(Card* pile, std::int32_t& count, Card first, Card* hand, int& liftedCount) {
    if (count <= 0 || pile[count - 1] != first) {
        return false;
    }
    hand[0] = first;
    liftedCount = 1;
    pile[--count] = Card();
    return true;
}

// Lays n cards on a column, a dropped run or one put back, as far as the column's capacity lets
// them: nothing is ever written past its last slot.
template <std::size_t Capacity>
void LayRun(Card (&column)[Capacity], std::int32_t& count, const Card* cards, int n) {
    for (int k = 0; k < n && count < static_cast<std::int32_t>(Capacity); ++k) {
        column[count++] = cards[k];
    }
}

// The drag sources of a fanned column of face-up cards: its top card alone first, then the whole
// column, or, with partial moves, every run from each card above the top down to it.
// placeAt(index) is where card index of the column lies.
template <typename PlaceAt>
void AddColumnDragSources(GameBase& game, const Card* column, int count, bool partial,
                          PlaceAt placeAt) {
    if (count <= 0) {
        return;
    }
    const Point top = placeAt(count - 1);
    game.AddDragSource(top.x, top.y, &column[count - 1], 1);
    if (!partial) {
        const Point bottom = placeAt(0);
        game.AddDragSource(bottom.x, bottom.y, &column[0], count);
        return;
    }
    for (int j = count - 2; j >= 0; --j) {
        const Point at = placeAt(j);
        game.AddDragSource(at.x, at.y, &column[j], count - j);
    }
}

// The top card of each of the first `used` piles, as a drag source of one card; an empty pile
// offers none. placeAt(pile, index) is where card index of the pile lies.
template <std::size_t Piles, std::size_t Capacity, typename PlaceAt>
void AddPileTopSources(GameBase& game, const Card (&piles)[Piles][Capacity],
                       const std::int32_t (&counts)[Piles], int used, PlaceAt placeAt) {
    for (int p = 0; p < used; ++p) {
        const int n = counts[p];
        if (n > 0) {
            const Point at = placeAt(p, n - 1);
            game.AddDragSource(at.x, at.y, &piles[p][n - 1], 1);
        }
    }
}

// The card of each occupied slot (a reserve of single cards), as a drag source of one card at
// the slot's position.
inline void AddSlotSources(GameBase& game, const Card* slots, const Point* positions, int count) {
    for (int slot = 0; slot < count; ++slot) {
        if (slots[slot] != Card()) {
            game.AddDragSource(positions[slot].x, positions[slot].y, &slots[slot], 1);
        }
    }
}

// Lifts a dragged run out of columns first..end-1. The run must start at a face-up card lying at
// the run's (x, y) by placeAt(column, index), be the run's first card and hold at most `longest`
// cards. Once it is found, beforeLift() runs (the pick-up's undo snapshot, taken before anything
// moves); then its cards move into hand and into heldRun (its count set), their slots are emptied
// and the column is cut short there. Answers the column, or -1 when none holds the run: then
// nothing changes and beforeLift does not run.
template <std::size_t Columns, std::size_t Capacity, typename PlaceAt, typename BeforeLift>
int LiftFaceUpRun(Card (&columns)[Columns][Capacity], int32_t (&counts)[Columns],
                  const int32_t (&faceDown)[Columns], int first, int end, DragSource& heldRun,
                  PlaceAt placeAt, int longest, Card* hand, BeforeLift beforeLift) {
    for (int c = first; c < end; ++c) {
        const int n = counts[c];
        for (int i = faceDown[c]; i < n; ++i) {
            const Point at = placeAt(c, i);
            if (at.x != heldRun.x || at.y != heldRun.y || columns[c][i] != heldRun.cards[0] ||
                n - i > longest) {
                continue;
            }
            beforeLift();
            const int lifted = n - i;
            for (int k = 0; k < lifted; ++k) {
                hand[k] = columns[c][i + k];
                columns[c][i + k] = Card();
                heldRun.cards[k] = hand[k];
            }
            heldRun.count = lifted;
            counts[c] = i;
            return c;
        }
    }
    return -1;
}
