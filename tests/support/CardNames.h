#pragma once
// Names for suits and ranks as the games store them: the suits alternate black and red, and the
// ranks run from the Two (0) up to the Ace (12).

#include "toolkit/Card.h"

inline constexpr int kSpade = 0;   // black
inline constexpr int kHeart = 1;   // red
inline constexpr int kClub = 2;    // black
inline constexpr int kDiamond = 3; // red

inline constexpr int kTwo = 0;
inline constexpr int kThree = 1;
inline constexpr int kFour = 2;
inline constexpr int kFive = 3;
inline constexpr int kSix = 4;
inline constexpr int kSeven = 5;
inline constexpr int kEight = 6;
inline constexpr int kNine = 7;
inline constexpr int kTen = 8;
inline constexpr int kJack = 9;
inline constexpr int kQueen = 10;
inline constexpr int kKing = Card::kKing;
inline constexpr int kAce = Card::kAce;
static_assert(kKing == 11 && kAce == 12, "the Ace ranks above the King");

// A card by the pips printed on it: 2 to 10, 11 Jack, 12 Queen, 13 King, 1 Ace.
inline Card Of(int pips, int suit) {
    return Card(suit, pips == 1 ? Card::kAce : pips - 2);
}
