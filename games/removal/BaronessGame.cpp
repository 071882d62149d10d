#include "games/removal/BaronessGame.h"

namespace {

constexpr int kPairTotal = 13;
constexpr int kKingValue = 13;

} // namespace

BaronessGame::BaronessGame(GraphicsManager* graphicsManager, int32_t id)
    : ExposedCardsGame(graphicsManager, id,
                       {.columns = kPiles,
                        .places = kPlaces,
                        .keepsUnmatched = true,
                        .removalSound = "pair.wav",
                        .refusedSound = "nomatch1.wav",
                        .lingerMilliseconds = 100,
                        .undoSound = UndoSound::WithSnapshot,
                        .addsStandardCards = false}) {
    fanDx = 75;
    fanDy = 15;
}

// A pile shows only its top card: all its places share one position.
Point BaronessGame::PlacePosition(int pile, int /*place*/) const {
    return {150 + 75 * pile, 180};
}

void BaronessGame::Deal() {
    for (int p = 0; p < kDealPiles; ++p) {
        DealTo(p);
    }
}

// The last two cards of the pack go to the reserve piles at once.
void BaronessGame::DealFromStock() {
    if (deck.Remaining() > 0) {
        for (int p = 0; p < kDealPiles; ++p) {
            DealTo(p);
        }
        if (deck.Remaining() == 2) {
            DealTo(kDealPiles);
            DealTo(kDealPiles + 1);
        }
    }
    DrawStockPile(true, stockPos);
    PresentDirty();
}

// The snapshot is taken before the selection is dropped, so Undo gives back the position as it
// was, selection and all; a press that neither deals nor drops a selection changes nothing.
bool BaronessGame::ClickStock(int x, int y) {
    if (!StockTopHolds(stockPos, x, y)) {
        return false;
    }
    if (deck.Remaining() == 0 && fields.selected.Count() == 0) {
        return true;
    }
    SaveUndo();
    fields.selected.Clear();
    for (int p = 0; p < kPiles; ++p) {
        DrawColumn(p, true);
    }
    DealFromStock();
    return true;
}

// A King is never the second card: it goes alone.
bool BaronessGame::CanJoinSelection(int pile) const {
    const int count = fields.selected.Count();
    return count == 0 || (count == 1 && Exposed(pile).Value() != kKingValue);
}

bool BaronessGame::CompletesSet(int pile) const {
    const int count = fields.selected.Count();
    if (count == 0) {
        return Exposed(pile).Value() == kKingValue;
    }
    return SelectionAddsUpTo(pile, kPairTotal);
}

int BaronessGame::PointsForSet(int cards) const {
    return cards == 1 ? 3 : 5;
}

bool BaronessGame::AnyMoveLeft() const {
    if (deck.Remaining() > 0) {
        return true;
    }
    for (int a = 0; a < kPiles; ++a) {
        if (Exposed(a).Value() == kKingValue) {
            return true;
        }
    }
    return AnyExposedPair([](Card a, Card b) { return a.Value() + b.Value() == kPairTotal; });
}

bool BaronessGame::IsCleared() const {
    return ExposedCardsGame::IsCleared() && deck.Remaining() == 0;
}
