#pragma once
// Idiot's Delight: each stock click deals a card onto each of four columns. Of two selected
// column tops of one suit the lower (Aces high) is discarded; a selected top and a selected empty
// column move the top into the empty column; a double-click moves a top into the first empty
// column. The game is won when only the four Aces are left, one to a column, and the stock is
// empty.

#include "framework/GameBase.h"
#include "games/removal/SelectionFlags.h"
#include "toolkit/CardGeometry.h"

class IdiotsDelightGame : public GameBase {
public:
    static constexpr int32_t kId = 26;
    static constexpr int kColumns = 4;
    static constexpr int kPlaces = 13;
    static constexpr Point kStockPos{40, 60};

    struct Fields {
        Card columns[kColumns][kPlaces];
        int32_t counts[kColumns] = {};
        SelectionFlags<kColumns> selected;
    };

    IdiotsDelightGame(GraphicsManager* graphicsManager, int32_t id);

    void NewGame(bool restart) override;
    bool Redraw(bool present) override;
    void Drop(DragSource* heldRun, DropTarget* target) override;
    bool CanDrop(DragSource* /*heldRun*/, DropTarget* /*target*/) override { return false; }
    bool HandleDoubleClick(int x, int y) override;
    bool CheckGameOver() override;
    void SaveUndo() override;
    void OnLButtonDown(int flags, int x, int y) override;
    void Undo() override;
    bool IsWon() override;
    bool HandleInput() override { return HandleInputNoRules(); }

    const Fields& GetFields() const { return fields; }
    Card Top(int column) const;
    // The press area of a column: its top card, or for an empty column 18 pixels above its place.
    Point TopPosition(int column) const;
    Point StockTopPosition() const;

protected:
    void DealRow();
    void Press(int x, int y);
    bool CanSelect(int column) const;
    bool ResolvePair();
    void MoveTop(int from, int to);
    bool IsCleared() const;
    bool AnyMoveLeft() const;
    bool ReadFields(SnapshotReader& in, Fields& loaded) const;
    void DrawStock(bool present);
    void DrawColumns(bool present);

    Fields fields;
    // The last press took an undo snapshot.
    bool pressTookSnapshot = false;
};
