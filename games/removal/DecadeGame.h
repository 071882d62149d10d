#pragma once
// Decade: the whole pack face up as one line of 52 cards in four rows of thirteen; three
// neighbouring cards whose counting values total 10, 20 or 30 are selected by clicks and removed,
// and the line closes up behind them.

#include "games/removal/ExposedCardsGame.h"

class DecadeGame : public ExposedCardsGame {
public:
    static constexpr int32_t kId = 17;
    static constexpr int kPlaces = 52;

    DecadeGame(GraphicsManager* graphicsManager, int32_t id);

    Point PlacePosition(int place, int unused) const override;

    // Three counting values (Ace 1, Ten to King 10) that total 10, 20 or 30.
    static bool IsDecade(Card a, Card b, Card c);

protected:
    void Deal() override;
    bool CanJoinSelection(int place) const override;
    bool CompletesSet(int place) const override;
    int PointsForSet(int cards) const override;
    void AfterRemoval() override;
    bool AnyMoveLeft() const override;
    bool IsCleared() const override;

    int LineLength() const;
};
