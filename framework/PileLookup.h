#pragma once
// Which pile a drop target stands for, found from the pile positions a game keeps: the one
// lookup of every class that places its foundations (and piles) at fixed points, and the one
// test of the games that are won when every foundation reaches its King.

#include <cstdint>
#include <functional>
#include <span>

#include "framework/GameBase.h"

// The index of the first position equal to the target's (x, y), else -1.
int FoundationIndexAt(std::span<const Point> positions, const DropTarget& target);
// i for pile i, piles.size() + j for foundation j (piles first), else -1.
int PileIndexAt(std::span<const Point> piles, std::span<const Point> foundations,
                const DropTarget& target);
bool AreAllFoundationsKings(std::span<const Card> tops);
// Every foundation's top has the given rank: the test of the games whose foundations are built
// round the rank circle from a base rank and end on the rank below it.
bool AreAllFoundationsAt(std::span<const Card> tops, int rank);
// The pile, among the first `piles`, whose top card topOf(i) is the held run's first card and
// lies at the run's (x, y), by placeOf(i); -1 when there is none. An empty pile never matches, so
// a run of no card lifts nothing.
int PileTopAt(const DragSource& heldRun, int piles, const std::function<Point(int)>& placeOf,
              const std::function<Card(int)>& topOf);
// A card-sized drop target of `kind` whose card lands at `at`: a pile's place or its next card's.
void AddCardTarget(GameBase& game, Point at, int kind);
// A card-sized drop target of `kind` at each position: the targets of piles at fixed points.
void AddPileTargets(GameBase& game, std::span<const Point> positions, int kind);

// The step of a pile fanned downwards from firstY while it holds `count` cards: `step`, or less
// once a long pile would put its next card below the screen, so that the card at index `count`
// (the next-card place) still lies wholly on the screen. Never below one pixel.
int FittedFanStep(int firstY, int count, int step);

// The column, among the first `columns`, whose cards are all face down and whose top card lies
// under (x, y); -1 when there is none. placeOf(c, i) is where card i of column c lies.
int FaceDownTopAt(int x, int y, int columns, const int32_t* counts, const int32_t* faceDown,
                  const std::function<Point(int, int)>& placeOf);
