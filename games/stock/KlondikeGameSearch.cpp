#include "games/stock/KlondikeGame.h"

// The game-over search: after every move it decides whether the player still has a useful move.
// Quick checks answer the plain cases; the rest is a search over every arrangement of the columns
// that the moves between them reach, so a deal ends exactly when no sequence of moves can turn a
// card, send one home or play one from the waste or the stock.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "framework/ColumnSearch.h"
#include "framework/MoveSearch.h"
#include "framework/StockWaste.h"
#include "settings/Preferences.h"

namespace {

using Column = SearchColumn<KlondikeGame::kColumnCapacity>;
using Columns = std::array<Column, KlondikeGame::kColumns>;

// One of the pack's 52 cards, which the search's codes name.
bool OfThePack(Card card) {
    return card.GetSuit() >= 0 && card.GetSuit() <= 3 && card.GetRank() >= 0 &&
           card.GetRank() <= 12;
}

// The columns as the search sees them; none while a face-up card lies outside the pack's 52 (a
// joker nobody named), which is outside what the search knows.
std::optional<Columns> SearchedColumns(const KlondikeGame::Piles& piles) {
    Columns columns;
    for (int c = 0; c < KlondikeGame::kColumns; ++c) {
        columns[c].faceDown = static_cast<std::uint8_t>(piles.faceDownCount[c]);
        for (int i = piles.faceDownCount[c]; i < piles.columnCount[c]; ++i) {
            if (!OfThePack(piles.columns[c][i])) {
                return std::nullopt;
            }
            columns[c].up[columns[c].count++] = PackCard(piles.columns[c][i]);
        }
    }
    return columns;
}

// The search's rules named in one number, so that the kept walk starts afresh when they change.
// Where a card goes in a column follows from the game and its start rank.
std::uint64_t KeptWalkContext(const ColumnSearch& search, int startRank) {
    const std::uint64_t named[] = {search.goesHome,
                                   search.intoEmpty,
                                   search.takesCardInPlay,
                                   static_cast<std::uint64_t>(search.emptyTakesCardInPlay),
                                   static_cast<std::uint64_t>(search.partial),
                                   static_cast<std::uint64_t>(startRank)};
    return HashBytes({reinterpret_cast<const char*>(named), sizeof(named)}, {}).first;
}

} // namespace

struct KlondikeGame::EndSearch {
    KeptMoveSearch<Columns, PositionKey> walk{{.keptPositions = kKeptSearchPositions,
                                               .latestPositions = kLatestSearchPositions,
                                               .checkMoves = kSearchMoves,
                                               .tickMoves = kTickSearchMoves}};
};

void KlondikeGame::EndSearchDeleter::operator()(EndSearch* search) const {
    std::default_delete<EndSearch>()(search);
}

// Made with each deal: making the room of its kept walk takes longer than a check may, and a
// deal's own search gives back the memory the last deal's longest walks took.
void KlondikeGame::RenewEndSearch() {
    endSearch.reset(new EndSearch());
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
std::vector<Card> KlondikeGame::CardsInPlay() const {
    return StockWaste::CandidatesOf(piles.waste, piles.wasteCount, deck, GetCardsDealt(),
                                    StockWaste::RecyclesLeft(GetRecycles(), recyclesUsed),
                                    StockWaste::Recycle::TopFirst);
}

// While no card is turned, sent home or played from outside the columns, the foundations and
// the cards in play stay as they are.
ColumnSearch KlondikeGame::SearchRules() const {
    ColumnSearch search;
    search.places =
        BuiltDownPlaces([this](Card card, Card onto) { return FitsOn(card, onto, false); });
    search.checkedRuns = RunsAreChecked();
    if (search.checkedRuns) {
        search.links =
            BuiltDownPlaces([this](Card card, Card onto) { return RunLinks(onto, card); });
    }
    search.intoEmpty = CardsWhere([this](Card card) { return EmptyColumnTakes(card); });
    search.goesHome = CardsWhere([this](Card card) { return FitsSomeFoundation(card); });
    search.partial = GetMovePartial();
    search.longestRun = kHandCapacity;
    for (const Card& card : CardsInPlay()) {
        if (OfThePack(card)) {
            search.AddCardInPlay(card, EmptyColumnTakes(card));
        } else {
            // The codes name only the pack's 52 cards: the joker counts where it goes home.
            search.cardInPlayGoesHome = search.cardInPlayGoesHome || FitsSomeFoundation(card);
        }
    }
    return search;
}

// The search walks the arrangements of the columns' face-up cards until one makes progress. The
// columns follow one rule each, so a position is named by its columns in any order.
bool KlondikeGame::ArrangementsFindProgress() {
    const std::optional<Columns> start = SearchedColumns(piles);
    const ColumnSearch search = SearchRules();
    if (!start || search.cardInPlayGoesHome) {
        return true;
    }
    if (endSearch == nullptr) {
        RenewEndSearch();
    }
    const MoveSearchResult result = endSearch->walk.Check(
        *start, ColumnsKey(*start), KeptWalkContext(search, startRank),
        [&search](const Columns& position, auto push) { return search.Expand(position, push); },
        endTestTick);
    endTestUnfinished = endSearch->walk.Unfinished();
    return SearchLeavesDealOpen(result);
}

bool KlondikeGame::ArrangementsFindProgressAfresh(std::size_t maxPositions) const {
    const std::optional<Columns> start = SearchedColumns(piles);
    const ColumnSearch search = SearchRules();
    if (!start || search.cardInPlayGoesHome) {
        return true;
    }
    return SearchLeavesDealOpen(search.SearchFrom(*start, maxPositions));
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
    // A finished deal has nothing left to play, though a left-over joker may lie on a column,
    // where the search cannot name it.
    if (AllCardsHome()) {
        return false;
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
