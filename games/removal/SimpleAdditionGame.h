#pragma once
// Simple Addition: thirteen cards face up in a row; two number cards totalling 10 are removed
// together, and so are the Ten, Jack, Queen and King of one suit; gaps are refilled from the
// stock at once.

#include "games/removal/ExposedCardsGame.h"

class SimpleAdditionGame : public ExposedCardsGame {
public:
    static constexpr int32_t kId = 50;
    static constexpr int kSlots = 13;

    SimpleAdditionGame(GraphicsManager* graphicsManager, int32_t id);

    Point PlacePosition(int slot, int place) const override;

protected:
    void Deal() override { Refill(); }
    bool CanJoinSelection(int slot) const override;
    bool CompletesSet(int slot) const override;
    int PointsForSet(int cards) const override;
    void AfterRemoval() override { Refill(); }
    bool AnyMoveLeft() const override;
    bool IsCleared() const override;
};
