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
    return fields.selected.Count() == 1 &&
           SelectedCard(0).Value() + Exposed(slot).Value() == kPairTotal;
}

int BlockSolitaireGame::PointsForSet(int /*cards*/) const {
    return 10;
}

bool BlockSolitaireGame::AnyMoveLeft() const {
    for (int a = 0; a < kSlots; ++a) {
        for (int b = a + 1; b < kSlots; ++b) {
            if (ColumnCount(a) > 0 && ColumnCount(b) > 0 &&
                Exposed(a).Value() + Exposed(b).Value() == kPairTotal) {
                return true;
            }
        }
    }
    return false;
}

bool BlockSolitaireGame::IsCleared() const {
    return ExposedCardsGame::IsCleared() && deck.Remaining() == 0;
}
