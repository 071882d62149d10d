#pragma once
// Scorpion: seven columns of seven cards (three face down in each of the four left columns) and
// a stock of three. Any face-up card moves with everything on it onto the end card one rank
// higher of its suit; only a King and its cards fill an empty column. The stock deals once,
// onto the first three columns. Four columns each holding one suit from King to Ace win.

#include "framework/GameBase.h"

class ScorpionGame : public GameBase {
public:
    static constexpr int32_t kScorpionId = 48;
    static constexpr int kColumns = 7;
    static constexpr int kColumnCapacity = 52;
    static constexpr int kNothingHeld = -3;
    static constexpr int kColumnFanDy = 15;

    ScorpionGame(GraphicsManager* graphicsManager, int32_t id);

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

    // A move the player could still make: a flip, the stock, or a run that fits somewhere.
    bool AnyMoveLeft() const;

    int ColumnIndexAt(const DropTarget& target) const;
    // Where card `index` of the column lies; index = the count gives its next-card place.
    Point CardPlace(int column, int index) const;
    Point StockPos() const { return stockPos; }
    int ColumnSize(int column) const { return counts[column]; }
    int FaceDown(int column) const { return faceDown[column]; }
    Card ColumnCard(int column, int index) const { return columns[column][index]; }

protected:
    struct Table {
        Card columns[kColumns][kColumnCapacity];
        int32_t counts[kColumns] = {};
        int32_t faceDown[kColumns] = {};
    };

    void DealTableau();
    void DealCardTo(int column, bool faceUp);
    void DealStock();
    bool TurnFaceDownTop(int x, int y);
    bool StockHit(int x, int y) const;
    void RegisterDragSources();
    void RegisterDropTargets();
    void RegisterHitLists();
    // The run from `index` to the column's end may be picked up.
    bool RunCanBeHeld(int column, int index) const;
    bool FitsOnEnd(Card card, int column) const;
    void EmptyHand();
    static bool ReadTable(SnapshotReader& in, Table& loaded);
    void DrawStock(bool present);
    void DrawColumns(bool present, int index);

    Card hand[kColumnCapacity];
    int moveSource = kNothingHeld;
    int handCount = 0;
    Point stockPos{40, 85};
    Card columns[kColumns][kColumnCapacity];
    int32_t counts[kColumns] = {};
    int32_t faceDown[kColumns] = {};
};
