#pragma once
// The 52 kinds of standard card as small numbers: for tables indexed by card, and for the compact
// position keys of the game-over searches. The two copies of a card in a two-pack game share
// one kind.

#include "toolkit/Card.h"

inline constexpr int kCardKinds = 52;

inline int KindOfCard(Card card) {
    return card.GetSuit() * 13 + card.GetRank();
}

inline Card CardOfKind(int kind) {
    return Card(kind / 13, kind % 13);
}
