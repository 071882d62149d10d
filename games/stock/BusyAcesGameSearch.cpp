#include "games/stock/BusyAcesGame.h"

// The game-over search: after every move it decides whether the player still has a useful move.
// It follows a fixed set of checks rather than trying every sequence of moves, so the moment a
// deal ends is always the same for the same position. A pile-to-pile move alone never keeps the
// game going unless it uncovers a card for a foundation or empties a pile while the waste has
// cards.

#include <algorithm>

#include "settings/Preferences.h"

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
            if (GoesHome(tops[a]) || (tops[a] == Card() && !waste.Empty())) {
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
    const std::vector<Card> candidates =
        waste.Candidates(deck, GetCardsDealt(), RecycleLeft(), variant.recycle);
    return CandidateFitsPile(candidates) || CandidateGoesHome(candidates) || PileChainFindsMove();
}

bool BusyAcesGame::CheckGameOver() {
    SettleStuckOver(!endedByUser && !FindsMove());
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}
