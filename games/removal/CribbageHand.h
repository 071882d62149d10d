#pragma once
// The cribbage count of one hand of four cards with the starter: his nobs, pairs, the flush,
// fifteens and runs. Both cribbage games score their hands, crib and grid lines with it.

#include <cstdint>

#include "toolkit/Card.h"

class CribbageHand {
public:
    static constexpr int kCards = 5;

    // The score of c1..c4 with the starter. Empty places count for nothing: they make no pair,
    // no flush, no run and no fifteen. The crib is scored by the same rule as a hand, so a
    // four-card flush counts 4 there too.
    static int32_t Score(Card starter, Card c1, Card c2, Card c3, Card c4);

    // 2 for every distinct combination of two or more of the cards whose counting values add
    // up to exactly 15.
    static int32_t CountFifteens(const Card* cards, int n);
    // How many of the n cards have the rank.
    static int32_t CountRankInCards(const Card* cards, int32_t rank, int n);
    // Two to Nine their pips, Ten to King 10, Ace 1; the empty card and the joker 0.
    static int32_t CribbageValue(Card card);

private:
    static int32_t ScoreNobs(Card starter, const Card* hand);
    static int32_t ScorePairs(const Card* cards);
    static int32_t ScoreFlush(Card starter, const Card* hand);
    static int32_t ScoreRuns(const Card* cards);
};
