#include "games/stock/GateGame.h"

// The game-over search and the undo snapshot. The search walks every arrangement of the piles
// that moves of runs reach and asks whether, in one of them, a pile top goes home or a post card
// or a card the stock can bring up has somewhere to go.

#include <array>
#include <cstdint>

#include "framework/ColumnSearch.h"
#include "framework/FannedColumns.h"
#include "framework/MoveSearch.h"
#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "settings/Preferences.h"

// ---- The game-over search ----------------------------------------------------------------------

bool GateGame::FitsSomeFoundation(Card card) const {
    for (const Card& top : piles.foundations) {
        if (top == Card() ? card.GetRank() == piles.startRank : FitsOn(card, top, true)) {
            return true;
        }
    }
    return false;
}

// The cards the stock can bring to the waste's top, the top card among them: every pack card,
// and while a recycle is left every waste card.
std::vector<Card> GateGame::StockCandidates() const {
    return StockWaste::CandidatesOf(piles.waste, piles.wasteCount, deck, 1,
                                    StockWaste::RecyclesLeft(GetRecycles(), recyclesUsed),
                                    StockWaste::Recycle::TopFirst);
}

// While the cards only move between piles, the foundations, the posts and the waste stay as they
// are. A card in play is a post's last card or one the stock can bring to the waste's top.
ColumnSearch GateGame::SearchRules() const {
    ColumnSearch search;
    search.places =
        BuiltDownPlaces([this](Card card, Card onto) { return FitsOn(card, onto, false); });
    search.goesHome = CardsWhere([this](Card card) { return FitsSomeFoundation(card); });
    // An empty pile takes a post card always, a pile's run or a waste card with FillFromWaste.
    const bool fillFromWaste = GetFillFromWaste();
    search.intoEmpty = fillFromWaste ? CardsWhere([](Card) { return true; }) : 0;
    search.partial = GetMovePartial();
    search.longestRun = kHandCapacity;
    if (piles.leftPostCount > 0) {
        search.AddCardInPlay(piles.leftPost[piles.leftPostCount - 1], true);
    }
    if (piles.rightPostCount > 0) {
        search.AddCardInPlay(piles.rightPost[piles.rightPostCount - 1], true);
    }
    for (const Card& card : StockCandidates()) {
        search.AddCardInPlay(card, fillFromWaste);
    }
    return search;
}

// A pile card home, a post card played and a waste card played are progress; so is a turn of
// the stock before the first recycle. After it, turning and recycling only bring cards up,
// which leads somewhere only when one of them can be played.
bool GateGame::FindsMove() const {
    if (dragging || handCount > 0 || (recyclesUsed == 0 && deck.Remaining() > 0)) {
        return true;
    }
    return PileMovesFindProgress();
}

// Every arrangement of the piles that moves of runs reach, until one in which a pile top goes
// home or a card in play finds a place. The piles are alike, so arrangements that differ only in
// their order are one.
bool GateGame::PileMovesFindProgress() const {
    const ColumnSearch search = SearchRules();
    if (search.cardInPlayGoesHome) {
        return true;
    }
    std::array<SearchColumn<kPileCapacity>, kPiles> start;
    for (int p = 0; p < kPiles; ++p) {
        for (int i = 0; i < piles.tableauCount[p]; ++i) {
            start[p].up[start[p].count++] = PackCard(piles.tableau[p][i]);
        }
    }
    return SearchLeavesDealOpen(search.SearchFrom(start, kSearchPositions));
}

bool GateGame::CheckGameOver() {
    const bool won = IsWon();
    SettleOver(!won && !FindsMove(), won);
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

// ---- Undo snapshot -----------------------------------------------------------------------------

void GateGame::WritePiles(SnapshotWriter& out) const {
    out.WriteInt32(piles.startRank);
    out.WriteCards(piles.foundations, kFoundations);
    out.WriteCards(piles.waste, kWasteCapacity);
    out.WriteInt32(piles.wasteCount);
    out.WriteCards(piles.leftPost, kPostCapacity);
    out.WriteCards(piles.rightPost, kPostCapacity);
    out.WriteInt32(piles.leftPostCount);
    out.WriteInt32(piles.rightPostCount);
    WriteColumns(out, piles.tableau, piles.tableauCount);
}

// Counts index the fixed arrays and every card below a count is drawn, so each is checked as it
// is read, before anything of the snapshot is used.
bool GateGame::ReadPiles(SnapshotReader& in, Piles& loaded) const {
    bool ok = in.ReadInRange(loaded.startRank, 0, 12) &&
              in.ReadCardsOrEmpty(loaded.foundations, kFoundations) &&
              in.ReadCardsOrEmpty(loaded.waste, kWasteCapacity) &&
              in.ReadCount(loaded.wasteCount, kWasteCapacity) &&
              in.ReadCardsOrEmpty(loaded.leftPost, kPostCapacity) &&
              in.ReadCardsOrEmpty(loaded.rightPost, kPostCapacity) &&
              in.ReadCount(loaded.leftPostCount, kPostCapacity) &&
              in.ReadCount(loaded.rightPostCount, kPostCapacity) &&
              in.ReadCardsOrEmpty(&loaded.tableau[0][0], kPiles * kPileCapacity);
    for (int p = 0; ok && p < kPiles; ++p) {
        ok = in.ReadCount(loaded.tableauCount[p], kPileCapacity);
    }
    return ok && PilesAreSound(loaded);
}

// No empty slot lies below a count.
bool GateGame::PilesAreSound(const Piles& loaded) {
    return AreCards(loaded.waste, loaded.wasteCount) &&
           AreCards(loaded.leftPost, loaded.leftPostCount) &&
           AreCards(loaded.rightPost, loaded.rightPostCount) &&
           AreColumnsSound(loaded.tableau, loaded.tableauCount);
}
