#pragma once
// The open one-pack games in which single face-up cards move from pile end to pile end and onto
// four foundations built up in suit: the whole pack is dealt out of a stock that then stays
// empty. A game class gives its layout, its deal and its building rules; this class holds the
// piles, the moves, the hit lists and the drawing they share.

#include <array>

#include "framework/GameBase.h"

class SingleCardGame : public GameBase {
public:
    static constexpr int kFoundations = 4;
    static constexpr int kMaxPiles = 10;
    static constexpr int kMaxPileCapacity = 21;
    static constexpr int kNothingHeld = -3;

    // Where everything lies. Card k of pile p lies at piles[p] + k * (fanDx, fanDy).
    struct Layout {
        int pileCount = 0;
        int pileCapacity = 0;
        int fanDx = 0;
        int fanDy = 0;
        Point stock;
        std::array<Point, kFoundations> foundations;
        std::array<Point, kMaxPiles> piles;
    };

    SingleCardGame(GraphicsManager* graphicsManager, int32_t id, const Layout& tableLayout);

    bool Redraw(bool present) override;
    void Drop(DragSource* heldRun, DropTarget* target) override;
    void PickUp(DragSource* heldRun) override;
    void CancelMove() override;
    bool CanDrop(DragSource* heldRun, DropTarget* target) override;
    bool CheckGameOver() override { return CheckWonOrEnded(); }
    void OnLButtonDown(int flags, int x, int y) override;
    bool IsWon() override;
    bool HandleInput() override { return HandleInputNoRules(); }
    void SaveUndo() override;
    void Undo() override;

    // The building rules: whether the card may go onto the foundation or the end of the pile.
    bool FoundationTakes(Card card, int foundation) const;
    virtual bool PileTakes(Card card, int pile) const = 0;

    int FoundationIndexAt(const DropTarget& target) const;
    int PileIndexAt(const DropTarget& target) const;
    // Where card `index` of the pile lies; index = the pile's count gives its next-card place.
    Point CardPlace(int pile, int index) const;
    Point FoundationPos(int f) const { return layout.foundations[f]; }
    const Layout& GetLayout() const { return layout; }
    int PileSize(int pile) const { return pileCounts[pile]; }
    Card PileCard(int pile, int index) const { return piles[pile][index]; }
    Card PileEnd(int pile) const;
    Card FoundationTop(int f) const { return foundationTops[f]; }
    Card BaseCard() const { return baseCard; }
    bool HandHeld() const { return handCount > 0; }
    bool AllFoundationsEmpty() const;

protected:
    // The state of a table an undo snapshot holds, read into temporaries before it is used.
    struct Table {
        Card baseCard;
        Card foundationTops[kFoundations];
        Card piles[kMaxPiles][kMaxPileCapacity];
        int32_t pileCounts[kMaxPiles] = {};
    };

    // A deal in three steps: the reset, the cards, the close.
    void StartDeal(int fanOffsetDy);
    void DealToPile(int pile);
    // The card comes from the pack already; the pile has room for it.
    void DealCardToPile(int pile, Card card);
    void DealToFoundation(int foundation, Card card);
    // A dealt card flies face up from the stock to its place.
    void SlideFromStock(Point to, Card card);
    void FinishDeal();

    // A pile has no room left for another card.
    bool PileFull(int pile) const { return pileCounts[pile] >= layout.pileCapacity; }
    static bool FollowsInSuit(Card card, Card below);
    // The rank that completes a foundation: the one below the base card's.
    int LastFoundationRank() const;
    // The rank the foundations build from if the card were played to one now.
    virtual int StartRankFor(Card card) const;
    // A card from the hand is about to land on the foundation (its top not yet changed).
    virtual void PlayingToFoundation(Card /*card*/, int /*foundation*/) {}

    virtual void RegisterDragSources();
    void RegisterDropTargets();
    void RegisterHitLists();

    // Picking up and putting back a card outside the piles (a reserve); false: not such a card.
    virtual bool PickUpExtra(DragSource& /*heldRun*/) { return false; }
    virtual bool ReturnExtra() { return false; }
    virtual void EndMove() {}

    // Undo: the base card and the foundation tops, the class's fields that go before the piles,
    // the pile cells at the layout's capacity and their counts, the class's fields after them.
    // The class reads its fields into temporaries and commits them only once the whole snapshot
    // was read and found sound.
    virtual void WriteOwnFields(SnapshotWriter& /*out*/, bool /*beforePiles*/) const {}
    virtual bool ReadOwnFields(SnapshotReader& /*in*/, bool /*beforePiles*/) { return true; }
    virtual void CommitOwnFields() {}
    bool ReadTable(SnapshotReader& in, Table& loaded);
    void CommitTable(const Table& loaded);

    // Drawing; with present each part restores its own area and marks it dirty first.
    void DrawFoundations(bool present, int index);
    void DrawPiles(bool present, int index);
    virtual void DrawExtras(bool /*present*/) {}

    const Layout& layout;
    Card baseCard;
    Card foundationTops[kFoundations];
    Card hand;
    int moveSource = kNothingHeld;
    int handCount = 0;
    Card piles[kMaxPiles][kMaxPileCapacity];
    int32_t pileCounts[kMaxPiles] = {};
};
