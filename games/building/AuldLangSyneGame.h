#pragma once
// Auld Lang Syne: one pack, four tableau piles fed a row at a time from the stock, and four
// foundations built up regardless of suit from a start rank. Every move is a click: a pile's top
// card goes to the first foundation that takes it.

#include "framework/GameBase.h"
#include "settings/RuleOptions.h"

class AuldLangSyneGame : public GameBase {
public:
    static constexpr int32_t kAuldLangSyneId = 4;

    static constexpr int kFoundations = 4;
    static constexpr int kPiles = 4;
    static constexpr int kPileCapacity = 13;
    static constexpr int kPileFanDy = 20;
    static constexpr const char* kOptionsKey = "Auld Lang Syne";

    // Everything an undo snapshot holds besides the frame, the points and the clock.
    struct Piles {
        Card foundations[kFoundations];
        Card tableau[kPiles][kPileCapacity];
        int32_t tableauCount[kPiles] = {};
    };

    static bool RunLaunchSettings(GameBase& game);

    AuldLangSyneGame(GraphicsManager* graphicsManager, int32_t id);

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

    // Rule options, read on every use; out-of-range store values act as their defaults.
    bool GetFilledIn() const;
    int GetStartCard() const;

    bool FitsFoundation(Card card, Card top) const;
    bool HasFoundationMove() const;

    const Piles& GetPiles() const { return piles; }
    int StartRank() const { return startRank; }
    Point FoundationPos(int f) const { return foundationPos[f]; }
    Point PilePlace(int pile, int index) const;
    Point StockTopPosition() const;

protected:
    void DealRow(bool fast);
    bool StockHit(int x, int y) const;
    void RegisterDragSources();
    void RegisterDropTargets();
    int FoundationIndexAt(const DropTarget& target) const;
    Card PileTop(int pile) const;
    bool TableCleared() const;

    void WritePiles(SnapshotWriter& out) const;
    static bool ReadPiles(SnapshotReader& in, Piles& loaded);

    void DrawStock(bool present);
    void DrawFoundations(bool present, int index);
    void DrawTableau(bool present, int index);

    void RunSettingsDialog();
    void ShowRulesView();

    RuleOptions options;
    Piles piles;
    Card hand;
    Point foundationPos[kFoundations];
    Point tableauPos[kPiles];
    Point stockPos{130, 110};
    int handSource = 0;
    int startRank = 12;
};
