#pragma once
// Busy Aces and the three games on its scheme (Four Seasons, Rouge Et Noir, Simplicity): a stock
// turned onto a waste, tableau piles built down one card at a time, and foundations built up in
// suit from a start rank round the rank circle. Only single cards move. The games differ in their
// layout, their packs, their pile rule and a few constants: one row each in the variant table.

#include <vector>

#include "framework/GameBase.h"
#include "framework/StockWaste.h"
#include "settings/RuleOptions.h"
#include "toolkit/CardGeometry.h"

struct RuleSettingsLayout;

class BusyAcesGame : public GameBase {
public:
    static constexpr int32_t kBusyAcesId = 9;
    static constexpr int32_t kFourSeasonsId = 23;
    static constexpr int32_t kRougeEtNoirId = 47;
    static constexpr int32_t kSimplicityId = 51;

    static constexpr int kMaxPiles = 12;
    static constexpr int kPileCapacity = 13;
    static constexpr int kMaxFoundations = 8;
    static constexpr int kMaxWaste = 104;
    static constexpr int kUnlimitedRecycles = StockWaste::kUnlimitedRecycles;

    static constexpr int kWasteFanDx = 10;

    // How a pile is built down: one rank lower round the circle, and of which suit.
    enum class PileRule { SameSuit, AnySuit, OtherColour };
    // How a pile shows: squared with its depth, its top card alone, or fanned downwards.
    enum class PileLook { Depth, TopCard, Fanned };

    // One row per game this class serves.
    struct Variant {
        int32_t id = 0;
        const char* optionsKey = "";
        int packs = 1;
        int pileTotal = 0;
        int foundationTotal = 0;
        Point stockPos;
        Point wastePos;
        Point pilePos[kMaxPiles];
        Point foundationPos[kMaxFoundations];
        PileRule pileRule = PileRule::SameSuit;
        PileLook pileLook = PileLook::TopCard;
        int pileFanDy = 0;
        int wasteCapacity = 48;
        // While no recycle is used and the pack has cards, the game is never over.
        bool firstPassKeepsGoing = true;
        // The order in which the recycle gives the waste back to the pack.
        StockWaste::Recycle recycle = StockWaste::Recycle::TopFirst;
        // The code the undo record stores for "nothing held" and for "held from the waste".
        int32_t nothingHeld = -3;
        int32_t heldFromWaste = -1;
        const char* dealSound = "deal.wav";
        bool stockClickSounds = true;
        // "undo.wav" on every undo the player asks for, also with nothing left to undo.
        bool undoSounds = false;
        // The stock's and the waste's drawn areas reach this far left of and above their place.
        Point depthMargin{44, 22};
        // Defaults of the options, the same in the readers and the settings dialog.
        int defaultFilledIn = 0;
        int defaultRecycles = 0;
        int defaultStartCard = 12;
    };

    // The piles and foundations of an undo record (the waste, the start rank and the held
    // card's source follow them).
    struct Piles {
        Card tableau[kMaxPiles][kPileCapacity];
        int32_t tableauCount[kMaxPiles] = {};
        Card foundations[kMaxFoundations];
    };

    static bool ServesGame(int32_t id);
    // The launch's settings step: the dialog in its "&Start" form unless the player turned it
    // off; false when it was cancelled.
    static bool RunLaunchSettings(GameBase& game);
    static const Variant& VariantFor(int32_t id);

    BusyAcesGame(GraphicsManager* graphicsManager, int32_t id);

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
    int GetCardsDealt() const;
    bool GetFilledIn() const;
    int GetRecycles() const;
    int GetStartCard() const;

    // May `card` lie on `below`, by the foundation rule or by this game's pile rule.
    bool FitsOn(Card card, Card below, bool toFoundation) const;
    // i for pile i, pileTotal + j for foundation j, -1 for anything else.
    int PileIndexAt(const DropTarget& target) const;

    const Variant& GetVariant() const { return variant; }
    const Piles& GetPiles() const { return piles; }
    const StockWaste& GetWaste() const { return waste; }
    static const RuleSettingsLayout& SettingsLayout(int32_t id);
    std::vector<std::string> RuleLines() const;
    int StartRank() const { return startRank; }
    int RecyclesUsed() const { return recyclesUsed; }
    int FannedCount() const { return waste.FannedCount(); }
    Point PilePos(int i) const { return variant.pilePos[i]; }
    Point FoundationPos(int j) const { return variant.foundationPos[j]; }
    // Where a pile's top card lies and where the next card would go.
    Point PileTopPlace(int pile) const;
    Point PileNextPlace(int pile) const;
    Point StockTopPosition() const;
    Point WasteTopPosition() const;

protected:
    // Deals and stock presses.
    void DealTableau();
    void FlyFromStock(Point to, Card card);
    void DealToWaste();
    void RecycleWaste();

    // Hit lists.
    void RegisterDragSources();
    void RegisterDropTargets();

    // Card rules.
    Card PileTop(int pile) const;
    int RankBelow(int rank) const { return (rank + 12) % 13; }
    bool RecycleLeft() const;

    // The game-over search.
    struct SearchFacts;
    bool FindsMove() const;
    bool GoesHome(Card card) const;
    SearchFacts GatherSearchFacts() const;
    bool PilesLeadSomewhere(const SearchFacts& facts) const;

    // Undo.
    void WriteFields(SnapshotWriter& out) const;
    bool ReadPiles(SnapshotReader& in, Piles& loaded) const;
    bool ReadRecyclesUsed(SnapshotReader& in, int32_t& used) const;
    void EmptyHand();

    // Drawing; each restores and marks its own area when asked to present.
    void DrawStock(bool present);
    void DrawWaste(bool present);
    void DrawFoundations(bool present, int index);
    void DrawTableau(bool present, int index);
    void DrawPile(int pile);

    // Commands.
    void RunSettingsDialog();
    void ShowRulesView();

    const Variant& variant;
    RuleOptions options;
    Piles piles;
    StockWaste waste;
    int startRank = 12;
    int recyclesUsed = 0;
    int32_t handSource = -3;
    Card hand;
};
