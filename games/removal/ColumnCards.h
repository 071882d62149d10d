#pragma once
// A column or pile of a click game kept in a fixed array that fills its places from the first
// one on: the cards up to the first empty place are the column, the last of them its exposed
// card.

#include "toolkit/Card.h"

class ColumnCards {
public:
    static int Count(const Card* places, int capacity);
    static Card Exposed(const Card* places, int capacity);
    // Every place holds a card or the empty card, and no card follows an empty place: what a
    // snapshot must show before it is used.
    static bool IsSound(const Card* places, int capacity);
};
