#include "games/stock/GateGame.h"

// The game-over search and the undo snapshot. The search walks every arrangement of the piles
// that moves of runs reach and asks whether, in one of them, a pile top goes home or a post card
// or a card the stock can bring up has somewhere to go.

#include <algorithm>
#include <array>
#include <cstdint>

#include "framework/ColumnSearch.h"
#include "framework/FannedColumns.h"
#include "framework/MoveSearch.h"
#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "settings/Preferences.h"

namespace {

using Pile = SearchColumn<GateGame::kPileCapacity>;
using Arrangement = std::array<Pile, GateGame::kPiles>;

} // namespace

// What stays fixed while the cards only move between piles. A card in play is a post's last card
// or one the stock can bring to the waste's top.
struct GateGame::SearchFacts {
    std::array<CardCodes, 64> places = {}; // the pile tops each card goes onto, by its code
    CardCodes goesHome = 0;                // the cards some foundation takes
    CardCodes takesCardInPlay = 0;         // the pile tops a card in play goes onto
    bool emptyPileTakesCardInPlay = false;
    bool cardInPlayGoesHome = false;
};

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

GateGame::SearchFacts GateGame::GatherSearchFacts() const {
    SearchFacts facts;
    facts.places =
        BuiltDownPlaces([this](Card card, Card onto) { return FitsOn(card, onto, false); });
    facts.goesHome = CardsWhere([this](Card card) { return FitsSomeFoundation(card); });
    auto inPlay = [&facts](Card card, bool takenByEmptyPile) {
        const std::uint8_t code = PackCard(card);
        facts.takesCardInPlay |= facts.places[code];
        facts.emptyPileTakesCardInPlay = facts.emptyPileTakesCardInPlay || takenByEmptyPile;
        facts.cardInPlayGoesHome = facts.cardInPlayGoesHome || HoldsCode(facts.goesHome, code);
    };
    // An empty pile takes a post card always, a waste card with FillFromWaste.
    if (piles.leftPostCount > 0) {
        inPlay(piles.leftPost[piles.leftPostCount - 1], true);
    }
    if (piles.rightPostCount > 0) {
        inPlay(piles.rightPost[piles.rightPostCount - 1], true);
    }
    const bool fillFromWaste = GetFillFromWaste();
    for (const Card& card : StockCandidates()) {
        inPlay(card, fillFromWaste);
    }
    return facts;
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
    const SearchFacts facts = GatherSearchFacts();
    if (facts.cardInPlayGoesHome) {
        return true;
    }
    Arrangement start;
    for (int p = 0; p < kPiles; ++p) {
        for (int i = 0; i < piles.tableauCount[p]; ++i) {
            start[p].up[start[p].count++] = PackCard(piles.tableau[p][i]);
        }
    }
    const bool partial = GetMovePartial();
    // Only with FillFromWaste does an empty pile take a pile's run.
    const CardCodes intoEmpty = GetFillFromWaste() ? CardsWhere([](Card) { return true; }) : 0;
    auto pileHash = [](const Pile& pile) { return PileHash(pile.Bytes()); };
    auto expand = [&](const Arrangement& arrangement, auto push) {
        for (const Pile& pile : arrangement) {
            if (pile.count == 0) {
                if (facts.emptyPileTakesCardInPlay) {
                    return true;
                }
                continue;
            }
            const std::uint8_t top = pile.up[pile.count - 1];
            if (HoldsCode(facts.goesHome, top) ||
                (pile.count < kPileCapacity && HoldsCode(facts.takesCardInPlay, top))) {
                return true;
            }
        }
        const ColumnsInView<kPiles> view = ViewColumns(arrangement, kPiles, pileHash);
        Arrangement scratch = arrangement;
        for (int a = 0; a < kPiles; ++a) {
            PushDraggedRunMoves(scratch, view, kPiles, a, partial, kHandCapacity, facts.places,
                                intoEmpty, pileHash, [&](PositionKey key) { push(scratch, key); });
        }
        return false;
    };
    PileSum startSum(kPiles);
    for (const Pile& pile : start) {
        startSum.Add(pileHash(pile));
    }
    return SearchLeavesDealOpen(
        SearchNamedForProgress(start, startSum.Key(), expand, kSearchPositions));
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
