#pragma once
// Fortune's Favor: the four Aces start the foundations, built up in suit to the King; twelve
// piles of one card each, built down in suit one card at a time and showing their top card
// alone; a stock turned one card at a time onto a waste that may be turned over once. It has no
// rule options.

#include "framework/GameBase.h"
#include "framework/StockWaste.h"
#include "toolkit/CardGeometry.h"

class FortunesFavorGame : public GameBase {
public:
    static constexpr int32_t kFortunesFavorId = 20;

    static constexpr int kPiles = 12;
    static constexpr int kPileCapacity = 13;
    static constexpr int kFoundations = 4;
    static constexpr int kWasteCapacity = 48;
    static constexpr int kNothingHeld = -1;
    static constexpr int kFromWaste = 12;

    // The piles and foundations of an undo record, with the redeal left.
    struct Piles {
        Card tableau[kPiles][kPileCapacity];
        int32_t tableauCount[kPiles] = {};
        Card foundations[kFoundations];
        int32_t redealsLeft = 1;
    };

    FortunesFavorGame(GraphicsManager* graphicsManager, int32_t id);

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

    // i for pile i, 12 + j for foundation j, -1 for anything else.
    int PileIndexAt(const DropTarget& target) const;

    const Piles& GetPiles() const { return piles; }
    const StockWaste& GetWaste() const { return waste; }
    Point PilePos(int i) const { return pilePos[i]; }
    Point FoundationPos(int j) const { return foundationPos[j]; }
    Point WastePos() const { return wastePos; }
    Point StockTopPosition() const;

protected:
    void Deal();
    void FlyFromStock(Point to, Card card);
    bool StockClickChangesSomething() const;
    void StockClick();
    void RegisterDragSources();
    void RegisterDropTargets();
    void EmptyHand();
    void WriteFields(SnapshotWriter& out) const;

    Card PileTop(int pile) const;
    // A card goes on the pile top of its suit one value above it, or on the foundation top of
    // its suit one value below it (Ace low, no wrap).
    static bool FitsPile(Card card, Card top);
    static bool FitsFoundation(Card card, Card top);
    bool WasteTopHasAPlace() const;
    bool PileTopHasAPlace() const;

    static bool ReadPiles(SnapshotReader& in, Piles& loaded);

    void DrawStock(bool present);
    void DrawWaste(bool present);
    void DrawTableau(bool present, int index);
    void DrawFoundations(bool present, int index);

    Point stockPos{80, 80};
    Point pilePos[kPiles];
    Point foundationPos[kFoundations];
    Point wastePos{180, 80};
    Piles piles;
    StockWaste waste{kWasteCapacity};
    Card baseCard;
    int32_t handSource = kNothingHeld;
    Card hand;
};
