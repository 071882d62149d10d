#pragma once
// The columns of the games that keep them as fixed arrays: a card array per column, a count per
// column and how many of its lowest cards lie face down, each column fanned downwards from its
// first card. One place for what every such game does with them alike: their part of an undo
// snapshot, the column a drop lands on and the columns' drop targets (the lift of a dragged run
// out of them is in framework/HeldRunLift.h).

#include <cstddef>
#include <cstdint>
#include <functional>

#include "framework/GameBase.h"
#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"

// Every face-down count lies within 0..its column's count.
bool FaceDownCountsAreSound(const int32_t* counts, const int32_t* faceDown, std::size_t columns);

// The snapshot part of columns without face-down cards, the first `columns` of them: every slot's
// card, then the counts.
template <std::size_t Columns, std::size_t Capacity>
void WriteColumns(SnapshotWriter& out, const Card (&cards)[Columns][Capacity],
                  const int32_t (&counts)[Columns], std::size_t columns = Columns) {
    out.WriteCards(&cards[0][0], columns * Capacity);
    out.WriteInt32s(counts, columns);
}

// Reads that part back into the arrays (temporaries) and refuses it (the reader failed) unless
// every count indexes its array and every card below a count is a card; the slots above a count
// are never used, so they are taken as they stand.
template <std::size_t Columns, std::size_t Capacity>
bool ReadColumns(SnapshotReader& in, Card (&cards)[Columns][Capacity], int32_t (&counts)[Columns],
                 std::size_t columns = Columns) {
    return in.ReadCards(&cards[0][0], columns * Capacity) && in.ReadInt32s(counts, columns) &&
           (AreColumnsSound(cards, counts, columns) || in.Refuse());
}

// The snapshot part: every slot's card, then the counts, then the face-down counts.
template <std::size_t Columns, std::size_t Capacity>
void WriteFannedColumns(SnapshotWriter& out, const Card (&cards)[Columns][Capacity],
                        const int32_t (&counts)[Columns], const int32_t (&faceDown)[Columns]) {
    WriteColumns(out, cards, counts);
    out.WriteInt32s(faceDown, Columns);
}

// Reads that part back into the arrays (temporaries) and refuses it (the reader failed) unless
// every slot holds a card or the empty card, every count indexes its array, every card below a
// count is a card and every face-down count lies within its column's count.
template <std::size_t Columns, std::size_t Capacity>
bool ReadFannedColumns(SnapshotReader& in, Card (&cards)[Columns][Capacity],
                       int32_t (&counts)[Columns], int32_t (&faceDown)[Columns]) {
    return in.ReadCardsOrEmpty(&cards[0][0], Columns * Capacity) &&
           in.ReadInt32s(counts, Columns) && in.ReadInt32s(faceDown, Columns) &&
           ((FaceDownCountsAreSound(counts, faceDown, Columns) && AreColumnsSound(cards, counts)) ||
            in.Refuse());
}

// The column, among the first `columns`, whose next-card place (placeOf(c, counts[c])) is where
// the target lands; -1 when there is none.
int NextCardColumnAt(const DropTarget& target, int columns, const int32_t* counts,
                     const std::function<Point(int, int)>& placeOf);

// A card-sized target of `kind` at each column's next-card place, among the first `columns`; a
// column whose cards all lie face down takes nothing until its top is turned.
void AddNextCardTargets(GameBase& game, int columns, const int32_t* counts, const int32_t* faceDown,
                        int kind, const std::function<Point(int, int)>& placeOf);
