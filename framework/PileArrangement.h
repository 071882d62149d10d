#pragma once
// The piles of a game as a game-over search moves single cards between them: up to MaxPiles
// search columns of up to Capacity cards above a number of cards face down. Copied by value,
// without the heap, so that a search can keep many of them.
//
// Piles with the same number of cards face down under them and the same cards above are alike
// for the search, so arrangements that differ only in the order of such piles are one position
// and share one key.

#include <array>
#include <cstddef>
#include <string_view>

#include "framework/MoveSearch.h"

// Positions a search over such piles walks before it leaves the deal open: many times what real
// deals reach, and few enough for a check that runs after every move.
inline constexpr std::size_t kSingleCardSearchPositions = 1000;

template <int MaxPiles, int Capacity> class PileArrangement {
public:
    explicit PileArrangement(int pileTotal) : total(pileTotal) {}

    int Piles() const { return total; }
    int Size(int pile) const { return piles[pile].count; }
    // No card face up on the pile; Vacant: no card at all.
    bool Empty(int pile) const { return piles[pile].count == 0; }
    bool Vacant(int pile) const { return piles[pile].Empty(); }
    // Its cards, face down and up, fill the pile.
    bool Full(int pile) const { return piles[pile].Height() >= Capacity; }
    Card Top(int pile) const { return piles[pile].Top(); }

    void SetFaceDown(int pile, int cards) { piles[pile].faceDown = static_cast<uint8_t>(cards); }
    void Push(int pile, Card card) { piles[pile].up[piles[pile].count++] = PackCard(card); }
    // The top card of `from` onto `to`; the caller has checked that the rules allow it.
    PileArrangement Moved(int from, int to) const {
        PileArrangement next = *this;
        next.piles[to].TakeFrom(next.piles[from], 1);
        return next;
    }

    // Calls push(next) for every move of a pile's top card onto another pile. isOpen(p): the pile
    // takes any card (an empty pile; empty piles are alike, so only the first is tried);
    // leavesSomething(p): taking the top card leaves more than an open pile (a lone card moved
    // from one open pile to another changes nothing); takes(card, p): a pile that is not open
    // takes the card.
    template <class IsOpen, class LeavesSomething, class Takes, class Push>
    void ForEachTopCardMove(IsOpen isOpen, LeavesSomething leavesSomething, Takes takes,
                            Push push) const {
        for (int from = 0; from < total; ++from) {
            if (Empty(from)) {
                continue;
            }
            const Card moving = Top(from);
            bool triedOpen = false;
            for (int to = 0; to < total; ++to) {
                const bool open = isOpen(to);
                if (to == from ||
                    !(open ? !triedOpen && leavesSomething(from) : takes(moving, to))) {
                    continue;
                }
                triedOpen = triedOpen || open;
                push(Moved(from, to));
            }
        }
    }

    // The same for every arrangement that differs from this one only in the order of alike
    // piles.
    PositionKey Key() const {
        std::array<std::string_view, MaxPiles> names;
        for (int p = 0; p < total; ++p) {
            names[static_cast<std::size_t>(p)] = piles[p].Bytes();
        }
        return FoldedKey(names, static_cast<std::size_t>(total));
    }

private:
    int total;
    SearchColumn<Capacity> piles[MaxPiles];
};

// Whether some arrangement the moves reach from `start` leads on: expand(arrangement, push) as
// for SearchForProgress. The deal stays open when the walk meets its bound.
template <class Arrangement, class Expand>
bool ArrangementsLeadOn(const Arrangement& start, Expand expand) {
    return SearchLeavesDealOpen(SearchForProgress(
        start, [](const Arrangement& arrangement) { return arrangement.Key(); }, expand,
        kSingleCardSearchPositions));
}
