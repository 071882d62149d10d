#pragma once
// What the game-over searches over columns built down share beside MoveSearch.h: sets of cards
// as one bit for each card's code (PackCard), so that what a position asks of a card (does it go
// home, which tops take it) is one look-up worked out once from the game's own rules; and the
// moves of the runs a drag lifts from a column.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/MoveSearch.h"
#include "toolkit/Card.h"

using CardCodes = std::uint64_t;

inline bool HoldsCode(CardCodes cards, std::uint8_t code) {
    return ((cards >> code) & 1) != 0;
}

inline CardCodes CodeBit(Card card) {
    return CardCodes{1} << PackCard(card);
}

// The cards of a standard pack for which `holds(card)` is true.
template <typename Holds> CardCodes CardsWhere(Holds holds) {
    CardCodes cards = 0;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            if (holds(Card(suit, rank))) {
                cards |= CodeBit(Card(suit, rank));
            }
        }
    }
    return cards;
}

// For each card, by its code, the cards it may be laid on in a pile built down, by
// `fits(card, onto)`: only a card one rank higher (round the circle) can take it.
template <typename Fits> std::array<CardCodes, 64> BuiltDownPlaces(Fits fits) {
    std::array<CardCodes, 64> places = {};
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            const Card card(suit, rank);
            for (int ontoSuit = 0; ontoSuit < 4; ++ontoSuit) {
                const Card onto(ontoSuit, (rank + 1) % 13);
                if (fits(card, onto)) {
                    places[PackCard(card)] |= CodeBit(onto);
                }
            }
        }
    }
    return places;
}

// Every move of a run that a drag lifts from the top of column a onto another of the first
// `count` columns: the top card alone, and with `partial` every longer run, without it only the
// whole face-up run; a drag lifts at most `longest` cards. places[code] are the tops a run's
// lowest card goes onto, `intoEmpty` the cards an empty column takes; each move is made, named and
// pushed as by PushRunMoves.
template <int Capacity, std::size_t N, typename ColumnHash, typename Push>
void PushDraggedRunMoves(std::array<SearchColumn<Capacity>, N>& scratch,
                         const ColumnsInView<N>& view, int count, int a, bool partial, int longest,
                         const std::array<CardCodes, 64>& places, CardCodes intoEmpty,
                         ColumnHash columnHash, Push push) {
    const int faceUp = scratch[a].count;
    for (int length = 1; length <= std::min(faceUp, longest); ++length) {
        if (!partial && length != 1 && length != faceUp) {
            continue;
        }
        const std::uint8_t lowest = scratch[a].up[faceUp - length];
        PushRunMoves(scratch, view, count, a, length, places[lowest], columnHash, {}, push,
                     HoldsCode(intoEmpty, lowest));
    }
}
