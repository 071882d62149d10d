#pragma once
// Calculation and Four Kings: four foundations built regardless of suit in steps of one, two,
// three and four ranks round the circle of thirteen. Calculation turns a current card from the
// stock that goes to a foundation or onto one of four waste piles; Four Kings deals the stock onto
// one waste pile that may be turned back twice.

#include <string>

#include "framework/GameBase.h"
#include "settings/RuleOptions.h"

class CalculationGame : public GameBase {
public:
    static constexpr int32_t kCalculationId = 10;
    static constexpr int32_t kFourKingsId = 22;

    static constexpr int kFoundations = 4;
    static constexpr int kWastePiles = 4;
    static constexpr int kWasteCapacity = 48;
    static constexpr int kPatterns = 13;
    static constexpr int kFromCurrent = 4;
    static constexpr int kNothingHeld = -3;

    // Everything an undo snapshot holds besides the frame, the points and the clock.
    struct Piles {
        Card foundations[kFoundations];
        Card baseCards[kFoundations];
        Card waste[kWastePiles][kWasteCapacity];
        int32_t wasteCount[kWastePiles] = {};
        Card current;
        int32_t foundationCount[kFoundations] = {};
        int32_t baseRanks[kFoundations] = {};
        int32_t redeals = 0;
        int32_t redealsUsed = 0;
    };

    static bool ServesGame(int32_t id);
    static bool RunLaunchSettings(GameBase& game);
    // The rank pattern k puts on foundation j, and the pattern's label ("2, 4, 6, 8").
    static int PatternRank(int pattern, int foundation);
    static std::string PatternLabel(int pattern);

    CalculationGame(GraphicsManager* graphicsManager, int32_t id);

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
    bool HandleInput() override;

    // The starting-card pattern, 0..12; a stored value outside that range acts as the default.
    int GetStartingCard() const;
    bool FitsFoundation(Card card, int foundation) const;

    const Piles& GetPiles() const { return piles; }
    bool IsFourKings() const { return gameId == kFourKingsId; }
    Point FoundationPos(int f) const { return foundationPos[f]; }
    Point CurrentPos() const { return currentPos; }
    Point StockTopPosition() const;
    // Where card k of waste pile i lies while it holds n cards; k = n gives the next-card place.
    // A long pile closes up so that its next card still lies on the screen.
    Point WastePlace(int pile, int index) const;

protected:
    void LayOut();
    void Redeal();
    bool StockHit(int x, int y) const;
    void TurnStockCard();
    void RegisterDragSources();
    void RegisterDropTargets();
    int WasteIndexAt(const DropTarget& target) const;
    Card WasteTop(int pile) const;
    bool FindsMove() const;
    bool TableCleared() const;
    int WastePilesInUse() const { return IsFourKings() ? 1 : kWastePiles; }

    void WritePiles(SnapshotWriter& out) const;
    bool ReadPiles(SnapshotReader& in, Piles& loaded) const;
    static bool PilesAreSound(const Piles& loaded);
    void EmptyHand();

    void DrawStock(bool present);
    void DrawCurrent(bool present);
    void DrawFoundations(bool present, int index);
    void DrawBaseCards();
    void DrawWaste(bool present, int index);

    void RunSettingsDialog();
    void ShowRulesView();

    RuleOptions options;
    Piles piles;
    Card hand;
    int handSource = kNothingHeld;
    Point stockPos{100, 80};
    Point currentPos{180, 80};
    Point wastePos[kWastePiles];
    Point foundationPos[kFoundations];
    Point basePos[kFoundations];
    int wasteStep = 15;
};
