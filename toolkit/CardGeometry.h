#pragma once
// The size every card is drawn at on the table, and the point type piles are placed with: one
// source for both, for the frame's drag and drop and for every game's layout.

#include "platform/window/Message.h" // Point

inline constexpr int kCardWidth = 52;
inline constexpr int kCardHeight = 82;
