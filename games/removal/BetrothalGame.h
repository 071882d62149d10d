#pragma once
// Betrothal: the Queen of suit 3 starts a row and the King of her suit is the stock's last card.
// Every stock click adds a card to the row's end, and the game itself then removes each card, or
// pair of cards, lying between two cards of one value or one suit. The player only turns cards.

#include "framework/GameBase.h"
#include "toolkit/CardGeometry.h"

class BetrothalGame : public GameBase {
public:
    static constexpr int32_t kId = 7;
    static constexpr int kRowCapacity = 52;
    static constexpr Card kQueen{3, 10};
    static constexpr Card kKing{3, 11};

    struct Fields {
        Card row[kRowCapacity];
    };

    BetrothalGame(GraphicsManager* graphicsManager, int32_t id);

    void NewGame(bool restart) override;
    bool Redraw(bool present) override;
    void Drop(DragSource* heldRun, DropTarget* target) override;
    bool CheckGameOver() override;
    void SaveUndo() override;
    void OnLButtonDown(int flags, int x, int y) override;
    void Undo() override;
    bool IsWon() override;
    bool HandleInput() override { return HandleInputNoRules(); }

    const Fields& GetFields() const { return fields; }
    int RowLength() const;
    static Point PlacePosition(int place);
    Point StockPosition() const { return stockPos; }

    // The first removal the rule finds in the row: where it starts and how many cards go (1 or
    // 2); 0 cards when none is left. Places past the row's end count as empty and match nothing.
    struct Removal {
        int first = 0;
        int cards = 0;
    };
    static Removal FindRemoval(const Card* row, int length);

protected:
    void PlaceQueen();
    void DealOne();
    void RemoveMatches();
    void CloseGap(int first, int cards);
    bool IsPaired() const;
    void DrawRow(bool present);

    Point stockPos{60, 50};
    Fields fields;
};
