#pragma once
// The size every card is drawn at on the table, and the point type piles are placed with: one
// source for both, for the frame's drag and drop and for every game's layout.

#include "platform/window/Message.h" // Point

inline constexpr int kCardWidth = 52;
inline constexpr int kCardHeight = 82;

// The point lies on the card whose top-left corner is `at` (right and bottom edges exclusive).
constexpr bool CardHolds(Point at, int x, int y) {
    return x >= at.x && x < at.x + kCardWidth && y >= at.y && y < at.y + kCardHeight;
}
