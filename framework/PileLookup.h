#pragma once
// Which pile a drop target stands for, found from the pile positions a game keeps: the one
// lookup of every class that places its foundations (and piles) at fixed points, and the one
// test of the games that are won when every foundation reaches its King.

#include <span>

#include "framework/GameBase.h"

// The index of the first position equal to the target's (x, y), else -1.
int FoundationIndexAt(std::span<const Point> positions, const DropTarget& target);
// i for pile i, piles.size() + j for foundation j (piles first), else -1.
int PileIndexAt(std::span<const Point> piles, std::span<const Point> foundations,
                const DropTarget& target);
bool AreAllFoundationsKings(std::span<const Card> tops);

// The step of a pile fanned downwards from firstY while it holds `count` cards: `step`, or less
// once a long pile would put its next card below the screen, so that the card at index `count`
// (the next-card place) still lies wholly on the screen. Never below one pixel.
int FittedFanStep(int firstY, int count, int step);
