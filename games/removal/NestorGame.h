#pragma once
// Nestor: forty-eight cards dealt face up into eight columns of six so that no column holds two
// cards of one value; the four cards left are turned one at a time onto a pile. Two exposed cards
// of the same value, the pile's top among them, are removed together.

#include "games/removal/ExposedCardsGame.h"

class NestorGame : public ExposedCardsGame {
public:
    static constexpr int32_t kId = 37;
    static constexpr int kTableColumns = 8;
    static constexpr int kPile = 8; // the ninth column holds the turned cards
    static constexpr int kPlaces = 6;
    // Deals that get stuck are started again from a fresh shuffle at most this often.
    static constexpr int kMaxDealAttempts = 1000;

    NestorGame(GraphicsManager* graphicsManager, int32_t id);

    Point PlacePosition(int column, int place) const override;

    // A card that repeats the value of one already in the column, which the deal never leaves.
    static bool RepeatsValue(const Card* column, int count, Card card);

protected:
    void Deal() override;
    bool ClickStock(int x, int y) override;
    bool CompletesSet(int column) const override;
    int PointsForSet(int cards) const override;
    bool AnyMoveLeft() const override;
    bool IsCleared() const override;

    // Plays the deal out on a copy of the pack; false when some place can take no card left.
    static bool DealWorks(Deck pack);
    // The deal on the table: a card that repeats a value goes back under the pack and the place is
    // dealt again.
    void DealTable(bool checkRepeats);
};
