#include "games/removal/TakeFourteenGame.h"

namespace {

constexpr int kPairTotal = 14;

} // namespace

TakeFourteenGame::TakeFourteenGame(GraphicsManager* graphicsManager, int32_t id)
    : ExposedCardsGame(graphicsManager, id,
                       {.columns = kColumns, .places = kPlaces, .undoSound = UndoSound::Always}) {
    fanDx = 60;
    fanDy = 25;
}

Point TakeFourteenGame::PlacePosition(int column, int place) const {
    return {45 + 60 * column, 180 + 25 * place};
}

// Four rows across all twelve columns take 48 cards; the last four make a fifth row under the
// first four columns.
void TakeFourteenGame::Deal() {
    for (int place = 0; place < kPlaces - 1; ++place) {
        for (int c = 0; c < kColumns; ++c) {
            DealTo(c);
        }
    }
    for (int c = 0; c < 4; ++c) {
        DealTo(c);
    }
}

bool TakeFourteenGame::CompletesSet(int column) const {
    return SelectionAddsUpTo(column, kPairTotal);
}

int TakeFourteenGame::PointsForSet(int /*cards*/) const {
    return 10;
}

bool TakeFourteenGame::AnyMoveLeft() const {
    return AnyExposedPair([](Card a, Card b) { return a.Value() + b.Value() == kPairTotal; });
}
