#include "games/stock/BusyAcesGame.h"

// The game-over search: after every move it decides whether the player still has a useful move.
// It follows a fixed set of checks rather than trying every sequence of moves, so the moment a
// deal ends is always the same for the same position. A pile-to-pile move alone never keeps the
// game going unless it uncovers a card for a foundation or empties a pile while the waste has
// cards.

#include <algorithm>

#include "settings/Preferences.h"

// The cards that can come to the top of the waste: its top card; every d-th card of the pack and
// the pack's last one; and, while a recycle is left, every d-th card of the next pass and its
// last one, taken in the order that pass really turns them (the recycle gives back the waste with
// the rest of the pack on it). The list grows as needed: two packs can list about 200 cards.
std::vector<Card> BusyAcesGame::Candidates() const {
    std::vector<Card> candidates;
    const int d = std::max(GetCardsDealt(), 1);
    const int r = deck.Remaining();
    const int w = piles.wasteCount;
    candidates.reserve(static_cast<size_t>(2 * (w + r) + variant.pileTotal + 2));
    if (w > 0) {
        candidates.push_back(piles.waste[w - 1]);
    }
    for (int p = d - 1; p < r; p += d) {
        candidates.push_back(deck.PeekCard(p));
    }
    if (r > 0) {
        candidates.push_back(deck.PeekCard(r - 1));
    }
    if (!RecycleLeft()) {
        return candidates;
    }
    // After this pass the waste holds its cards and then the whole pack, bottom first.
    const int total = w + r;
    auto passCard = [&](int q) { return q < w ? piles.waste[q] : deck.PeekCard(q - w); };
    auto nextPassCard = [&](int p) {
        return passCard(variant.recycleKeepsOrder ? p : total - 1 - p);
    };
    for (int p = d - 1; p < total; p += d) {
        candidates.push_back(nextPassCard(p));
    }
    if (total > 0) {
        candidates.push_back(nextPassCard(total - 1));
    }
    return candidates;
}

// A full pile takes nothing, so it is never counted as a place for a card.
bool BusyAcesGame::CandidateFitsPile(const std::vector<Card>& candidates) const {
    for (const Card& card : candidates) {
        for (int i = 0; i < variant.pileTotal; ++i) {
            const int n = piles.tableauCount[i];
            if (n == 0 || (n < kPileCapacity && FitsOn(card, PileTop(i), false))) {
                return true;
            }
        }
    }
    return false;
}

bool BusyAcesGame::GoesHome(Card card) const {
    if (card == Card()) {
        return false;
    }
    if (card.GetRank() == startRank) {
        return true;
    }
    for (int j = 0; j < variant.foundationTotal; ++j) {
        const Card top = piles.foundations[j];
        if (top != Card() && FitsOn(card, top, true)) {
            return true;
        }
    }
    return false;
}

// The pile tops join the candidates: any of them that goes home is a move.
bool BusyAcesGame::CandidateGoesHome(const std::vector<Card>& candidates) const {
    for (const Card& card : candidates) {
        if (GoesHome(card)) {
            return true;
        }
    }
    for (int i = 0; i < variant.pileTotal; ++i) {
        if (GoesHome(PileTop(i))) {
            return true;
        }
    }
    return false;
}

// Each pile in turn plays its cards one by one onto the first other pile top that takes them, on
// a copy of the tops: a card uncovered that goes home, or a pile emptied while the waste has a
// card for it, is a useful move. Moves onto empty piles are not tried.
bool BusyAcesGame::PileChainFindsMove() const {
    const int total = variant.pileTotal;
    for (int a = 0; a < total; ++a) {
        if (piles.tableauCount[a] == 0) {
            continue;
        }
        Card tops[kMaxPiles];
        int sizes[kMaxPiles];
        for (int i = 0; i < total; ++i) {
            tops[i] = PileTop(i);
            sizes[i] = piles.tableauCount[i];
        }
        for (int i = piles.tableauCount[a] - 1; i >= 0; --i) {
            int b = 0;
            while (b < total && (b == a || tops[b] == Card() || sizes[b] >= kPileCapacity ||
                                 !FitsOn(tops[a], tops[b], false))) {
                ++b;
            }
            if (b == total) {
                break;
            }
            tops[b] = tops[a];
            ++sizes[b];
            tops[a] = i > 0 ? piles.tableau[a][i - 1] : Card();
            if (GoesHome(tops[a]) || (tops[a] == Card() && piles.wasteCount > 0)) {
                return true;
            }
        }
    }
    return false;
}

bool BusyAcesGame::FindsMove() const {
    if (dragging || (variant.firstPassKeepsGoing && recyclesUsed == 0 && deck.Remaining() > 0)) {
        return true;
    }
    const std::vector<Card> candidates = Candidates();
    return CandidateFitsPile(candidates) || CandidateGoesHome(candidates) || PileChainFindsMove();
}

bool BusyAcesGame::CheckGameOver() {
    over = endedByUser || !FindsMove();
    if (over && AutoGameOverOn == 0 && !endedByUser && !IsWon()) {
        over = false;
    }
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}
