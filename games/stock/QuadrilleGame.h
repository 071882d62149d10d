#pragma once
// Quadrille: the whole pack goes from the stock through the waste to nine piles around the centre
// of the table. The Queens go to the centre; each suit has a down foundation that starts with its
// Five and is built down in suit to the Ace and then the King, and an up foundation that starts
// with its Six and is built up in suit to the Jack. Only the waste's top card ever moves.

#include <string>
#include <vector>

#include "framework/GameBase.h"
#include "framework/StockWaste.h"
#include "settings/RuleOptions.h"
#include "toolkit/CardGeometry.h"

struct RuleSettingsLayout;

class QuadrilleGame : public GameBase {
public:
    static constexpr int32_t kId = 45;
    static constexpr int kSlots = 4;
    static constexpr int kWasteCapacity = 52;
    static constexpr int kHandCapacity = 13;
    static constexpr int kUnlimitedRecycles = StockWaste::kUnlimitedRecycles;
    // FitsOn targets: the centre, down foundation i (0..3), up foundation i (kUp + i).
    static constexpr int kCentre = -1;
    static constexpr int kUp = 10;
    // The suit of each foundation slot.
    static constexpr int32_t kSlotSuit[kSlots] = {3, 2, 0, 1};

    QuadrilleGame(GraphicsManager* graphicsManager, int32_t id);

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
    double DifficultyFactor() override;
    bool IsWon() override;
    bool HandleInput() override;

    int GetCardsDealt() const;
    bool GetFilledIn() const;
    int GetRecycles() const;

    bool FitsOn(Card card, Card below, int target) const;

    static const RuleSettingsLayout& SettingsLayout();
    static bool RunSettingsAtLaunch(GameBase& game);
    std::vector<std::string> RuleLines() const;

    Card UpFoundation(int slot) const { return upFoundations[slot]; }
    Card DownFoundation(int slot) const { return downFoundations[slot]; }
    Point UpFoundationPos(int slot) const { return upFoundationPos[slot]; }
    Point DownFoundationPos(int slot) const { return downFoundationPos[slot]; }
    Point CentrePos() const { return centrePos; }
    int QueenCount() const { return queenCount; }
    Card CentreTop() const { return queenCount > 0 ? queens[queenCount - 1] : Card(); }
    const StockWaste& Waste() const { return waste; }
    int RecyclesUsed() const { return recyclesUsed; }
    Point StockTopPosition() const;
    Point WasteTopPosition() const;

private:
    void DealToWaste();
    void RecycleWaste();
    void RegisterDragSources();
    void RegisterDropTargets();
    int DownFoundationIndexAt(const DropTarget& target) const;
    // The FitsOn target a drop target stands for; kNoTarget when none.
    int TargetOf(const DropTarget& target) const;
    bool SomeTargetTakes(Card card) const;
    void EmptyHand();
    void RunSettingsDialog();
    void ShowRulesView();

    void WriteFields(SnapshotWriter& out) const;
    bool ReadFields(SnapshotReader& in);

    void DrawStock(bool present);
    void DrawWaste(bool present);
    void DrawCentre(bool present);
    void DrawDownFoundations(bool present, int index);
    void DrawUpFoundations(bool present, int index);
    void DrawSlot(Point at, Card top, Card hint);

    static constexpr int kNoTarget = -100;

protected:
    RuleOptions options;
    Card upFoundations[kSlots];
    Point upFoundationPos[kSlots] = {{280, 120}, {460, 120}, {460, 360}, {280, 360}};
    Card downFoundations[kSlots];
    Point downFoundationPos[kSlots] = {{370, 80}, {510, 240}, {370, 400}, {230, 240}};
    Card hand[kHandCapacity];
    int handSource = -3;
    int handCount = 0;
    Point stockPos{70, 60};
    StockWaste waste{kWasteCapacity};
    Point wastePos{145, 60};
    Card queens[kSlots];
    Point centrePos{370, 240};
    int queenCount = 0;
    int recyclesUsed = 0;
};
