#pragma once
// Canfield and three games on its layout (Selective Canfield, Storehouse, Chameleon): a stock and
// a waste, a reserve whose top card alone is in play, four foundations built up in suit from a
// base rank with the ranks in a circle (after the King the Ace, after the Ace the Two), and four
// piles built down that are refilled from the reserve. The games differ only in the parameters of
// their row in the variant table.

#include <string>
#include <vector>

#include "framework/GameBase.h"
#include "framework/StockWaste.h"
#include "settings/RuleOptions.h"

struct RuleSettingsLayout;

class CanfieldGame : public GameBase {
public:
    static constexpr int32_t kCanfieldId = 11;
    static constexpr int32_t kChameleonId = 12;
    static constexpr int32_t kJokerCanfieldId = 28;
    static constexpr int32_t kSelectiveCanfieldId = 49;
    static constexpr int32_t kStorehouseId = 55;

    static constexpr int kFoundations = 4;
    static constexpr int kPiles = 4;
    static constexpr int kPileCapacity = 13;
    static constexpr int kReserveCapacity = 13;
    static constexpr int kWasteCapacity = 36;
    static constexpr int kHandCapacity = 13;
    static constexpr int kChoices = 5;
    static constexpr int kUnlimitedRecycles = StockWaste::kUnlimitedRecycles;
    static constexpr int kFromWaste = -1;
    static constexpr int kFromReserve = -2;
    static constexpr int kNothingHeld = -3;
    static constexpr Card kJoker{4, 13};

    static constexpr int kPilePitch = 70;
    static constexpr int kPileFanDy = 15;
    static constexpr int kWasteFanDx = 10;

    // Everything an undo snapshot holds besides the frame, the points and the clock.
    struct Piles {
        Card baseCard;
        Card foundations[kFoundations];
        Card waste[kWasteCapacity];
        int32_t wasteCount = 0;
        Card reserve[kReserveCapacity];
        int32_t reserveCount = 0;
        Card tableau[kPiles][kPileCapacity];
        int32_t tableauCount[kPiles] = {};
        // Selective Canfield: the base card is known; the offered cards until then.
        bool baseChosen = true;
        Card choices[kChoices];
        // Chameleon: pile 0 has opened (the reserve is used up). Every deal lowers it; the other
        // games play pile 0 from the start and never read it.
        bool pileZeroOpen = false;
    };

    static bool ServesGame(int32_t id);

    CanfieldGame(GraphicsManager* graphicsManager, int32_t id);

    void NewGame(bool restart) override;
    bool Redraw(bool present) override;
    void Drop(DragSource* heldRun, DropTarget* target) override;
    void AfterMove() override;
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

    // The settings dialog before the first deal, unless the player asked not to see it again:
    // false when it was cancelled.
    static bool RunLaunchSettings(GameBase& game);
    // The dialog's row: Canfield's, which Selective Canfield edits too, or Joker Canfield's.
    static const RuleSettingsLayout& SettingsLayout(int32_t id);

    // Rule options, read on every use; the games without a store key play fixed values.
    int GetCardsDealt() const;
    int GetRecycles() const;
    bool GetMovePartial() const;
    bool GetFillFromStock() const;

    bool FitsOnPile(Card card, Card onto) const;
    virtual bool FitsOnFoundation(Card card, Card onto) const;
    int TableauIndexAt(const DropTarget& target) const;

    const Piles& GetPiles() const { return piles; }
    int BaseRank() const { return piles.baseCard.GetRank(); }
    int RecyclesUsed() const { return recyclesUsed; }
    int FannedCount() const { return fannedCount; }
    int HandCount() const { return handCount; }
    Point FoundationPos(int f) const { return foundationPos[f]; }
    Point ChoicePos(int k) const { return {350 + kPilePitch * k, 390}; }
    // Where card i of pile p lies; i = the pile's count gives its next-card position.
    Point CardPlace(int pile, int index) const;
    Point StockTopPosition() const;
    Point WasteTopPosition() const;
    Point ReserveTopPosition() const;
    bool PileInPlay(int pile) const;

protected:
    enum class Base { FirstTurned, Chosen, Twos };
    enum class PileRule { AlternatingColours, SameSuit, AnySuit };

    // One row per game this class serves.
    struct Variant {
        int32_t id;
        // The store key the settings dialog edits; none for the games without rule menus.
        const char* optionsKey;
        Base base;
        int reserveDealt;
        bool readsOptions; // options come from the store instead of the fixed values below
        int cardsDealt;
        int recycles;
        bool movePartial;
        bool fillFromStock;
        PileRule pileRule;
        bool baseRankOnPiles;  // a card of the base rank may be built onto a pile
        bool refillsEveryPile; // every empty pile is refilled inside the drop, without points;
                               // otherwise one pile after the move, for points
        bool pileZeroOpensLast;
        bool joker;              // the pack holds one joker
        bool addsStandardCards;  // every deal's pack is built afresh from the standard cards;
                                 // otherwise it keeps the kinds the last deal left (Storehouse's
                                 // Twos stay out of it)
        bool canfieldScoring;    // waste and reserve cards score on the piles, recycles cost
        bool recycleBottomFirst; // the waste comes back in the order it was first dealt
        int32_t foundationKind;  // 1 lets a double-click send cards home
        int32_t undoPointChange; // what an undo does to the points
        int wasteSnapshotSlots;  // waste slots the undo snapshot holds
        Point foundation0, stock, waste, reserve, pile0;
    };

    static const Variant& VariantFor(int32_t id);
    void OpenSettings();
    void OpenRulesView();
    std::vector<std::string> RuleLines() const;

    // The deal.
    void Deal();
    void DealReserve();
    void DealBaseTwos();
    void DealToPiles(int firstPile);
    void DealChoices();
    Card FlyFromStock(Point to, bool faceUp);
    void FlyCardFromStock(Point to, Card card, bool faceUp);
    // Hooks of the joker game: the card that starts foundation 0 (a joker is named first), the
    // moment the deal is done, a joker lying exposed on the reserve or the waste, and a card
    // placed on a foundation from the hand.
    virtual Card NameBaseCard(Card dealt) { return dealt; }
    virtual void AfterDeal() {}
    virtual void PlayExposedJoker() {}
    virtual void PlaceOnFoundation(int f);
    void ChooseBase(int x, int y);

    // Stock presses.
    void DealToWaste();
    void RecycleWaste();

    // Hit lists.
    void RegisterDragSources();
    void RegisterDropTargets();

    // Moves.
    void EmptyHand();
    bool TakeWasteTop(Card first);
    bool TakeReserveTop(Card first);
    bool TakePileRun(const DragSource& heldRun);
    bool IsReserveCard(const DragSource& heldRun) const;
    bool EmptyPileTakes(const DragSource& heldRun) const;
    void RefillEveryPile();
    void RefillOnePile();
    void OpenPileZero();

    // The game-over search.
    bool FindsMove() const;
    bool CanPlayCard(Card card, bool toFoundations, bool toPiles) const;
    bool CanGoToFoundation(Card card) const;
    bool CanGoOnPile(Card card, int exceptPile) const;
    bool RecycleLeft() const;
    std::vector<Card> StockCandidates() const;
    bool RunFitsOnPile(int from, int start, int to) const;
    bool PilesFindMove() const;
    bool SomePileCardGoesHome() const;
    bool PileMovesFindProgress(const std::vector<Card>& candidates) const;
    bool SomePileEmpty() const;
    Card PileTop(int pile) const;

    // Undo.
    void WritePiles(SnapshotWriter& out) const;
    bool ReadPiles(SnapshotReader& in, Piles& loaded) const;
    static bool PilesAreSound(const Piles& loaded);

    // Drawing; each restores and marks its own area when asked to present.
    void DrawStock(bool present);
    void DrawWaste(bool present);
    void DrawReserve(bool present);
    void DrawChoices(bool present);
    void DrawTableau(bool present, int index);

    const Variant& variant;
    RuleOptions options;
    Piles piles;
    Point foundationPos[kFoundations];
    Card hand[kHandCapacity];
    int handSource = kNothingHeld;
    int handCount = 0;
    Point stockPos;
    Point wastePos;
    Point reservePos;
    int recyclesUsed = 0;
    int fannedCount = 0;
};
