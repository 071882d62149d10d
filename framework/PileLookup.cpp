/*
 * Links pile positions on the screen to pile indexes. Targets are registered at a pile's point,
 * and a lookup finds the pile again by comparing that point exactly, so both steps need the same
 * coordinates. The functions keep no state; positions, cards and counts come from the caller.
 */
#include "framework/PileLookup.h"

#include <algorithm>

int FoundationIndexAt(std::span<const Point> positions, const DropTarget& target) {
    for (size_t i = 0; i < positions.size(); ++i) {
        if (positions[i].x == target.x && positions[i].y == target.y) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int PileIndexAt(std::span<const Point> piles, std::span<const Point> foundations,
                const DropTarget& target) {
    const int pile = FoundationIndexAt(piles, target);
    if (pile >= 0) {
        return pile;
    }
    // Piles are searched first, so a pile hides a foundation at the same point. With 7 piles,
    // foundation 2 gives 9.
    const int foundation = FoundationIndexAt(foundations, target);
    return foundation >= 0 ? static_cast<int>(piles.size()) + foundation : -1;
}

bool AreAllFoundationsKings(std::span<const Card> tops) {
    return AreAllFoundationsAt(tops, Card::kKing);
}

bool AreAllFoundationsAt(std::span<const Card> tops, int rank) {
    // all_of is true for an empty span, so without the first test a game with no foundations would
    // count as won.
    return !tops.empty() && std::all_of(tops.begin(), tops.end(), [rank](Card c) {
        return c != Card() && c.GetRank() == rank;
    });
}

int PileTopAt(const DragSource& heldRun, int piles, const std::function<Point(int)>& placeOf,
              const std::function<Card(int)>& topOf) {
    for (int i = 0; i < piles; ++i) {
        const Card top = topOf(i);
        const Point at = placeOf(i);
        if (top != Card() && top == heldRun.cards[0] && at.x == heldRun.x && at.y == heldRun.y) {
            return i;
        }
    }
    return -1;
}

void AddCardTarget(GameBase& game, Point at, int kind) {
    game.AddDropTarget(at.x, at.y, at.x, at.y, at.x + kCardWidth, at.y + kCardHeight, kind);
}

void AddPileTargets(GameBase& game, std::span<const Point> positions, int kind) {
    for (const Point& p : positions) {
        AddCardTarget(game, p, kind);
    }
}

int FittedFanStep(int firstY, int count, int step) {
    const int room = GameBase::kScreenHeight - kCardHeight - firstY;
    if (count <= 0 || count * step <= room) {
        return step;
    }
    // Division rounds down, so the fan still fits: room 300, count 20 and step 18 need 360, so the
    // step becomes 15.
    return std::max(room / count, 1);
}

int FaceDownTopAt(int x, int y, int columns, const int32_t* counts, const int32_t* faceDown,
                  const std::function<Point(int, int)>& placeOf) {
    for (int c = 0; c < columns; ++c) {
        const int n = counts[c];
        // Testing n first keeps placeOf from being asked for card -1 of an empty column.
        if (n > 0 && faceDown[c] == n && CardHolds(placeOf(c, n - 1), x, y)) {
            return c;
        }
    }
    return -1;
}
