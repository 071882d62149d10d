#pragma once
// How many of each card a game holds, gathered pile by pile, for the check that every deal, move
// and undo keeps the packs whole: no card lost, none made twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "framework/Deck.h"
#include "toolkit/Card.h"

class CardTally {
public:
    // (suit, rank) -> how many times the card was seen.
    using Counts = std::map<std::pair<int, int>, int>;

    void Add(Card card) { ++counts[{card.GetSuit(), card.GetRank()}]; }
    void Add(const Card* cards, int count) {
        for (int i = 0; i < count; ++i) {
            Add(cards[i]);
        }
    }
    // A foundation shows only its top card: the cards under it run up from the base rank,
    // King followed by Ace. An empty foundation holds none.
    void AddFoundation(Card top, int baseRank) {
        if (top == Card()) {
            return;
        }
        for (int rank = baseRank;; rank = (rank + 1) % 13) {
            Add(Card(top.GetSuit(), rank));
            if (rank == top.GetRank()) {
                break;
            }
        }
    }
    void AddDeck(const Deck& deck) {
        for (int i = 0; i < deck.Remaining(); ++i) {
            Add(deck.PeekCard(i));
        }
    }
    void Remove(Card card) { --counts[{card.GetSuit(), card.GetRank()}]; }

    const Counts& Cards() const { return counts; }

private:
    Counts counts;
};

// Every one of the 52 cards exactly `packs` times, and no other card.
inline bool HoldsWholePacks(const CardTally::Counts& cards, int packs) {
    return cards.size() == 52 && std::all_of(cards.begin(), cards.end(), [packs](const auto& c) {
               return c.second == packs && c.first.first >= 0 && c.first.first < 4 &&
                      c.first.second >= 0 && c.first.second < 13;
           });
}

// The same, checked card by card.
inline void ExpectWholePacks(const CardTally::Counts& cards, int packs) {
    EXPECT_EQ(cards.size(), 52u);
    for (const auto& [card, count] : cards) {
        EXPECT_EQ(count, packs) << "suit " << card.first << " rank " << card.second;
        EXPECT_TRUE(card.first >= 0 && card.first < 4 && card.second >= 0 && card.second < 13)
            << "suit " << card.first << " rank " << card.second;
    }
}
