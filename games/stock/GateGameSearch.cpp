#include "games/stock/GateGame.h"

// The game-over search and the undo snapshot. The search gathers the cards that can still come
// into play and asks whether any of them, or a pile's top, has somewhere to go.

#include <algorithm>

#include "framework/FannedColumns.h"
#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "settings/Preferences.h"

namespace {

constexpr size_t kCandidateCapacity = 128;

} // namespace

// ---- The game-over search ----------------------------------------------------------------------

bool GateGame::FitsSomePile(Card card) const {
    for (int p = 0; p < kPiles; ++p) {
        if (piles.tableauCount[p] > 0 && piles.tableauCount[p] < kPileCapacity &&
            FitsOn(card, PileTop(p), false)) {
            return true;
        }
    }
    return false;
}

bool GateGame::FitsSomeFoundation(Card card) const {
    for (const Card& top : piles.foundations) {
        if (top == Card() ? card.GetRank() == piles.startRank : FitsOn(card, top, true)) {
            return true;
        }
    }
    return false;
}

// The waste top, each post's last card and every pack card; while a recycle is left, every waste
// card too.
std::vector<Card> GateGame::Candidates() const {
    std::vector<Card> candidates;
    candidates.reserve(kCandidateCapacity);
    auto add = [&candidates](Card card) {
        if (card != Card() && candidates.size() < kCandidateCapacity) {
            candidates.push_back(card);
        }
    };
    if (piles.wasteCount > 0) {
        add(piles.waste[piles.wasteCount - 1]);
    }
    if (piles.leftPostCount > 0) {
        add(piles.leftPost[piles.leftPostCount - 1]);
    }
    if (piles.rightPostCount > 0) {
        add(piles.rightPost[piles.rightPostCount - 1]);
    }
    for (int i = 0; i < deck.Remaining(); ++i) {
        add(deck.PeekCard(i));
    }
    if (RecycleLeft()) {
        std::for_each(piles.waste, piles.waste + piles.wasteCount, add);
    }
    return candidates;
}

bool GateGame::FindsMove() const {
    if (dragging || handCount > 0 || (recyclesUsed == 0 && deck.Remaining() > 0)) {
        return true;
    }
    bool anyEmpty = false;
    for (int p = 0; p < kPiles; ++p) {
        anyEmpty = anyEmpty || piles.tableauCount[p] == 0;
    }
    const bool postCards = piles.leftPostCount > 0 || piles.rightPostCount > 0;
    // An empty pile takes a post card, or with FillFromWaste the waste's top card.
    if (anyEmpty && (postCards || (GetFillFromWaste() && piles.wasteCount > 0))) {
        return true;
    }
    std::vector<Card> candidates = Candidates();
    if (std::any_of(candidates.begin(), candidates.end(),
                    [this](Card c) { return FitsSomePile(c); })) {
        return true;
    }
    const bool partial = GetMovePartial();
    for (int p = 0; p < kPiles; ++p) {
        const int n = piles.tableauCount[p];
        if (n == 0) {
            continue;
        }
        candidates.push_back(piles.tableau[p][n - 1]);
        for (int j = 1; partial && j < n; ++j) {
            for (int q = 0; q < kPiles; ++q) {
                if (q != p && piles.tableauCount[q] > 0 &&
                    piles.tableauCount[q] + n - j <= kPileCapacity &&
                    FitsOn(piles.tableau[p][j], PileTop(q), false)) {
                    candidates.push_back(piles.tableau[p][j - 1]);
                    break;
                }
            }
        }
    }
    return std::any_of(candidates.begin(), candidates.end(),
                       [this](Card c) { return FitsSomeFoundation(c); });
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
