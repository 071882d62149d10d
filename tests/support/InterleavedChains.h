#pragma once
// The largest dead tables known for the games whose piles are built down in alternating colours
// from a start rank of the Ace: the two chains from the black Kings down to the red Twos lie on
// the piles, one whole and the other cut into pieces, so that a run of either chain can move onto
// the other at every rank where a top of the right colour lies open (four arrangements for every
// cut). No card of the other cards fits on a chain card, and with every Ace out of play nothing
// can go home.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/Card.h"

// Level l of a chain holds rank King - l: a black card at even levels (a spade in chain 0, a club
// in chain 1), a red one at odd levels. `redKings` gives the other two chains, from the red Kings.
inline Card ChainCard(int chain, int level, bool redKings = false) {
    const bool black = (level % 2 == 0) != redKings;
    const int suit = (black ? 0 : 1) + 2 * chain;
    return Card(suit, Card::kKing - level);
}

// Chain 0 whole on the first pile, chain 1 cut before each level of `cuts` (ascending), each piece
// on the next pile. Answers how many piles it filled.
template <std::size_t Capacity>
int LayInterleavedChains(Card (*piles)[Capacity], int32_t* counts, const std::vector<int>& cuts) {
    constexpr int kLevels = Card::kKing + 1;
    for (int level = 0; level < kLevels; ++level) {
        piles[0][level] = ChainCard(0, level);
    }
    counts[0] = kLevels;
    int pile = 1;
    counts[pile] = 0;
    for (int level = 0; level < kLevels; ++level) {
        if (counts[pile] > 0 && std::find(cuts.begin(), cuts.end(), level) != cuts.end()) {
            counts[++pile] = 0;
        }
        piles[pile][counts[pile]++] = ChainCard(1, level);
    }
    return pile + 1;
}

// The cards the chains from the black Kings leave out: the four Aces first, then the chains from
// the red Kings, level by level from the Kings down.
inline std::vector<Card> CardsBesideTheChains() {
    std::vector<Card> cards;
    for (int suit = 0; suit < 4; ++suit) {
        cards.push_back(Card(suit, Card::kAce));
    }
    for (int level = 0; level <= Card::kKing; ++level) {
        cards.push_back(ChainCard(0, level, true));
        cards.push_back(ChainCard(1, level, true));
    }
    return cards;
}
