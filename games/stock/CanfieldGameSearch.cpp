#include "games/stock/CanfieldGame.h"

// The game-over search and the undo snapshot. The search follows a fixed set of checks rather
// than trying every sequence of moves, so the moment a deal ends is always the same for the same
// position.

#include <algorithm>

#include "framework/FannedColumns.h"
#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "settings/Preferences.h"

// ---- The game-over search ----------------------------------------------------------------------

bool CanfieldGame::CanGoToFoundation(Card card) const {
    return std::any_of(std::begin(piles.foundations), std::end(piles.foundations),
                       [&](Card top) { return FitsOnFoundation(card, top); });
}

bool CanfieldGame::CanGoOnPile(Card card, int exceptPile) const {
    for (int p = 0; p < kPiles; ++p) {
        if (p != exceptPile && PileInPlay(p) && piles.tableauCount[p] > 0 &&
            piles.tableauCount[p] < kPileCapacity && FitsOnPile(card, PileTop(p))) {
            return true;
        }
    }
    return false;
}

bool CanfieldGame::CanPlayCard(Card card, bool toFoundations, bool toPiles) const {
    return (toFoundations && CanGoToFoundation(card)) || (toPiles && CanGoOnPile(card, -1));
}

bool CanfieldGame::SomePileEmpty() const {
    for (int p = 0; p < kPiles; ++p) {
        if (PileInPlay(p) && piles.tableauCount[p] == 0) {
            return true;
        }
    }
    return false;
}

// A pile's top card may go home; a run that can move elsewhere either uncovers a card that can go
// home or, moved whole, empties its pile for the reserve or the waste to fill. Without partial
// runs only the whole pile moves.
bool CanfieldGame::PilesFindMove() const {
    const bool partial = GetMovePartial();
    const bool refillable = piles.reserveCount > 0 || piles.wasteCount > 0;
    for (int p = 0; p < kPiles; ++p) {
        const int n = piles.tableauCount[p];
        if (n == 0 || !PileInPlay(p)) {
            continue;
        }
        if (CanGoToFoundation(piles.tableau[p][n - 1])) {
            return true;
        }
        for (int j = partial ? n - 1 : 0; j >= 0; --j) {
            if (!CanGoOnPile(piles.tableau[p][j], p)) {
                continue;
            }
            if (!partial || (j > 0 && CanGoToFoundation(piles.tableau[p][j - 1])) ||
                (j == 0 && refillable)) {
                return true;
            }
        }
    }
    return false;
}

bool CanfieldGame::FindsMove() const {
    if (dragging || handCount > 0) {
        return true;
    }
    const int remaining = deck.Remaining();
    if (remaining > 0 && recyclesUsed == 0) {
        return true;
    }
    if (piles.wasteCount > 0 && CanPlayCard(piles.waste[piles.wasteCount - 1], true, true)) {
        return true;
    }
    if (piles.reserveCount > 0 || remaining > 0 || piles.wasteCount > 0) {
        if (SomePileEmpty()) {
            return true;
        }
    }
    if (piles.reserveCount > 0 && CanPlayCard(piles.reserve[piles.reserveCount - 1], true, true)) {
        return true;
    }
    if (RecycleLeft()) {
        for (int i = 0; i < piles.wasteCount; ++i) {
            if (CanPlayCard(piles.waste[i], true, true)) {
                return true;
            }
        }
    }
    for (int i = 0; i < remaining; ++i) {
        if (CanPlayCard(deck.PeekCard(i), true, true)) {
            return true;
        }
    }
    return PilesFindMove();
}

bool CanfieldGame::CheckGameOver() {
    // Nothing can end the deal before its base card is chosen but the player.
    const bool chosen = piles.baseChosen;
    const bool won = chosen && IsWon();
    SettleOver(chosen && !won && !FindsMove(), won);
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

// ---- Undo snapshot -----------------------------------------------------------------------------

void CanfieldGame::WritePiles(SnapshotWriter& out) const {
    out.WriteCard(piles.baseCard);
    out.WriteCards(piles.foundations, kFoundations);
    out.WriteCards(piles.waste, static_cast<size_t>(variant.wasteSnapshotSlots));
    out.WriteInt32(piles.wasteCount);
    out.WriteCards(piles.reserve, kReserveCapacity);
    out.WriteInt32(piles.reserveCount);
    WriteColumns(out, piles.tableau, piles.tableauCount);
    // An undo may cross into the previous deal, so the choosing state and pile 0's state travel
    // with the piles they describe.
    if (variant.base == Base::Chosen) {
        out.WriteInt32(piles.baseChosen ? 1 : 0);
        out.WriteCards(piles.choices, kChoices);
    }
    if (variant.pileZeroOpensLast) {
        out.WriteInt32(piles.pileZeroOpen ? 1 : 0);
    }
}

// Counts index the fixed arrays and every card below a count is drawn, so each is checked as it
// is read, before anything of the snapshot is used.
bool CanfieldGame::ReadPiles(SnapshotReader& in, Piles& loaded) const {
    bool ok = in.ReadCardsOrEmpty(&loaded.baseCard, 1) &&
              in.ReadCardsOrEmpty(loaded.foundations, kFoundations) &&
              in.ReadCardsOrEmpty(loaded.waste, static_cast<size_t>(variant.wasteSnapshotSlots)) &&
              in.ReadCount(loaded.wasteCount, variant.wasteSnapshotSlots) &&
              in.ReadCardsOrEmpty(loaded.reserve, kReserveCapacity) &&
              in.ReadCount(loaded.reserveCount, kReserveCapacity) &&
              in.ReadCardsOrEmpty(&loaded.tableau[0][0], kPiles * kPileCapacity);
    for (int p = 0; ok && p < kPiles; ++p) {
        ok = in.ReadCount(loaded.tableauCount[p], kPileCapacity);
    }
    loaded.baseChosen = true;
    loaded.pileZeroOpen = true;
    if (ok && variant.base == Base::Chosen) {
        int32_t chosen = 0;
        ok = in.ReadInRange(chosen, 0, 1) && in.ReadCardsOrEmpty(loaded.choices, kChoices);
        loaded.baseChosen = chosen != 0;
    }
    if (ok && variant.pileZeroOpensLast) {
        int32_t open = 0;
        ok = in.ReadInRange(open, 0, 1);
        loaded.pileZeroOpen = open != 0;
    }
    return ok && PilesAreSound(loaded);
}

// No empty slot lies below a count.
bool CanfieldGame::PilesAreSound(const Piles& loaded) {
    return AreCards(loaded.waste, loaded.wasteCount) &&
           AreCards(loaded.reserve, loaded.reserveCount) &&
           AreColumnsSound(loaded.tableau, loaded.tableauCount);
}
