#pragma once
// Take Fourteen: the pack dealt face up into twelve columns; two exposed cards whose values total
// 14 are selected by clicks and removed together. There is no stock play after the deal.

#include "games/removal/ExposedCardsGame.h"

class TakeFourteenGame : public ExposedCardsGame {
public:
    static constexpr int32_t kId = 57;
    static constexpr int kColumns = 12;
    static constexpr int kPlaces = 5;

    TakeFourteenGame(GraphicsManager* graphicsManager, int32_t id);

    Point PlacePosition(int column, int place) const override;

protected:
    void Deal() override;
    bool CompletesSet(int column) const override;
    int PointsForSet(int cards) const override;
    bool AnyMoveLeft() const override;
};
