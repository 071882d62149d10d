#include "games/removal/DecadeGame.h"

#include <algorithm>

namespace {

constexpr int kRowLength = 13;
constexpr int kSet = 3;

} // namespace

DecadeGame::DecadeGame(GraphicsManager* graphicsManager, int32_t id)
    : ExposedCardsGame(graphicsManager, id,
                       {.columns = kPlaces,
                        .places = 1,
                        .keepsUnmatched = true,
                        .removalSound = "pair.wav",
                        .refusedSound = "nomatch1.wav",
                        .undoSound = UndoSound::WithSnapshot,
                        .undoPoints = 5,
                        .addsStandardCards = false,
                        .hasStock = false,
                        .outlinesEmptyColumns = false}) {
    fanDx = 55;
    fanDy = 25;
}

Point DecadeGame::PlacePosition(int place, int /*unused*/) const {
    return {41 + 55 * (place % kRowLength), 80 + 110 * (place / kRowLength)};
}

bool DecadeGame::IsDecade(Card a, Card b, Card c) {
    const int total = a.CountValue() + b.CountValue() + c.CountValue();
    return total == 10 || total == 20 || total == 30;
}

// The line is laid out at once, without slides.
void DecadeGame::Deal() {
    for (int p = 0; p < kPlaces; ++p) {
        fields.columns[p][0] = deck.NextCard();
    }
    Redraw(true);
}

int DecadeGame::LineLength() const {
    int n = 0;
    while (n < kPlaces && Exposed(n) != Card()) {
        ++n;
    }
    return n;
}

bool DecadeGame::CanJoinSelection(int /*place*/) const {
    return fields.selected.Count() < kSet;
}

// Only three neighbours go; three selected cards with a gap between them stay selected.
bool DecadeGame::CompletesSet(int place) const {
    int chosen[kSet];
    if (fields.selected.Selected(chosen, kSet - 1) != kSet - 1) {
        return false;
    }
    chosen[kSet - 1] = place;
    std::sort(chosen, chosen + kSet);
    return chosen[1] == chosen[0] + 1 && chosen[2] == chosen[0] + 2 &&
           IsDecade(Exposed(chosen[0]), Exposed(chosen[1]), Exposed(chosen[2]));
}

int DecadeGame::PointsForSet(int /*cards*/) const {
    return 10;
}

// Every card after the gap moves left one place at a time, so the line is seen to close.
void DecadeGame::AfterRemoval() {
    int first = 0;
    while (first < kPlaces && Exposed(first) != Card()) {
        ++first;
    }
    for (int step = 0; step < kSet; ++step) {
        for (int p = first; p + 1 < kPlaces; ++p) {
            if (Exposed(p) != Card() || Exposed(p + 1) == Card()) {
                continue;
            }
            fields.columns[p][0] = fields.columns[p + 1][0];
            fields.columns[p + 1][0] = Card();
            DrawColumn(p, true);
            DrawColumn(p + 1, true);
        }
        PresentDirty();
    }
}

bool DecadeGame::AnyMoveLeft() const {
    const int n = LineLength();
    for (int p = 0; p + 2 < n; ++p) {
        if (IsDecade(Exposed(p), Exposed(p + 1), Exposed(p + 2))) {
            return true;
        }
    }
    return false;
}

// 52 cards cannot all go in threes: one card left wins.
bool DecadeGame::IsCleared() const {
    return LineLength() == 1;
}
