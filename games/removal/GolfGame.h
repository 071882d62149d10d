#pragma once
// Golf: seven columns of five face-up cards (or six of six) and one foundation pile. A click on a
// column's exposed card plays it onto the foundation when its rank is one above or below the
// foundation's top; a click on the stock turns its next card onto the foundation. The game is
// won when every column is empty.

#include "framework/GameBase.h"
#include "toolkit/CardGeometry.h"

class GolfGame : public GameBase {
public:
    static constexpr int32_t kId = 25;
    static constexpr int kMaxColumns = 7;
    static constexpr int kMaxRows = 6;
    static constexpr int kFoundationCapacity = 52;
    static constexpr const char* kOptionsKey = "Golf";
    static constexpr Point kStockPos{95, 370};
    static constexpr Point kFoundationPos{150, 370};

    struct Rules {
        bool wrapAround = false;
        bool flipFirst = false;
        bool sevenByFive = true;
    };

    struct Fields {
        Card foundation[kFoundationCapacity];
        int32_t foundationCount = 0;
        Card columns[kMaxColumns][kMaxRows];
        int32_t columnCounts[kMaxColumns] = {};
    };

    GolfGame(GraphicsManager* graphicsManager, int32_t id);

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
    // The card may go onto the foundation's top (any card onto an empty foundation).
    static bool IsNextTo(Card card, Card top, bool wrapAround);

    const Fields& GetFields() const { return fields; }
    int ColumnTotal() const { return columnTotal; }
    Card FoundationTop() const;
    Point CardPosition(int column, int place) const;
    Point ExposedPosition(int column) const;
    Point StockTopPosition() const;

protected:
    void Deal();
    void TurnStock();
    void PlayColumn(int column);
    int MovePoints(Card card, Card top) const;
    bool AnyCardFits() const;
    bool IsCleared() const;
    static int RowsFor(int columns);
    bool ReadLayout(SnapshotReader& in, int32_t& columns) const;
    bool ReadFields(SnapshotReader& in, Fields& loaded, int32_t& columns) const;

    void OpenSettings();
    void OpenRulesView();

    void DrawFoundation(bool present);
    void DrawColumn(int column, bool present);

    Fields fields;
    int columnTotal = kMaxColumns;
    int rows = 5;
};
