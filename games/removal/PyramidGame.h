#pragma once
// Pyramid I and II: a pyramid of face-up cards (and in Pyramid II an extra row beneath it), a
// stock turned one card at a time and a waste pile. Free cards are selected by clicks; two whose
// values total 13 are removed together and a King alone. The game is won when the pyramid is
// empty. Pyramid I reads its rules from the store; Pyramid II plays fixed ones.

#include "framework/GameBase.h"
#include "framework/StockWaste.h"
#include "toolkit/CardGeometry.h"

class PyramidGame : public GameBase {
public:
    static constexpr int32_t kPyramidOneId = 43;
    static constexpr int32_t kPyramidTwoId = 44;
    static constexpr int kMaxRows = 7;
    static constexpr int kWasteCapacity = 52;
    static constexpr int kUnlimitedRecycles = 99999;
    static constexpr const char* kOptionsKey = "Pyramid";

    struct Rules {
        bool sevenRows = true;
        bool extraCards = true;
        int recycles = 0;
    };

    struct Fields {
        Card pyramid[kMaxRows][kMaxRows];
        Card extra[kMaxRows];
        Card waste[kWasteCapacity];
        int32_t wasteCount = 0;
        Card turned;
    };

    // A clicked card: where it lies and which card it is.
    struct Selection {
        Point at;
        Card card;
    };

    PyramidGame(GraphicsManager* graphicsManager, int32_t id);

    void NewGame(bool restart) override;
    bool Redraw(bool present) override;
    void Drop(DragSource* heldRun, DropTarget* target) override;
    void PickUp(DragSource* heldRun) override;
    bool CheckGameOver() override;
    void SaveUndo() override;
    void OnLButtonDown(int flags, int x, int y) override;
    void Undo() override;
    double DifficultyFactor() override;
    bool IsWon() override;
    bool HandleInput() override;

    // The rules as the store holds them, and as this game plays them.
    static Rules StoredRules();
    Rules RulesInForce() const;
    static bool RunLaunchSettings(GameBase& game);

    const Fields& GetFields() const { return fields; }
    int RowCount() const { return rowCount; }
    int RecyclesLeft() const { return recyclesLeft; }
    const Selection& FirstSelection() const { return first; }
    Point PlacePosition(int row, int place) const;
    Point ExtraPosition(int slot) const;
    Point WasteTopPosition() const;
    static constexpr Point kStockPos{100, 70};
    static constexpr Point kTurnedPos{180, 70};
    static constexpr Point kWastePos{180, 170};
    bool IsFree(int row, int place) const;
    static bool PairsToThirteen(Card a, Card b);

protected:
    void Deal();
    void DealTo(Card& slot, Point at);
    void ClickStock();
    void Recycle();
    void ClickCard(const Selection& clicked);
    void RemovePair();
    void ClearSelections();
    bool RemoveCard(Card card);
    bool LookAheadFindsMove() const;
    bool IsCleared() const;
    void RegisterDragSources();
    bool ReadFields(SnapshotReader& in, Fields& loaded) const;
    int WasteStep() const;

    void OpenSettings();
    void OpenRulesView();

    void DrawPyramid(bool present);
    void DrawExtraRow(bool present);
    void DrawTurned(bool present);
    void DrawWaste(bool present);
    void DrawCardAt(Point at, Card card);

    Fields fields;
    int rowCount = kMaxRows;
    int apexY = 70;
    int recyclesLeft = 0;
    Selection first;
    Selection second;
};
