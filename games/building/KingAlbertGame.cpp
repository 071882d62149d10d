/*
 * Supplies the rules, the deal and the reserve that King Albert adds to the shared SingleCardGame,
 * which gets its table positions from a layout built at compile time. A reserve card travels
 * through the shared hand: picking it up notes its slot, after which the card is either put back
 * there or the slot is forgotten when the move ends. Undo reads the reserve into a spare array
 * first, and a later commit step copies it to the table. An empty Card marks a free slot
 * throughout.
 */
#include "games/building/KingAlbertGame.h"

#include <algorithm>

#include "framework/HeldRunLift.h"
#include "toolkit/GraphicsManager.h"

namespace {

constexpr int kColumnFanDy = 16;

// The undo file keeps two fields of fixed value beside the reserve.
constexpr int32_t kRedealsAllowed = 0;
constexpr int32_t kReservedOne = 1;

constexpr SingleCardGame::Layout MakeLayout() {
    SingleCardGame::Layout layout{
        .pileCount = KingAlbertGame::kColumns,
        .pileCapacity = KingAlbertGame::kColumnCapacity,
        .fanDx = 0,
        .fanDy = kColumnFanDy,
        .stock = {60, 60},
        .foundations = {{{300, 75}, {369, 75}, {438, 75}, {507, 75}}},
        .piles = {},
    };
    for (int c = 0; c < KingAlbertGame::kColumns; ++c) {
        // Column 0 stands at x 40 and column 8 at 40 + 69 * 8 = 592, left of the reserve, which
        // starts at x 650.
        layout.piles[c] = {40 + 69 * c, 162};
    }
    return layout;
}

constexpr SingleCardGame::Layout kKingAlbertLayout = MakeLayout();

} // namespace

KingAlbertGame::KingAlbertGame(GraphicsManager* graphicsManager, int32_t id)
    : SingleCardGame(graphicsManager, id, kKingAlbertLayout) {}

void KingAlbertGame::NewGame(bool /*restart*/) {
    std::fill(std::begin(reserve), std::end(reserve), Card());
    pickedSlot = kNoSlot;
    StartDeal(kColumnFanDy);
    baseCard = Card(3, Card::kAce);
    DealTableau();
    FinishDeal();
}

void KingAlbertGame::DealTableau() {
    // Round r deals to columns r to 8, so column c ends with c + 1 cards. That makes 1 + 2 + ... +
    // 9 = 45 and leaves 7 of a 52-card pack for the reserve.
    for (int round = 0; round < kColumns; ++round) {
        for (int c = round; c < kColumns; ++c) {
            DealToPile(c);
        }
    }
    for (int slot = 0; slot < kReserveSize && deck.Remaining() > 0; ++slot) {
        reserve[slot] = deck.NextCard();
        SlideFromStock(kReservePositions[slot], reserve[slot]);
    }
}

// Down by one rank in the other colour; a King may go on an Ace, an Ace only into an empty
// column.
bool KingAlbertGame::PileTakes(Card card, int column) const {
    const Card end = PileEnd(column);
    if (end == Card()) {
        return true;
    }
    // The longest column this allows is nine dealt cards ending in an Ace with King down to Two
    // laid on it, 9 + 12 = 21, which is kColumnCapacity. Letting an Ace go on a Two would break
    // that bound.
    return card.GetRank() != Card::kAce && end.GetRank() == (card.GetRank() + 1) % 13 &&
           card.Colour() != end.Colour();
}

// ---- The reserve -------------------------------------------------------------------------------

void KingAlbertGame::RegisterDragSources() {
    SingleCardGame::RegisterDragSources();
    if (paused || over) {
        return;
    }
    AddSlotSources(*this, reserve, kReservePositions, kReserveSize);
}

bool KingAlbertGame::PickUpExtra(DragSource& heldRun) {
    for (int slot = 0; slot < kReserveSize; ++slot) {
        const Point at = kReservePositions[slot];
        if (reserve[slot] == Card() || reserve[slot] != heldRun.cards[0] || at.x != heldRun.x ||
            at.y != heldRun.y) {
            continue;
        }
        // The snapshot comes before the slot is emptied, so it still shows the card in the
        // reserve.
        TakePickUpSnapshot();
        pickedSlot = slot;
        hand = reserve[slot];
        handCount = 1;
        heldRun.count = 1;
        reserve[slot] = Card();
        DrawReserveSlot(slot, true);
        return true;
    }
    return false;
}

bool KingAlbertGame::ReturnExtra() {
    if (pickedSlot == kNoSlot) {
        return false;
    }
    reserve[pickedSlot] = hand;
    pickedSlot = kNoSlot;
    return true;
}

// ---- Undo --------------------------------------------------------------------------------------

// Before the columns: the picked slot (none between moves), the redeals allowed, the reserve
// and a field that is always 1.
void KingAlbertGame::WriteOwnFields(SnapshotWriter& out, bool beforePiles) const {
    if (!beforePiles) {
        return;
    }
    out.WriteInt32(pickedSlot);
    out.WriteInt32(kRedealsAllowed);
    out.WriteCards(reserve, kReserveSize);
    out.WriteInt32(kReservedOne);
}

bool KingAlbertGame::ReadOwnFields(SnapshotReader& in, bool beforePiles) {
    if (!beforePiles) {
        return true;
    }
    int32_t slot = 0;
    int32_t redeals = 0;
    int32_t reservedOne = 0;
    // The fields must be read in the order WriteOwnFields writes them. The three numbers are read
    // only to step past them; the cards go to loadedReserve, so a failed read leaves the reserve
    // on the table as it was.
    return in.ReadInt32(slot) && in.ReadInt32(redeals) &&
           in.ReadCardsOrEmpty(loadedReserve, kReserveSize) && in.ReadInt32(reservedOne);
}

void KingAlbertGame::CommitOwnFields() {
    std::copy(std::begin(loadedReserve), std::end(loadedReserve), reserve);
    pickedSlot = kNoSlot;
}

// ---- Drawing -----------------------------------------------------------------------------------

void KingAlbertGame::DrawExtras(bool present) {
    if (present) {
        const Point first = kReservePositions[0];
        const Point last = kReservePositions[kReserveSize - 1];
        // One rectangle covers both reserve columns. Its right edge comes from the last slot at x
        // 710, but its bottom from slot 3, the lowest at y 400, since the last slot ends the
        // shorter column at y 300.
        RestoreArea(first.x - 4, first.y - 2, last.x + kCardWidth,
                    kReservePositions[3].y + kCardHeight);
    }
    for (int slot = 0; slot < kReserveSize; ++slot) {
        DrawReserveSlot(slot, false);
    }
}

// An empty slot shows the backdrop: nothing ever comes back into the reserve.
void KingAlbertGame::DrawReserveSlot(int slot, bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point at = kReservePositions[slot];
    if (present) {
        RestoreArea(at.x - 4, at.y - 2, at.x + kCardWidth, at.y + kCardHeight);
    }
    if (reserve[slot] != Card()) {
        graphics->DrawCard(at.x, at.y, reserve[slot], WorkingBuffer(), false);
    }
}
