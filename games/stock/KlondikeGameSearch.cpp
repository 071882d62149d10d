#include "games/stock/KlondikeGame.h"

// The game-over search: after every move it decides whether the player still has a useful move.
// Quick checks answer the plain cases; the rest is a search over every arrangement of the columns
// that the moves between them reach, so a deal ends exactly when no sequence of moves can turn a
// card, send one home or play one from the waste or the stock.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "framework/MoveSearch.h"
#include "framework/StockWaste.h"
#include "settings/Preferences.h"

namespace {

using Column = SearchColumn<KlondikeGame::kColumnCapacity>;
using Columns = std::array<Column, KlondikeGame::kColumns>;

std::uint64_t Bit(std::uint8_t code) {
    return std::uint64_t{1} << code;
}

bool Has(std::uint64_t codes, std::uint8_t code) {
    return ((codes >> code) & 1) != 0;
}

// One of the pack's 52 cards, which the search's codes name.
bool OfThePack(Card card) {
    return card.GetSuit() >= 0 && card.GetSuit() <= 3 && card.GetRank() >= 0 &&
           card.GetRank() <= 12;
}

PositionKey ColumnHash(const Column& column) {
    return PileHash(column.Bytes());
}

} // namespace

// What the search's moves read besides the columns, by the cards' codes. While no card is turned,
// sent home or played from the waste, the foundations, the waste and the pack stay as they are.
struct KlondikeGame::SearchRules {
    std::array<std::uint64_t, 64> fitsUnder = {};  // the cards each card goes onto in a column
    std::array<std::uint64_t, 64> linksUnder = {}; // ... and lies on in a run picked up whole
    std::uint64_t goesHome = 0;                    // the cards a foundation takes
    std::uint64_t emptyTakes = 0;                  // the cards an empty column takes
    std::uint64_t topsTakingStock = 0; // the column tops that take a card the stock brings up
    bool stockFillsEmpty = false;      // an empty column takes a card the stock brings up
    bool stockCardGoesHome = false;    // a card the stock brings up goes home
    bool partial = false;
    bool checkedRuns = false;
    int startRank = 0;

    // The rules named in one number, so that a kept walk starts afresh when they change.
    std::uint64_t Context() const {
        const std::uint64_t named[] = {goesHome,
                                       emptyTakes,
                                       topsTakingStock,
                                       static_cast<std::uint64_t>(stockFillsEmpty),
                                       static_cast<std::uint64_t>(partial),
                                       static_cast<std::uint64_t>(startRank)};
        return HashBytes({reinterpret_cast<const char*>(named), sizeof(named)}, {}).first;
    }

    // The longest run on top of a column that can be picked up, as far as the hand holds.
    int LongestRun(const Column& column) const {
        const int most = std::min<int>(column.count, kHandCapacity);
        if (!checkedRuns) {
            return most;
        }
        int length = 1;
        while (length < most && Has(linksUnder[column.up[column.count - length]],
                                    column.up[column.count - length - 1])) {
            ++length;
        }
        return length;
    }

    // A column left with face-down cards only, a column top that goes home, or a card the stock
    // can bring up that a column takes.
    bool ProgressIn(const Columns& position) const {
        bool anyEmpty = false;
        for (const Column& column : position) {
            if (column.count == 0) {
                if (column.faceDown > 0) {
                    return true;
                }
                anyEmpty = true;
                continue;
            }
            const std::uint8_t top = column.up[column.count - 1];
            if (Has(goesHome, top) ||
                (Has(topsTakingStock, top) && column.Height() < kColumnCapacity)) {
                return true;
            }
        }
        return anyEmpty && stockFillsEmpty;
    }

    // Every move of a run that can be picked up onto a column that takes it: the top card alone,
    // then with partial moves every longer run, without them the whole face-up run. The key of
    // every position a move reaches comes from this position's: the hashes of the two columns the
    // move changed are swapped in the sum.
    template <class Push> void PushMoves(const Columns& position, Push push) const {
        const ColumnsInView<kColumns> view = ViewColumns(position, kColumns, ColumnHash);
        // Each move is laid out on one copy and taken back after its push.
        Columns scratch = position;
        auto pushRun = [&](int a, int length) {
            const std::uint8_t lowest = position[a].up[position[a].count - length];
            PushRunMoves(
                scratch, view, kColumns, a, length, fitsUnder[lowest], ColumnHash, {},
                [&](PositionKey key) { push(scratch, key); }, Has(emptyTakes, lowest));
        };
        for (int a = 0; a < kColumns; ++a) {
            const int count = position[a].count;
            if (count == 0) {
                continue;
            }
            if (!partial) {
                pushRun(a, 1);
                if (count > 1 && count <= kHandCapacity) {
                    pushRun(a, count);
                }
                continue;
            }
            const int longest = LongestRun(position[a]);
            for (int length = 1; length <= longest; ++length) {
                pushRun(a, length);
            }
        }
    }
};

struct KlondikeGame::EndSearch {
    KeptMoveSearch<Columns, PositionKey> walk{{.keptPositions = kKeptSearchPositions,
                                               .latestPositions = kLatestSearchPositions,
                                               .checkMoves = kSearchMoves,
                                               .tickMoves = kTickSearchMoves}};
};

void KlondikeGame::EndSearchDeleter::operator()(EndSearch* search) const {
    std::default_delete<EndSearch>()(search);
}

// ---- The game-over search ----------------------------------------------------------------------

bool KlondikeGame::FitsSomeFoundation(Card card) const {
    for (int f = 0; f < kFoundations; ++f) {
        if (FoundationTakes(f, card)) {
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

void KlondikeGame::FillSearchRules(SearchRules& rules) const {
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            const Card card(suit, rank);
            const std::uint8_t code = PackCard(card);
            // Only a card one rank higher takes it.
            for (int onSuit = 0; onSuit < 4; ++onSuit) {
                const Card target(onSuit, (rank + 1) % 13);
                if (FitsOn(card, target, false)) {
                    rules.fitsUnder[code] |= Bit(PackCard(target));
                }
                if (RunLinks(target, card)) {
                    rules.linksUnder[code] |= Bit(PackCard(target));
                }
            }
            rules.goesHome |= FitsSomeFoundation(card) ? Bit(code) : 0;
            rules.emptyTakes |= EmptyColumnTakes(card) ? Bit(code) : 0;
        }
    }
    for (const Card& card : WasteCandidates()) {
        rules.stockCardGoesHome = rules.stockCardGoesHome || FitsSomeFoundation(card);
        if (OfThePack(card)) {
            rules.topsTakingStock |= rules.fitsUnder[PackCard(card)];
            rules.stockFillsEmpty = rules.stockFillsEmpty || EmptyColumnTakes(card);
        }
    }
    rules.partial = GetMovePartial();
    rules.checkedRuns = RunsAreChecked();
    rules.startRank = startRank;
}

// The search walks the arrangements of the columns' face-up cards until one makes progress. The
// columns follow one rule each, so a position is named by its columns in any order.
bool KlondikeGame::ArrangementsFindProgress() {
    Columns start;
    PileSum startSum(kColumns);
    for (int c = 0; c < kColumns; ++c) {
        start[c].faceDown = static_cast<std::uint8_t>(piles.faceDownCount[c]);
        for (int i = piles.faceDownCount[c]; i < piles.columnCount[c]; ++i) {
            // A face-up card outside the pack's 52 (a joker nobody named) is outside what the
            // search knows: the deal stays open.
            if (!OfThePack(piles.columns[c][i])) {
                return true;
            }
            start[c].up[start[c].count++] = PackCard(piles.columns[c][i]);
        }
        startSum.Add(ColumnHash(start[c]));
    }
    SearchRules rules;
    FillSearchRules(rules);
    if (rules.stockCardGoesHome) {
        return true;
    }
    if (endSearch == nullptr) {
        endSearch.reset(new EndSearch());
    }
    const MoveSearchResult result = endSearch->walk.Check(
        start, startSum.Key(), rules.Context(),
        [&rules](const Columns& position, auto push) {
            if (rules.ProgressIn(position)) {
                return true;
            }
            rules.PushMoves(position, push);
            return false;
        },
        endTestTick);
    endTestUnfinished = endSearch->walk.Unfinished();
    return SearchLeavesDealOpen(result);
}

// Progress is a card turned, sent home or played from the waste, or a stock press of the first
// pass, which always turns up new cards.
bool KlondikeGame::FindsMove() {
    if (dragging || (recyclesUsed == 0 && deck.Remaining() > 0)) {
        return true;
    }
    for (int c = 0; c < kColumns; ++c) {
        if (piles.columnCount[c] > 0 && piles.faceDownCount[c] == piles.columnCount[c]) {
            return true;
        }
    }
    return ArrangementsFindProgress();
}

bool KlondikeGame::CheckGameOver() {
    endTestUnfinished = false;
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
