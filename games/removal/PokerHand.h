#pragma once
// The poker value of one five-card line of the Poker Solitaire grid, by either scoring table.

#include <cstdint>

#include "toolkit/Card.h"

class PokerHand {
public:
    static constexpr int kCards = 5;

    enum class Scoring { American, English };

    enum class Kind {
        Nothing,
        OnePair,
        TwoPairs,
        ThreeOfAKind,
        Straight,
        Flush,
        FullHouse,
        FourOfAKind,
        StraightFlush,
        RoyalFlush,
    };

    // What the five cards make. Straights count the Ace high only: 10-J-Q-K-A is a straight,
    // A-2-3-4-5 is not. Empty places match nothing.
    static Kind Classify(const Card* cards);
    // The points of a line of that kind in the table.
    static int32_t Points(Kind kind, Scoring scoring);
    // Classify and Points together.
    static int32_t Evaluate(const Card* cards, Scoring scoring);
    // The table named by the stored "Scoring" text: American only for exactly "American".
    static Scoring ScoringNamed(const char* text);
};
