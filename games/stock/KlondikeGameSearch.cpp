#include "games/stock/KlondikeGame.h"

// The game-over search: after every move it decides whether the player still has a useful move.
// It does not try every sequence of moves; it follows a fixed set of checks, so the moment a deal
// ends is always the same for the same position.

#include <algorithm>

#include "framework/StockWaste.h"
#include "settings/Preferences.h"

namespace {

constexpr int kMaxCopyPasses = 64; // the copy play-out stops even if moves could cycle

} // namespace

// ---- The game-over search ----------------------------------------------------------------------

bool KlondikeGame::FitsSomeFoundation(Card card) const {
    for (const Card& top : piles.foundations) {
        if (FitsOn(card, top, true)) {
            return true;
        }
    }
    return false;
}

// The cards that can come to the top of the waste, the later passes taken in the order the
// recycles really deal them.
std::vector<Card> KlondikeGame::WasteCandidates() const {
    return StockWaste::CandidatesOf(piles.waste, piles.wasteCount, deck, GetCardsDealt(),
                                    StockWaste::RecyclesLeft(GetRecycles(), recyclesUsed),
                                    StockWaste::Recycle::TopFirst);
}

bool KlondikeGame::SomeCandidateFitsColumns(const std::vector<Card>& candidates) const {
    bool anyEmpty = false;
    for (int c = 0; c < kColumns; ++c) {
        anyEmpty = anyEmpty || piles.columnCount[c] == 0;
    }
    for (const Card& card : candidates) {
        for (int c = 0; c < kColumns; ++c) {
            if (ColumnHasFaceUp(c) && FitsOn(card, ColumnTop(c), false)) {
                return true;
            }
        }
        if (anyEmpty && EmptyColumnTakes(card)) {
            return true;
        }
    }
    return false;
}

// Plays the face-up cards out on a copy of the columns, moving whole movable runs, to see whether
// a foundation move or a face-down card can be reached. Column `fixed` never moves.
bool KlondikeGame::CopiesFindMove() const {
    for (int fixed = 0; fixed < kColumns; ++fixed) {
        if (piles.columnCount[fixed] == 0) {
            continue;
        }
        std::vector<Card> copy[kColumns];
        for (int c = 0; c < kColumns; ++c) {
            copy[c].assign(piles.columns[c] + piles.faceDownCount[c],
                           piles.columns[c] + piles.columnCount[c]);
        }
        bool moved = true;
        for (int pass = 0; moved && pass < kMaxCopyPasses; ++pass) {
            moved = false;
            for (const auto& column : copy) {
                if (!column.empty() && FitsSomeFoundation(column.back())) {
                    return true;
                }
            }
            for (int c = 0; c < kColumns; ++c) {
                if (c == fixed || copy[c].empty()) {
                    continue;
                }
                const int size = static_cast<int>(copy[c].size());
                const int k = MovableRunLength(copy[c].data(), size, 0);
                const Card lowest = copy[c][size - k];
                for (int d = 0; d < kColumns; ++d) {
                    if (d == c || copy[d].empty() || !FitsOn(lowest, copy[d].back(), false)) {
                        continue;
                    }
                    copy[d].insert(copy[d].end(), copy[c].end() - k, copy[c].end());
                    copy[c].resize(size - k);
                    moved = true;
                    if (copy[c].empty() && piles.faceDownCount[c] > 0) {
                        return true;
                    }
                    break;
                }
            }
        }
    }
    return false;
}

bool KlondikeGame::ColumnsFindMove(const std::vector<Card>& candidates) const {
    for (int a = 0; a < kColumns; ++a) {
        if (!ColumnHasFaceUp(a)) {
            continue;
        }
        const Card lowest = LowestFaceUp(a);
        const bool hidesCards = piles.faceDownCount[a] > 0;
        for (int b = 0; b < kColumns; ++b) {
            if (b == a) {
                continue;
            }
            if (ColumnHasFaceUp(b) && FitsOn(lowest, ColumnTop(b), false)) {
                if (hidesCards) {
                    return true;
                }
                // The move would empty column a: useful only if something can then fill it.
                for (const Card& card : candidates) {
                    if (EmptyColumnTakes(card)) {
                        return true;
                    }
                }
                for (int j = 0; j < kColumns; ++j) {
                    if (j == b || !ColumnHasFaceUp(j)) {
                        continue;
                    }
                    if (EmptyColumnsTakeAny() ||
                        (piles.faceDownCount[j] > 0 &&
                         LowestFaceUp(j).GetRank() == RankBelow(startRank))) {
                        return true;
                    }
                }
            } else if (piles.columnCount[b] == 0 && hidesCards && EmptyColumnTakes(lowest)) {
                return true;
            }
        }
    }
    return false;
}

bool KlondikeGame::FoundationsTakeCandidate(std::vector<Card> candidates) const {
    auto add = [&candidates](Card card) { candidates.push_back(card); };
    for (int c = 0; c < kColumns; ++c) {
        if (ColumnHasFaceUp(c)) {
            add(ColumnTop(c));
        }
    }
    if (GetMovePartial()) {
        for (int a = 0; a < kColumns; ++a) {
            for (int k = piles.faceDownCount[a] + 1; k < piles.columnCount[a]; ++k) {
                const Card card = piles.columns[a][k];
                for (int b = 0; b < kColumns; ++b) {
                    if (b != a && ColumnHasFaceUp(b) && FitsOn(card, ColumnTop(b), false)) {
                        add(piles.columns[a][k - 1]);
                    }
                }
            }
        }
    }
    for (const Card& card : candidates) {
        if (card.GetRank() == startRank) {
            return true;
        }
        for (const Card& top : piles.foundations) {
            if (top != Card() && FitsOn(card, top, true)) {
                return true;
            }
        }
    }
    return false;
}

bool KlondikeGame::FindsMove() {
    if (dragging || (recyclesUsed == 0 && deck.Remaining() > 0)) {
        return true;
    }
    for (int c = 0; c < kColumns; ++c) {
        if (piles.columnCount[c] > 0 && piles.faceDownCount[c] == piles.columnCount[c]) {
            return true;
        }
    }
    std::vector<Card> candidates;
    if (variant.searchesWaste) {
        candidates = WasteCandidates();
        if (SomeCandidateFitsColumns(candidates)) {
            return true;
        }
    }
    if (ExtraPilesFindMove()) {
        return true;
    }
    if (variant.searchesCopies && CopiesFindMove()) {
        return true;
    }
    return variant.searchesColumns &&
           (ColumnsFindMove(candidates) || FoundationsTakeCandidate(candidates));
}

bool KlondikeGame::CheckGameOver() {
    bool ended = endedByUser || !FindsMove();
    if (ended && AutoGameOverOn == 0 && !endedByUser && !AllCardsHome()) {
        ended = false;
    }
    SetOver(ended);
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

bool KlondikeGame::IsWon() {
    return over && AllCardsHome();
}

bool KlondikeGame::AllCardsHome() const {
    if (piles.wasteCount > 0 || deck.Remaining() > 0) {
        return false;
    }
    return std::all_of(std::begin(piles.columnCount), std::end(piles.columnCount),
                       [](int32_t n) { return n == 0; });
}
