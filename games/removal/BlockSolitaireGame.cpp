/*
 * Supplies the layout, pack, pairing rule and win test to ExposedCardsGame, and deals with Refill,
 * the same call the header makes after a removal.
 */
#include "games/removal/BlockSolitaireGame.h"

namespace {

constexpr int kPairTotal = 11;

} // namespace

BlockSolitaireGame::BlockSolitaireGame(GraphicsManager* graphicsManager, int32_t id)
    : ExposedCardsGame(graphicsManager, id,
                       {.columns = kSlots,
                        .places = 1,
                        .lingerMilliseconds = 200,
                        .undoSound = UndoSound::Always}) {
    fanDx = 0;
    fanDy = 15;
}

Point BlockSolitaireGame::PlacePosition(int slot, int /*place*/) const {
    // Slot 7 is column 3 of row 1, so it lies at x 398, y 240.
    return {200 + 66 * (slot % 4), 130 + 110 * (slot / 4)};
}

void BlockSolitaireGame::BuildPack() {
    deck.AddStandardCards();
    for (const int courtRank : {9, 10, 11}) {
        deck.RemoveRank(courtRank);
    }
}

void BlockSolitaireGame::Deal() {
    Refill();
}

bool BlockSolitaireGame::CompletesSet(int slot) const {
    return SelectionAddsUpTo(slot, kPairTotal);
}

int BlockSolitaireGame::PointsForSet(int /*cards*/) const {
    return 10;
}

bool BlockSolitaireGame::AnyMoveLeft() const {
    return AnyExposedPair([](Card a, Card b) { return a.Value() + b.Value() == kPairTotal; });
}

bool BlockSolitaireGame::IsCleared() const {
    // An empty layout isn't enough to win; the stock must have run out too.
    return ExposedCardsGame::IsCleared() && deck.Remaining() == 0;
}
