#include "games/building/SpiderGame.h"

// The game-over search: after every change it decides whether the player still has a useful
// move. Fixed checks answer the common cases; the rest is a bounded search over every
// arrangement of the columns that moves of runs reach.

#include <array>
#include <cstdint>
#include <memory>

#include "framework/MoveSearch.h"

bool SpiderGame::CheckGameOver() {
    endTestUnfinished = false;
    SettleOver(!dragging && !FindsMove(), TableCleared());
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

bool SpiderGame::FindsMove() {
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

} // namespace

struct SpiderGame::EndSearch {
    KeptMoveSearch<Columns, PositionKey> walk{{.keptPositions = kKeptSearchPositions,
                                               .latestPositions = kLatestSearchPositions,
                                               .checkMoves = kSearchMoves,
                                               .tickMoves = kTickSearchMoves}};
};

void SpiderGame::EndSearchDeleter::operator()(EndSearch* search) const {
    std::default_delete<EndSearch>()(search);
}

// Made with each deal: making the room of its kept walk takes longer than a check may, and a
// deal's own search gives back the memory the last deal's longest walks took.
void SpiderGame::RenewEndSearch() {
    endSearch.reset(new EndSearch());
}

// What the search's moves read besides the columns: the foundations and the rule for single cards.
uint64_t SpiderGame::SearchContext() const {
    std::array<uint8_t, kMaxFoundations + 1> tops = {};
    for (int f = 0; f < variant.foundations; ++f) {
        tops[f] = PackCard(piles.foundations[f]);
    }
    tops[kMaxFoundations] = SuitAssembled() ? 1 : 0;
    return HashBytes({reinterpret_cast<const char*>(tops.data()), tops.size()}, {}).first;
}

// Progress is a column left with face-down cards only (a card to turn), a complete suit on top
// of a column, or, when single cards go home, a top card that fits a foundation. The
// foundations never change on the way, so they are no part of a position; the columns are
// interchangeable, so a position is named by its columns in any order.
bool SpiderGame::RunMovesFindProgress() {
    const int columns = variant.columns;
    Columns start;
    for (int c = 0; c < columns; ++c) {
        start[c].faceDown = static_cast<uint8_t>(piles.faceDownCount[c]);
        for (int i = piles.faceDownCount[c]; i < piles.columnCount[c]; ++i) {
            start[c].up[start[c].count++] = PackCard(piles.columns[c][i]);
        }
    }
    const bool singleCardsGoHome = !SuitAssembled();

    // By the cards' codes: the cards each card can go onto in a column, the card of its suit a
    // rank higher (the one beneath it in a run), and the cards that go home as single cards.
    std::array<uint64_t, 64> fitsUnder = {};
    std::array<uint8_t, 64> runBeneath = {};
    uint64_t goesHome = 0;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            const uint8_t code = PackCard(Card(suit, rank));
            const Card card = UnpackCard(code);
            for (int onSuit = 0; onSuit < 4; ++onSuit) {
                const uint8_t target = PackCard(Card(onSuit, (rank + 1) % 13));
                if (FitsOn(card, UnpackCard(target), false)) {
                    fitsUnder[code] |= uint64_t{1} << target;
                }
            }
            runBeneath[code] = PackCard(Card(suit, (rank + 1) % 13));
            if (singleCardsGoHome && TopGoesHome(card)) {
                goesHome |= uint64_t{1} << code;
            }
        }
    }
    // The length of the run of one suit on top of a column that is not empty.
    auto runOnTop = [&runBeneath](const Column& column) {
        int length = 1;
        for (int i = column.count - 2; i >= 0 && length < kSuitLength; --i) {
            if (column.up[i] != runBeneath[column.up[i + 1]]) {
                break;
            }
            ++length;
        }
        return length;
    };
    auto columnHash = [](const Column& column) { return PileHash(column.Bytes()); };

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
            runs[c] = runOnTop(column);
            if (runs[c] == kSuitLength || ((goesHome >> column.up[column.count - 1]) & 1) != 0) {
                return true;
            }
        }
        // The key of every position a move reaches comes from this position's: the hashes of
        // the two columns the move changed are swapped in the sum.
        const ColumnsInView<kMaxColumns> view = ViewColumns(position, columns, columnHash);
        // Each move is laid out on one copy and taken back after its push.
        Columns scratch = position;
        for (int a = 0; a < columns; ++a) {
            const Column& from = position[a];
            for (int length = 1; length <= runs[a]; ++length) {
                PushRunMoves(scratch, view, columns, a, length,
                             fitsUnder[from.up[from.count - length]], columnHash, {},
                             [&](PositionKey key) { push(scratch, key); });
            }
        }
        return false;
    };
    PileSum startSum(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        startSum.Add(columnHash(start[c]));
    }
    if (endSearch == nullptr) {
        RenewEndSearch();
    }
    const MoveSearchResult result =
        endSearch->walk.Check(start, startSum.Key(), SearchContext(), expand, endTestTick);
    endTestUnfinished = endSearch->walk.Unfinished();
    return SearchLeavesDealOpen(result);
}
