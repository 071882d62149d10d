#pragma once
// The frame of the click games that remove exposed cards in sets (Baroness, Block Solitaire,
// Decade, Nestor, Simple Addition, Take Fourteen). The table is a row of columns, each filling its
// places from the first one on; a column's last card is its exposed card (a slot is a column of one
// place). The frame owns the clicks that select and deselect exposed cards, with one snapshot for
// each click that changes something, the removal of a completed set, the snapshot and the
// drawing; a game adds its layout, its deal and which cards make a set.

#include <functional>

#include "framework/GameBase.h"
#include "games/removal/SelectionFlags.h"
#include "toolkit/CardGeometry.h"

class ExposedCardsGame : public GameBase {
public:
    static constexpr int kMaxColumns = 52;
    static constexpr int kMaxPlaces = 10;

    enum class UndoSound { Never, WithSnapshot, Always };

    // What the games of this frame differ in besides their rules.
    struct Shape {
        int columns = 1;
        int places = 1;
        // A card that completes no set stays selected beside the first; otherwise it is refused.
        bool keepsUnmatched = false;
        const char* removalSound = nullptr;
        const char* refusedSound = nullptr;
        int lingerMilliseconds = 0;
        UndoSound undoSound = UndoSound::WithSnapshot;
        int undoPoints = -5;
        // The deal adds the standard cards to the pack (a shuffle of its own) before shuffling
        // it; otherwise the pack is dealt as the deck holds it, the standard 52 it was made with.
        bool addsStandardCards = true;
        // The table has a stock to draw, and an emptied column shows the empty-pile outline.
        bool hasStock = true;
        bool outlinesEmptyColumns = true;
    };

    struct Fields {
        Card columns[kMaxColumns][kMaxPlaces];
        SelectionFlags<kMaxColumns> selected;
    };

    void NewGame(bool restart) override;
    bool Redraw(bool present) override;
    void Drop(DragSource* heldRun, DropTarget* target) override;
    bool CheckGameOver() override;
    void SaveUndo() override;
    void OnLButtonDown(int flags, int x, int y) override;
    void Undo() override;
    bool IsWon() override;

    const Fields& GetFields() const { return fields; }
    int Columns() const { return shape.columns; }
    int ColumnCount(int column) const;
    Card Exposed(int column) const;
    virtual Point PlacePosition(int column, int place) const = 0;
    // Where the column's exposed card lies; its first place when it is empty.
    Point ExposedPosition(int column) const;
    Point StockPosition() const { return stockPos; }

protected:
    ExposedCardsGame(GraphicsManager* graphicsManager, int32_t id, const Shape& gameShape);

    // The cards of the pack before the shuffle: the standard 52 unless a game says otherwise.
    virtual void BuildPack();
    virtual void Deal() = 0;
    // A press on the stock; false when the game's stock takes no clicks or the press missed it.
    virtual bool ClickStock(int x, int y);
    // An unselected column holding a card may join the current selection: while fewer than two
    // are selected unless a game says otherwise.
    virtual bool CanJoinSelection(int column) const;
    // The current selection with `column` added makes up a set that leaves the game.
    virtual bool CompletesSet(int column) const = 0;
    virtual int PointsForSet(int cards) const = 0;
    virtual void AfterRemoval() {}
    virtual bool AnyMoveLeft() const = 0;
    // The position is won (the over flag aside): all columns empty unless a game says otherwise.
    virtual bool IsCleared() const;

    Card SelectedCard(int index) const;
    // Two columns' exposed cards (both columns holding cards) for which makesPair holds: a pair
    // that can still leave the table.
    bool AnyExposedPair(const std::function<bool(Card, Card)>& makesPair) const;
    // One card is selected and its value and that of the column's exposed card add up to total.
    bool SelectionAddsUpTo(int column, int total) const;
    // The next card of the pack slides from the stock onto the column's top; false when the pack
    // is out or the column full.
    bool DealTo(int column);
    // Every empty column, in order, gets the next card while the pack lasts.
    void Refill();

    void ClickColumn(int column);
    void RemoveSelection();
    bool ReadFields(SnapshotReader& in, Fields& loaded) const;
    // The stock, for a game that has one.
    void DrawStock(bool present);
    void DrawColumn(int column, bool present);

    Point stockPos{60, 60};
    Fields fields;
    const Shape shape;
};
