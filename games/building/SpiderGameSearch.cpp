#include "games/building/SpiderGame.h"

// The game-over search: after every change it decides whether the player still has a useful
// move. Fixed checks answer the common cases; the rest is a bounded search over every
// arrangement of the columns that moves of runs reach.

#include <array>

#include "framework/MoveSearch.h"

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
        if (singleCardsGoHome && TopGoesHome(ColumnTop(c))) {
            return true;
        }
    }
    return RunMovesFindProgress();
}

bool SpiderGame::TopGoesHome(Card top) const {
    for (int f = 0; f < variant.foundations; ++f) {
        if (FitsOn(top, piles.foundations[f], true)) {
            return true;
        }
    }
    return false;
}

namespace {

using Column = SearchColumn<SpiderGame::kColumnCapacity>;
using Columns = std::array<Column, SpiderGame::kMaxColumns>;

// The length of the run of one suit on top of `column`, read from the packed cards: each card
// of it one rank below the card beneath, in the same suit.
int RunOnTop(const Column& column) {
    int length = 1;
    for (int i = column.count - 2; i >= 0 && length < SpiderGame::kSuitLength; --i) {
        const int lower = column.up[i] - 1;
        const int upper = column.up[i + 1] - 1;
        if (lower / 16 != upper / 16 || (upper % 16 + 1) % 13 != lower % 16) {
            break;
        }
        ++length;
    }
    return length;
}

} // namespace

// Progress is a column left with face-down cards only (a card to turn), a complete suit on top
// of a column, or, when single cards go home, a top card that fits a foundation. The
// foundations never change on the way, so they are no part of a position; the columns are
// interchangeable, so a position is named by its columns in sorted order.
bool SpiderGame::RunMovesFindProgress() const {
    const int columns = variant.columns;
    Columns start;
    for (int c = 0; c < columns; ++c) {
        start[c].faceDown = static_cast<uint8_t>(piles.faceDownCount[c]);
        for (int i = piles.faceDownCount[c]; i < piles.columnCount[c]; ++i) {
            start[c].up[start[c].count++] = PackCard(piles.columns[c][i]);
        }
    }
    const bool singleCardsGoHome = !SuitAssembled();
    auto keyOf = [columns](const Columns& position) {
        std::array<std::string_view, kMaxColumns> names;
        for (int c = 0; c < columns; ++c) {
            names[c] = position[c].Bytes();
        }
        return FoldedKey(names, static_cast<size_t>(columns));
    };
    auto expand = [&](const Columns& position, auto push) {
        int runs[kMaxColumns] = {};
        for (int c = 0; c < columns; ++c) {
            const Column& column = position[c];
            if (column.count == 0) {
                if (column.faceDown > 0) {
                    return true;
                }
                continue;
            }
            runs[c] = RunOnTop(column);
            if (runs[c] == kSuitLength || (singleCardsGoHome && TopGoesHome(column.Top()))) {
                return true;
            }
        }
        // Each move is laid out on one copy and taken back after its push.
        Columns scratch = position;
        for (int a = 0; a < columns; ++a) {
            const Column& from = position[a];
            for (int length = 1; length <= runs[a]; ++length) {
                const Card lowest = from.At(from.count - length);
                const bool wholeColumn = length == from.Height();
                bool triedEmpty = false;
                for (int b = 0; b < columns; ++b) {
                    const Column& to = position[b];
                    if (b == a || to.Height() + length > kColumnCapacity) {
                        continue;
                    }
                    if (to.Empty()) {
                        // Every empty column is the same place, and a whole column moved into
                        // one gives the position back.
                        if (triedEmpty || wholeColumn) {
                            continue;
                        }
                        triedEmpty = true;
                    } else if ((lowest.GetRank() + 1) % 13 != to.Top().GetRank() ||
                               !FitsOn(lowest, to.Top(), false)) {
                        // Ranks first: most pairs fail there, before the call.
                        continue;
                    }
                    scratch[b].TakeFrom(scratch[a], length);
                    push(scratch);
                    scratch[a].TakeFrom(scratch[b], length);
                }
            }
        }
        return false;
    };
    return SearchLeavesDealOpen(SearchForProgress(start, keyOf, expand, kSearchPositions));
}
