#pragma once
// Block Solitaire: forty cards without Jacks, Queens and Kings; twelve lie face up in three rows
// of four, and two whose values total 11 are removed, their gaps refilled from the stock at once.

#include "games/removal/ExposedCardsGame.h"

class BlockSolitaireGame : public ExposedCardsGame {
public:
    static constexpr int32_t kId = 8;
    static constexpr int kSlots = 12;

    BlockSolitaireGame(GraphicsManager* graphicsManager, int32_t id);

    Point PlacePosition(int slot, int place) const override;

protected:
    void BuildPack() override;
    void Deal() override;
    bool CompletesSet(int slot) const override;
    int PointsForSet(int cards) const override;
    void AfterRemoval() override { Refill(); }
    bool AnyMoveLeft() const override;
    bool IsCleared() const override;
};
