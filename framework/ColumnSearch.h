#pragma once
// What the game-over searches over columns built down share beside MoveSearch.h: sets of cards
// as one bit for each card's code (PackCard), so that what a position asks of a card (does it go
// home, which tops take it) is one look-up worked out once from the game's own rules; and
// ColumnSearch, the moves of the runs a drag lifts from a column and the progress a position
// offers, on those look-ups.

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

template <int Capacity> PositionKey ColumnHash(const SearchColumn<Capacity>& column) {
    return PileHash(column.Bytes());
}

// The key of a position's columns, which names it whatever order they stand in.
template <int Capacity, std::size_t N>
PositionKey ColumnsKey(const std::array<SearchColumn<Capacity>, N>& columns) {
    PileSum sum(N);
    for (const SearchColumn<Capacity>& column : columns) {
        sum.Add(ColumnHash(column));
    }
    return sum.Key();
}

// A search over the arrangements of columns built down, alike in their rules, that the moves of
// runs between them reach: what it reads besides the columns, which stays as it is while the cards
// only move between columns, and what it makes of a position. A card in play is one the game
// offers outside the columns without a move of theirs (a card the stock can bring up, a reserve or
// post top): a column that takes one leads on. A game fills the look-ups from its own rules, the
// cards in play last (AddCardInPlay reads goesHome and places).
struct ColumnSearch {
    std::array<CardCodes, 64> places = {}; // the column tops each card goes onto, by its code
    // With checkedRuns, the cards each card may lie on in a run a drag lifts, by its code.
    std::array<CardCodes, 64> links = {};
    CardCodes intoEmpty = 0;       // the cards an empty column takes
    CardCodes goesHome = 0;        // the cards some foundation takes
    CardCodes takesCardInPlay = 0; // the column tops a card in play goes onto
    bool emptyTakesCardInPlay = false;
    bool cardInPlayGoesHome = false;
    bool partial = false;     // a drag may lift fewer than all of a column's face-up cards
    bool checkedRuns = false; // ... and then only where each card lies on one it links to
    int longestRun = 0;       // the most cards a drag lifts

    void AddCardInPlay(Card card, bool emptyColumnTakesIt) {
        const std::uint8_t code = PackCard(card);
        takesCardInPlay |= places[code];
        emptyTakesCardInPlay = emptyTakesCardInPlay || emptyColumnTakesIt;
        cardInPlayGoesHome = cardInPlayGoesHome || HoldsCode(goesHome, code);
    }

    // A column left with face-down cards only, a column top that goes home, or a place for a card
    // in play.
    template <int Capacity, std::size_t N>
    bool ProgressIn(const std::array<SearchColumn<Capacity>, N>& position) const {
        bool anyEmpty = false;
        for (const SearchColumn<Capacity>& column : position) {
            if (column.count == 0) {
                if (column.faceDown > 0) {
                    return true;
                }
                anyEmpty = true;
                continue;
            }
            const std::uint8_t top = column.up[column.count - 1];
            if (HoldsCode(goesHome, top) ||
                (HoldsCode(takesCardInPlay, top) && column.Height() < Capacity)) {
                return true;
            }
        }
        return anyEmpty && emptyTakesCardInPlay;
    }

    // The longest run on top of a column that a drag lifts.
    template <int Capacity> int LiftableRun(const SearchColumn<Capacity>& column) const {
        const int most = std::min<int>(column.count, longestRun);
        if (!checkedRuns || most <= 1) {
            return most;
        }
        int length = 1;
        while (length < most && HoldsCode(links[column.up[column.count - length]],
                                          column.up[column.count - length - 1])) {
            ++length;
        }
        return length;
    }

    // Every move of a run that a drag lifts onto a column that takes it: the top card alone, then
    // with partial moves every longer run that can be lifted, without them the whole face-up run.
    // Each move is made, named and pushed as by PushRunMoves.
    template <int Capacity, std::size_t N, typename Push>
    void PushMoves(const std::array<SearchColumn<Capacity>, N>& position, Push push) const {
        const auto columnHash = [](const SearchColumn<Capacity>& column) {
            return ColumnHash(column);
        };
        const int count = static_cast<int>(N);
        const ColumnsInView<N> view = ViewColumns(position, count, columnHash);
        std::array<SearchColumn<Capacity>, N> scratch = position;
        for (int a = 0; a < count; ++a) {
            const int faceUp = position[a].count;
            const int liftable = LiftableRun(position[a]);
            for (int length = 1; length <= liftable; ++length) {
                if (!partial && length != 1 && length != faceUp) {
                    continue;
                }
                const std::uint8_t lowest = position[a].up[faceUp - length];
                PushRunMoves(
                    scratch, view, count, a, length, places[lowest], columnHash, {},
                    [&](PositionKey key) { push(scratch, key); }, HoldsCode(intoEmpty, lowest));
            }
        }
    }

    // A search's expand(position, push): progress in the position, or every move from it pushed.
    template <int Capacity, std::size_t N, typename Push>
    bool Expand(const std::array<SearchColumn<Capacity>, N>& position, Push push) const {
        if (ProgressIn(position)) {
            return true;
        }
        PushMoves(position, push);
        return false;
    }

    // A walk from `start` alone, over at most `maxPositions` arrangements.
    template <int Capacity, std::size_t N>
    MoveSearchResult SearchFrom(const std::array<SearchColumn<Capacity>, N>& start,
                                std::size_t maxPositions) const {
        return SearchNamedForProgress(
            start, ColumnsKey(start),
            [this](const std::array<SearchColumn<Capacity>, N>& position, auto push) {
                return this->Expand(position, push);
            },
            maxPositions);
    }
};
