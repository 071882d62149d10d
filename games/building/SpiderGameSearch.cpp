#include "games/building/SpiderGame.h"

// The game-over search: after every change it decides whether the player still has a useful
// move, by fixed checks and one bounded play-out of the columns' runs on a copy.

#include <algorithm>

#include "settings/Preferences.h"

bool SpiderGame::CheckGameOver() {
    SettleOver(!dragging && !FindsMove(), TableCleared());
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

bool SpiderGame::FindsMove() const {
    if (deck.Remaining() > 0) {
        return true;
    }
    for (int c = 0; c < variant.columns; ++c) {
        if (piles.columnCount[c] > 0 && !ColumnHasFaceUp(c)) {
            return true;
        }
    }
    const bool singleCardsGoHome = !SuitAssembled();
    for (int c = 0; c < variant.columns; ++c) {
        const int n = piles.columnCount[c];
        if (n == 0) {
            continue;
        }
        if (MovableRunLength(piles.columns[c], n, piles.faceDownCount[c]) == kSuitLength) {
            return true;
        }
        for (int f = 0; f < variant.foundations && singleCardsGoHome; ++f) {
            if (FitsOn(ColumnTop(c), piles.foundations[f], true)) {
                return true;
            }
        }
    }
    return ColumnPlayFindsMove();
}

// Runs move onto the copied tops of other columns, each card at most once, so the play-out always
// ends. Every pass first looks at all moves for a useful one: a move that uncovers a face-down
// card, completes a thirteen-card run, or (when single cards may go home) uncovers a card that
// fits a foundation. Only when none is useful does it make the first possible move and look again.
bool SpiderGame::ColumnPlayFindsMove() const {
    struct Column {
        Card cards[kColumnCapacity];
        bool moved[kColumnCapacity] = {};
        int count = 0;
        int faceDown = 0;
    };
    Column copy[kMaxColumns];
    for (int c = 0; c < variant.columns; ++c) {
        std::copy(piles.columns[c], piles.columns[c] + kColumnCapacity, copy[c].cards);
        copy[c].count = piles.columnCount[c];
        copy[c].faceDown = piles.faceDownCount[c];
    }
    const bool singleCardsGoHome = !SuitAssembled();
    auto goesHome = [&](Card card) {
        for (int f = 0; f < variant.foundations; ++f) {
            if (FitsOn(card, piles.foundations[f], true)) {
                return true;
            }
        }
        return false;
    };
    auto fits = [&](const Column& from, int i, const Column& to) {
        if (to.count + from.count - i > kColumnCapacity) {
            return false;
        }
        if (to.count == 0) {
            return i > 0;
        }
        return to.count > to.faceDown && FitsOn(from.cards[i], to.cards[to.count - 1], false);
    };
    auto useful = [&](const Column& from, int i, const Column& to) {
        if (i > 0 && i == from.faceDown) {
            return true;
        }
        if (singleCardsGoHome && i > 0 && goesHome(from.cards[i - 1])) {
            return true;
        }
        Card joined[kColumnCapacity];
        std::copy(to.cards, to.cards + to.count, joined);
        std::copy(from.cards + i, from.cards + from.count, joined + to.count);
        const int n = to.count + from.count - i;
        return MovableRunLength(joined, n, to.faceDown) == kSuitLength;
    };
    for (int pass = 0; pass <= kMaxColumns * kColumnCapacity; ++pass) {
        int moveFrom = -1;
        int moveAt = -1;
        int moveTo = -1;
        for (int a = 0; a < variant.columns; ++a) {
            const Column& from = copy[a];
            if (from.count <= from.faceDown) {
                continue;
            }
            const int run = MovableRunLength(from.cards, from.count, from.faceDown);
            for (int i = from.count - run; i < from.count; ++i) {
                if (from.moved[i]) {
                    continue;
                }
                for (int b = 0; b < variant.columns; ++b) {
                    if (b == a || !fits(from, i, copy[b])) {
                        continue;
                    }
                    if (useful(from, i, copy[b])) {
                        return true;
                    }
                    if (moveFrom < 0) {
                        moveFrom = a;
                        moveAt = i;
                        moveTo = b;
                    }
                }
            }
        }
        if (moveFrom < 0) {
            return false;
        }
        Column& from = copy[moveFrom];
        Column& to = copy[moveTo];
        for (int k = moveAt; k < from.count; ++k) {
            to.moved[to.count] = true;
            to.cards[to.count++] = from.cards[k];
        }
        from.count = moveAt;
    }
    return false;
}
