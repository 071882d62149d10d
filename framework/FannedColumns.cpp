/*
 * Checks face-down counts, turns column tops and handles the next-card places of columns, wherever
 * placeOf puts them. The turning methods take the undo snapshot before they change points or a
 * count, and showTurned runs last, on the new state. AddNextCardTargets and NextCardColumnAt use
 * the same place, placeOf(c, counts[c]), so a target made by the one is found again by the other.
 */
#include "framework/FannedColumns.h"

#include "framework/PileLookup.h"

// A face-down count indexes its column's cards; lying within 0..count it keeps the count from
// going below zero too.
bool FaceDownCountsAreSound(const int32_t* counts, const int32_t* faceDown, std::size_t columns) {
    for (std::size_t c = 0; c < columns; ++c) {
        if (faceDown[c] < 0 || faceDown[c] > counts[c]) {
            return false;
        }
    }
    return true;
}

bool GameBase::TurnFaceDownTopAt(int x, int y, int columns, const int32_t* counts,
                                 int32_t* faceDown, const std::function<Point(int, int)>& placeOf,
                                 int turnPoints, const std::function<void(int)>& showTurned) {
    const int c = FaceDownTopAt(x, y, columns, counts, faceDown, placeOf);
    if (c < 0) {
        return false;
    }
    SaveUndo();
    points += turnPoints;
    --faceDown[c];
    showTurned(c);
    return true;
}

void GameBase::TurnEveryFaceDownTop(int columns, const int32_t* counts, int32_t* faceDown,
                                    int turnPoints, const std::function<void(int)>& showTurned) {
    for (int c = 0; c < columns; ++c) {
        // The face-down cards are the lowest ones, so 3 of 3 means a hidden top, and lowering the
        // count to 2 turns it.
        if (counts[c] > 0 && faceDown[c] == counts[c]) {
            SaveUndo();
            points += turnPoints;
            --faceDown[c];
            showTurned(c);
        }
    }
}

int NextCardColumnAt(const DropTarget& target, int columns, const int32_t* counts,
                     const std::function<Point(int, int)>& placeOf) {
    for (int c = 0; c < columns; ++c) {
        const Point next = placeOf(c, counts[c]);
        if (next.x == target.x && next.y == target.y) {
            return c;
        }
    }
    return -1;
}

void AddNextCardTargets(GameBase& game, int columns, const int32_t* counts, const int32_t* faceDown,
                        int kind, const std::function<Point(int, int)>& placeOf) {
    for (int c = 0; c < columns; ++c) {
        const int n = counts[c];
        // Without n > 0 an empty column would be skipped too, as 0 >= 0.
        if (n > 0 && faceDown[c] >= n) {
            continue;
        }
        AddCardTarget(game, placeOf(c, n), kind);
    }
}
