#pragma once
// For tests that lay out positions of their own: the pack emptied or holding exactly the given
// cards, and a pile of fixed places holding a given run.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/Deck.h"
#include "toolkit/Card.h"

// Takes every card still in the pack out of it.
inline void DrainPack(Deck& deck) {
    while (deck.Remaining() > 0) {
        deck.NextCard();
    }
}

// The pack holds exactly `cards`, the first one turned next.
inline void LoadPack(Deck& deck, const std::vector<Card>& cards) {
    DrainPack(deck);
    for (const Card& card : cards) {
        deck.PutBack(card);
    }
}

// The pile's `capacity` places hold `cards` from the bottom up and nothing above them; `count`
// is the pile's card count.
inline void LayPile(Card* pile, int capacity, int32_t& count, const std::vector<Card>& cards) {
    count = static_cast<int32_t>(cards.size());
    for (int i = 0; i < capacity; ++i) {
        pile[i] = i < count ? cards[static_cast<size_t>(i)] : Card();
    }
}

// The same for a pile that is an array of its places.
template <size_t N> void LayPile(Card (&pile)[N], int32_t& count, const std::vector<Card>& cards) {
    LayPile(pile, static_cast<int>(N), count, cards);
}
