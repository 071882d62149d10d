#include "games/building/FortressGame.h"

#include "framework/VariantTable.h"
#include "settings/Preferences.h"

namespace {

constexpr int kDealtRounds = 5;

const SingleCardGame::Layout kFortressLayout{
    .pileCount = FortressGame::kRows,
    .pileCapacity = FortressGame::kRowCapacity,
    .fanDx = 11,
    .fanDy = 0,
    .stock = {320, 100},
    .foundations = {{{400, 100}, {400, 200}, {400, 300}, {400, 400}}},
    .piles = {{{40, 70},
               {40, 170},
               {40, 270},
               {40, 370},
               {40, 470},
               {480, 70},
               {480, 170},
               {480, 270},
               {480, 370},
               {480, 470}}},
};

} // namespace

const FortressGame::Variant& FortressGame::VariantFor(int32_t id) {
    static const Variant kVariants[] = {
        {.id = kFortressId, .firstCardSetsBase = false},
        {.id = kChessboardId, .firstCardSetsBase = true},
    };
    return VariantRow(kVariants, id);
}

bool FortressGame::ServesGame(int32_t id) {
    return id == kFortressId || id == kChessboardId;
}

FortressGame::FortressGame(GraphicsManager* graphicsManager, int32_t id)
    : SingleCardGame(graphicsManager, id, kFortressLayout), variant(VariantFor(id)) {}

void FortressGame::NewGame(bool /*restart*/) {
    // The table is drawn before the base card is set: an empty table is not a finished game.
    StartDeal(20);
    baseCard = Card(3, Card::kAce);
    DealTableau();
    FinishDeal();
}

void FortressGame::DealTableau() {
    for (int round = 0; round < kDealtRounds; ++round) {
        for (int row = 0; row < kRows; ++row) {
            DealToPile(row);
        }
    }
    DealToPile(0);
    DealToPile(kRows / 2);
}

// ---- Rules -------------------------------------------------------------------------------------

// Asking changes nothing: Chessboard's start rank is fixed only when the first card is played.
int FortressGame::StartRankFor(Card card) const {
    if (variant.firstCardSetsBase && AllFoundationsEmpty()) {
        return card.GetRank();
    }
    return baseCard.GetRank();
}

// Only the card that lands while every foundation is still empty fixes the start rank: the
// cards played on it later climb from that rank.
void FortressGame::PlayingToFoundation(Card card, int /*foundation*/) {
    if (variant.firstCardSetsBase && AllFoundationsEmpty()) {
        baseCard = card;
    }
}

// In suit, one rank down (a King on an Ace) or one rank up (never an Ace on a King); a card of
// the start rank goes only into an empty row.
bool FortressGame::PileTakes(Card card, int row) const {
    const Card end = PileEnd(row);
    if (end == Card()) {
        return true;
    }
    if (card.GetRank() == baseCard.GetRank() || card.GetSuit() != end.GetSuit()) {
        return false;
    }
    return end.GetRank() == (card.GetRank() + 1) % 13 || end.Value() + 1 == card.Value();
}

bool FortressGame::AnyMoveLeft() const {
    for (int from = 0; from < kRows; ++from) {
        const Card end = PileEnd(from);
        if (end == Card()) {
            continue;
        }
        for (int f = 0; f < kFoundations; ++f) {
            if (FoundationTakes(end, f)) {
                return true;
            }
        }
        for (int to = 0; to < kRows; ++to) {
            if (to != from && !PileFull(to) && PileTakes(end, to)) {
                return true;
            }
        }
    }
    return false;
}

// The test asks the same rules a drop asks, so it sees exactly the moves a player could make.
bool FortressGame::CheckGameOver() {
    if (endedByUser) {
        return SetOver(true);
    }
    if (baseCard == Card()) {
        return SetOver(false);
    }
    bool isOver = !AnyMoveLeft();
    if (isOver && AutoGameOverOn == 0) {
        isOver = IsWon();
    }
    return SetOver(isOver);
}

bool FortressGame::IsWon() {
    if (baseCard == Card()) {
        return false;
    }
    for (const Card& top : foundationTops) {
        if (top.GetRank() != LastFoundationRank()) {
            return false;
        }
    }
    return true;
}

// ---- Undo --------------------------------------------------------------------------------------

// After the rows: a reserved field and the redeals allowed, both always 0.
void FortressGame::WriteOwnFields(SnapshotWriter& out, bool beforePiles) const {
    if (!beforePiles) {
        out.WriteInt32(0);
        out.WriteInt32(0);
    }
}

bool FortressGame::ReadOwnFields(SnapshotReader& in, bool beforePiles) {
    int32_t reserved = 0;
    int32_t redeals = 0;
    return beforePiles || (in.ReadInt32(reserved) && in.ReadInt32(redeals));
}
