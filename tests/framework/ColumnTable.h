#pragma once
// The small table of fanned columns that the tests of the column helpers work on, and a game
// with nothing of its own to register their hit lists with.

#include <cstddef>
#include <cstdint>

#include "framework/GameBase.h"
#include "tests/support/ScopedUndoFolder.h"
#include "toolkit/Card.h"
#include "toolkit/CardGeometry.h"

namespace column_table {

inline constexpr std::size_t kColumns = 3;
inline constexpr std::size_t kCapacity = 5;

// Column c fans downwards from (100 c, 0) in steps of 20.
inline Point PlaceAt(int column, int index) {
    return {100 * column, 20 * index};
}

// Column 0: two face down under three face up; column 1: one face-down card; column 2: empty.
struct Table {
    Card cards[kColumns][kCapacity] = {
        {Card(0, 9), Card(1, 2), Card(2, 7), Card(3, 6), Card(2, 5)}, {Card(1, 11)}, {}};
    std::int32_t counts[kColumns] = {5, 1, 0};
    std::int32_t faceDown[kColumns] = {2, 1, 0};
};

// The folder comes first among the bases, so that it is chosen before GameBase makes its stack.
class BareGame : private ScopedUndoFolder, public GameBase {
public:
    BareGame() : GameBase(nullptr, 31) {}
    void NewGame(bool) override {}
    bool Redraw(bool) override { return false; }
    void Drop(DragSource*, DropTarget*) override {}
    bool CheckGameOver() override { return false; }
    void SaveUndo() override {}
    bool IsWon() override { return false; }
};

} // namespace column_table
