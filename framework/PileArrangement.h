#pragma once
// The piles of a game as a game-over search moves single cards between them: up to MaxPiles
// piles of up to Capacity cards, each card held as its kind. Copied by value, without the heap,
// so that a search can keep many of them.
//
// Piles with the same tag are alike but for their cards, so arrangements that differ only in
// their order are one position and share one key; a game gives every pile that differs in some
// way the search does not see (cards face down under it) a tag of its own.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/CardKinds.h"
#include "framework/MoveSearch.h"

// Positions a search over such piles walks before it leaves the deal open: many times what real
// deals reach, and few enough for a check that runs after every move.
inline constexpr std::size_t kSingleCardSearchPositions = 1000;

template <int MaxPiles, int Capacity> class PileArrangement {
public:
    explicit PileArrangement(int pileTotal) : total(static_cast<uint8_t>(pileTotal)) {}

    int Piles() const { return total; }
    int Size(int pile) const { return sizes[pile]; }
    bool Empty(int pile) const { return sizes[pile] == 0; }
    bool Full(int pile) const { return sizes[pile] >= Capacity; }
    Card Top(int pile) const { return CardOfKind(cards[pile][sizes[pile] - 1]); }

    void SetTag(int pile, int tag) { tags[pile] = static_cast<uint8_t>(tag); }
    void Push(int pile, Card card) {
        cards[pile][sizes[pile]++] = static_cast<uint8_t>(KindOfCard(card));
    }
    // The top card of `from` onto `to`; the caller has checked that the rules allow it.
    PileArrangement Moved(int from, int to) const {
        PileArrangement next = *this;
        next.cards[to][next.sizes[to]++] = next.cards[from][--next.sizes[from]];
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
    std::string Key() const {
        int order[MaxPiles];
        for (int p = 0; p < total; ++p) {
            order[p] = p;
        }
        std::sort(order, order + total, [this](int a, int b) { return Less(a, b); });
        std::string key;
        key.reserve(static_cast<size_t>(2 * total + CardCount()));
        for (int i = 0; i < total; ++i) {
            const int p = order[i];
            key += static_cast<char>(tags[p]);
            key += static_cast<char>(sizes[p]);
            key.append(reinterpret_cast<const char*>(cards[p]), sizes[p]);
        }
        return key;
    }

private:
    int CardCount() const {
        int n = 0;
        for (int p = 0; p < total; ++p) {
            n += sizes[p];
        }
        return n;
    }
    // Any fixed order of the piles' contents makes the key; the cheapest looks at the tag and the
    // size before the cards.
    bool Less(int a, int b) const {
        if (tags[a] != tags[b]) {
            return tags[a] < tags[b];
        }
        if (sizes[a] != sizes[b]) {
            return sizes[a] < sizes[b];
        }
        return std::memcmp(cards[a], cards[b], sizes[a]) < 0;
    }

    uint8_t total;
    uint8_t sizes[MaxPiles] = {};
    uint8_t tags[MaxPiles] = {};
    uint8_t cards[MaxPiles][Capacity] = {};
};

// Whether some arrangement the moves reach from `start` leads on: expand(arrangement, push) as
// for SearchForProgress. The deal stays open when the walk meets its bound.
template <class Arrangement, class Expand>
bool ArrangementsLeadOn(const Arrangement& start, Expand expand) {
    return SearchLeavesDealOpen(SearchForProgress(
        start, [](const Arrangement& arrangement) { return arrangement.Key(); }, expand,
        kSingleCardSearchPositions));
}
