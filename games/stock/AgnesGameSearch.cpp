#include "games/stock/AgnesGame.h"

// The game-over search: after every change it decides whether the player still has a useful
// move. Useful is a card sent home, a face-down card turned or a reserve card played; while the
// stock has cards a press deals them. Moving runs between the columns only leads there, and until
// something useful happens the foundations and the reserve tops stay as they are, so the search
// walks every arrangement of the columns those moves reach and looks in each for a way on.

#include <algorithm>
#include <array>
#include <cstdint>

#include "framework/ColumnSearch.h"
#include "framework/MoveSearch.h"

namespace {

using Column = SearchColumn<KlondikeGame::kColumnCapacity>;
using Columns = std::array<Column, KlondikeGame::kColumns>;

} // namespace

// What stays fixed while the cards only move between columns.
struct AgnesGame::SearchFacts {
    std::array<CardCodes, 64> places = {}; // the column tops each card goes onto, by its code
    CardCodes intoEmpty = 0;               // the cards an empty column takes
    CardCodes goesHome = 0;                // the cards some foundation takes
    CardCodes takesReserveCard = 0;        // the column tops a reserve top goes onto
    bool reserveCardIntoEmpty = false;     // an empty column takes a reserve top
    bool reserveCardGoesHome = false;
};

// A deal is won only once no move is left: the last card in the hand is not home yet.
bool AgnesGame::CheckGameOver() {
    const bool noMoveLeft = !FindsMove();
    SettleOver(noMoveLeft, noMoveLeft && AllCardsHome());
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

bool AgnesGame::FindsMove() const {
    if (dragging || handCount > 0 || deck.Remaining() > 0) {
        return true;
    }
    for (int c = 0; c < kColumns; ++c) {
        if (piles.columnCount[c] > 0 && !ColumnHasFaceUp(c)) {
            return true;
        }
    }
    return ColumnMovesFindProgress();
}

AgnesGame::SearchFacts AgnesGame::GatherSearchFacts() const {
    SearchFacts facts;
    facts.places =
        BuiltDownPlaces([this](Card card, Card onto) { return FitsOn(card, onto, false); });
    facts.intoEmpty = CardsWhere([this](Card card) { return EmptyColumnTakes(card); });
    facts.goesHome = CardsWhere([this](Card card) {
        return std::any_of(std::begin(piles.foundations), std::end(piles.foundations),
                           [&](Card top) { return FitsOn(card, top, true); });
    });
    for (int pile = 0; pile < kReserves; ++pile) {
        const Card top = PlayableReserveTop(pile);
        if (top == Card()) {
            continue;
        }
        const std::uint8_t code = PackCard(top);
        facts.takesReserveCard |= facts.places[code];
        facts.reserveCardIntoEmpty = facts.reserveCardIntoEmpty || HoldsCode(facts.intoEmpty, code);
        facts.reserveCardGoesHome = facts.reserveCardGoesHome || HoldsCode(facts.goesHome, code);
    }
    return facts;
}

// Every arrangement of the columns that moves of runs reach, until one in which a face-down card
// can be turned, a column top goes home or a reserve top can be played. The columns are alike, so
// arrangements that differ only in their order are one.
bool AgnesGame::ColumnMovesFindProgress() const {
    const SearchFacts facts = GatherSearchFacts();
    if (facts.reserveCardGoesHome) {
        return true;
    }
    Columns start;
    for (int c = 0; c < kColumns; ++c) {
        Column& column = start[c];
        column.faceDown = static_cast<std::uint8_t>(piles.faceDownCount[c]);
        for (int i = piles.faceDownCount[c]; i < piles.columnCount[c]; ++i) {
            column.up[column.count++] = PackCard(piles.columns[c][i]);
        }
    }
    const bool partial = GetMovePartial();
    auto columnHash = [](const Column& column) { return PileHash(column.Bytes()); };
    auto expand = [&](const Columns& position, auto push) {
        for (const Column& column : position) {
            if (column.count == 0) {
                // A card to turn, or a place for a reserve card.
                if (column.faceDown > 0 || facts.reserveCardIntoEmpty) {
                    return true;
                }
                continue;
            }
            const std::uint8_t top = column.up[column.count - 1];
            if (HoldsCode(facts.goesHome, top) ||
                (column.Height() < kColumnCapacity && HoldsCode(facts.takesReserveCard, top))) {
                return true;
            }
        }
        const ColumnsInView<kColumns> view = ViewColumns(position, kColumns, columnHash);
        Columns scratch = position;
        for (int a = 0; a < kColumns; ++a) {
            PushDraggedRunMoves(scratch, view, kColumns, a, partial, kHandCapacity, facts.places,
                                facts.intoEmpty, columnHash,
                                [&](PositionKey key) { push(scratch, key); });
        }
        return false;
    };
    PileSum startSum(kColumns);
    for (const Column& column : start) {
        startSum.Add(columnHash(column));
    }
    return SearchLeavesDealOpen(
        SearchNamedForProgress(start, startSum.Key(), expand, kSearchPositions));
}
