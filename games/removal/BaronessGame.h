#pragma once
// Baroness: five piles get a card each at the deal and with every stock click, the last two cards
// of the pack going to two reserve piles. Only the piles' tops show; a King is removed alone, two
// tops whose values total 13 together.

#include "games/removal/ExposedCardsGame.h"

class BaronessGame : public ExposedCardsGame {
public:
    static constexpr int32_t kId = 5;
    static constexpr int kDealPiles = 5;
    static constexpr int kPiles = 7; // the deal piles and the two reserve piles
    static constexpr int kPlaces = 10;

    BaronessGame(GraphicsManager* graphicsManager, int32_t id);

    Point PlacePosition(int pile, int place) const override;

protected:
    void Deal() override;
    bool ClickStock(int x, int y) override;
    bool CanJoinSelection(int pile) const override;
    bool CompletesSet(int pile) const override;
    int PointsForSet(int cards) const override;
    bool AnyMoveLeft() const override;
    bool IsCleared() const override;

    void DealFromStock();
};
