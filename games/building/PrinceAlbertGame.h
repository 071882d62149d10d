#pragma once
// Prince Albert: nine columns dealt as a triangle with only each top card face up, a row of
// seven face-up reserve cards and four foundations built up in suit from the Ace. Single cards
// move from a column top or the reserve onto a column top one rank higher of the other colour,
// into an empty column or home; a press on a face-down top turns it.

#include "framework/GameBase.h"

class PrinceAlbertGame : public GameBase {
public:
    static constexpr int32_t kPrinceAlbertId = 41;
    static constexpr int kFoundations = 4;
    static constexpr int kReserveSize = 7;
    static constexpr int kColumns = 9;
    static constexpr int kColumnCapacity = 20;
    static constexpr int kNothingHeld = -3;
    static constexpr int kColumnFanDy = 15;

    PrinceAlbertGame(GraphicsManager* graphicsManager, int32_t id);

    void NewGame(bool restart) override;
    bool Redraw(bool present) override;
    void Drop(DragSource* heldRun, DropTarget* target) override;
    void PickUp(DragSource* heldRun) override;
    void CancelMove() override;
    bool CanDrop(DragSource* heldRun, DropTarget* target) override;
    bool CheckGameOver() override;
    void SaveUndo() override;
    void OnLButtonDown(int flags, int x, int y) override;
    void Undo() override;
    bool IsWon() override;
    bool HandleInput() override { return HandleInputNoRules(); }

    // Whether card may go onto target: on a foundation up in suit, on a column one rank lower in
    // the other colour. An Ace and an empty target never fit; empty piles are the drop's test.
    static bool FitsOn(Card card, Card target, bool toFoundation);
    // A move that gets somewhere is left: see the end test.
    bool AnyMoveLeft() const;

    int ColumnIndexAt(const DropTarget& target) const;
    Point CardPlace(int column, int index) const;
    Point ReservePos(int slot) const { return reservePos[slot]; }
    Point FoundationPos(int f) const { return foundationPos[f]; }
    int ColumnSize(int column) const { return counts[column]; }
    int FaceDown(int column) const { return faceDown[column]; }
    Card ColumnCard(int column, int index) const { return columns[column][index]; }
    Card ColumnTop(int column) const;
    Card ReserveCard(int slot) const { return reserve[slot]; }
    Card FoundationTop(int f) const { return foundations[f]; }

protected:
    struct Table {
        Card foundations[kFoundations];
        Card reserve[kReserveSize];
        Card columns[kColumns][kColumnCapacity];
        int32_t counts[kColumns] = {};
        int32_t faceDown[kColumns] = {};
    };

    void DealTableau();
    void FlyFromStock(Point to, Card card, bool faceUp);
    bool TurnFaceDownTop(int x, int y);
    void RegisterDragSources();
    void RegisterDropTargets();
    void RegisterHitLists();
    bool HasFaceUpTop(int column) const { return counts[column] > faceDown[column]; }
    bool FitsSomeFoundation(Card card) const;
    bool ColumnsLeadSomewhere() const;
    void EmptyHand();
    static bool ReadTable(SnapshotReader& in, Table& loaded);
    void CommitTable(const Table& loaded);
    void DrawStock(bool present);
    void DrawReserve(bool present, int slot);
    void DrawFoundations(bool present, int index);
    void DrawColumns(bool present, int index);

    Card foundations[kFoundations];
    Point foundationPos[kFoundations] = {{80, 180}, {80, 270}, {80, 360}, {80, 450}};
    Card hand;
    int moveSource = kNothingHeld; // 0..6 a reserve slot, kFirstColumnSource + c column c
    int handCount = 0;
    Point stockPos{80, 80};
    Card reserve[kReserveSize];
    Point reservePos[kReserveSize] = {{240, 80}, {300, 80}, {360, 80}, {420, 80},
                                      {480, 80}, {540, 80}, {600, 80}};
    Card columns[kColumns][kColumnCapacity];
    int32_t counts[kColumns] = {};
    int32_t faceDown[kColumns] = {};

    static constexpr int kFirstColumnSource = kReserveSize;
};
