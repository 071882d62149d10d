#pragma once
// Monte Carlo: a grid of five columns and three to five rows of face-up cards. Two cards of one
// rank that touch (side by side, above and below or diagonally) are selected by clicks and
// removed; the grid then closes up in reading order and is refilled from the stock, after every
// pair or only once no touching pair is left. The game is won when the grid is empty.

#include "framework/GameBase.h"
#include "toolkit/CardGeometry.h"

class MonteCarloGame : public GameBase {
public:
    static constexpr int32_t kId = 36;
    static constexpr int kColumns = 5;
    static constexpr int kMaxRows = 5;
    static constexpr const char* kOptionsKey = "Monte Carlo";
    static constexpr Point kStockPos{100, 80};

    struct Rules {
        int rows = 5;
        bool shiftAfterAllMoves = true;
    };

    struct Fields {
        Card grid[kMaxRows][kColumns];
    };

    // A selected cell; row -1 when nothing is selected.
    struct Cell {
        int row = -1;
        int column = -1;
    };

    MonteCarloGame(GraphicsManager* graphicsManager, int32_t id);

    void NewGame(bool restart) override;
    bool Redraw(bool present) override;
    void Drop(DragSource* heldRun, DropTarget* target) override;
    bool CheckGameOver() override;
    void SaveUndo() override;
    void OnLButtonDown(int flags, int x, int y) override;
    void Undo() override;
    double DifficultyFactor() override;
    bool IsWon() override;
    bool HandleInput() override;

    static Rules StoredRules();
    static bool RunLaunchSettings(GameBase& game);
    static bool Touch(Cell a, Cell b);

    const Fields& GetFields() const { return fields; }
    int Rows() const { return rows; }
    Cell FirstSelection() const { return first; }
    static Point CellPosition(int row, int column);
    bool AnyAdjacentPair() const;

protected:
    void ClickCell(Cell cell);
    void Consolidate();
    bool IsGridFull() const;
    bool IsCleared() const;
    Card At(Cell cell) const;
    bool IsSelected(int row, int column) const;

    void OpenSettings();
    void OpenRulesView();

    void DrawGrid(bool present);
    void DrawCell(int row, int column);

    Fields fields;
    int rows = kMaxRows;
    bool shiftAfterAllMoves = true;
    Cell first;
};
