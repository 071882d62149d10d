#pragma once
// Sir Tommy and Puss In Corner: cards turned one at a time from the stock are placed on four
// waste piles; after every fourth card placed, a click plays waste tops onto four foundations
// built up from the Ace (in any suit in Sir Tommy, by colour on the four Aces laid out in Puss In
// Corner, which may also gather its waste piles back into the stock once).

#include "framework/GameBase.h"

class SirTommyGame : public GameBase {
public:
    static constexpr int32_t kPussInCornerId = 42;
    static constexpr int32_t kSirTommyId = 52;

    static constexpr int kFoundations = 4;
    static constexpr int kWastePiles = 4;
    static constexpr int kWasteCapacity = 52;
    static constexpr int kTurnsPerFoundationPlay = 4;
    static constexpr int kWasteFanDy = 15;

    // Everything an undo snapshot holds besides the frame, the points and the clock.
    struct Piles {
        Card foundations[kFoundations];
        Card waste[kWastePiles][kWasteCapacity];
        int32_t wasteCount[kWastePiles] = {};
        int32_t turnCount = 0;
        Card turned;
        bool foundationPlayAllowed = true;
        bool regatherLeft = false;
    };

    static bool ServesGame(int32_t id);

    SirTommyGame(GraphicsManager* graphicsManager, int32_t id);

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

    // A waste top t fits a foundation top f (empty: 0) when its ace-low value is one more, and
    // in Puss In Corner of the same colour.
    bool FitsFoundation(Card card, Card top) const;

    const Piles& GetPiles() const { return piles; }
    bool IsPussInCorner() const { return gameId == kPussInCornerId; }
    Point FoundationPos(int f) const { return foundationPos[f]; }
    Point TurnedPos() const { return turnedPos; }
    Point StockTopPosition() const;
    // Where card k of waste pile w lies; a long pile closes up so that it stays on the screen.
    Point WastePlace(int pile, int index) const;
    Point WasteTopPlace(int pile) const;

protected:
    void DealWastes();
    bool StockHit(int x, int y) const;
    void TurnStockCard();
    void Regather();
    bool PlayWasteTopAt(int x, int y);
    void PlayWasteTop(int pile);
    void AllowFoundationPlayAtTheStocksEnd();
    void RegisterDragSources();
    void RegisterDropTargets();
    int WastePileAt(const DropTarget& target) const;
    Card WasteTop(int pile) const;
    bool FindsMove() const;
    bool TableCleared() const;

    void WritePiles(SnapshotWriter& out) const;
    void WriteTurn(SnapshotWriter& out) const;
    static bool ReadPiles(SnapshotReader& in, Piles& loaded);
    static bool ReadTurn(SnapshotReader& in, Piles& loaded);

    void DrawStock(bool present);
    void DrawFoundations(bool present, int index);
    void DrawWaste(bool present, int index);
    void DrawTurned(bool present);

    Piles piles;
    Card held;
    Point turnedPos{215, 210};
    Point stockPos{130, 210};
    Point foundationPos[kFoundations];
    Point wastePos[kWastePiles];
};
