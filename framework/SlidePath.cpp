/*
 * Computes a slide's frame count and per-frame moves once, in the constructor, so FramePosition
 * can work out any frame independently.
 */
#include "framework/SlidePath.h"

#include <algorithm>
#include <cstdlib>

namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Steps taken on `count` frames: `move` each, plus one more while the leftover lasts.
int Travel(int move, int leftover, int direction, int count) {
    return move * count + direction * std::min(leftover, count);
}

} // namespace

SlidePath::SlidePath(int fromX, int fromY, int toX, int toY, bool fast)
    : from{fromX, fromY}, to{toX, toY} {
    const int step = fast ? kFastStep : kSlowStep;
    const int dx = toX - fromX;
    const int dy = toY - fromY;
    const int sizeX = std::abs(dx);
    const int sizeY = std::abs(dy);
    // Equal distances let y lead; with no distance at all x leads, giving one frame.
    const bool xLeads = sizeY == 0 || (sizeX > 0 && sizeX > sizeY);
    if (xLeads) {
        // At least one frame avoids dividing by zero when the distance is shorter than a step.
        frames = std::max(1, sizeX / step);
        moveX = step * Sign(dx);
        moveY = dy / frames;
    } else {
        frames = std::max(1, sizeY / step);
        moveY = step * Sign(dy);
        moveX = dx / frames;
    }
    // Fast from (0, 0) to (34, 7): 3 frames, moves 10 and 2, leftovers 4 and 1, so frame 1 is at
    // (11, 3).
    leftoverX = std::abs(std::abs(moveX) * frames - sizeX);
    leftoverY = std::abs(std::abs(moveY) * frames - sizeY);
}

SlidePoint SlidePath::FramePosition(int index) const {
    if (index >= frames - 1) {
        return to;
    }
    // Negative indexes count as frame 0.
    const int count = std::max(0, index);
    return {from.x + Travel(moveX, leftoverX, Sign(to.x - from.x), count),
            from.y + Travel(moveY, leftoverY, Sign(to.y - from.y), count)};
}
