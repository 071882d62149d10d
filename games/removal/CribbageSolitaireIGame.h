#pragma once
// Cribbage Solitaire I: six cards are dealt to the hand and two face down to a four-card crib;
// the player drags two hand cards into the crib. A starter is then cut, the four hand cards and
// the crib are each scored as a cribbage hand with it, and the next six are dealt, until the
// pack can no longer supply a round. The score is the points alone; the game is won when it
// reaches the top-ten table.

#include <cstdint>

#include "framework/GameBase.h"

class CribbageSolitaireIGame : public GameBase {
public:
    static constexpr int32_t kGameId = 15;
    static constexpr int kCribPlaces = 4;
    static constexpr int kHandPlaces = 6;
    static constexpr int kDealtCribCards = 2;
    // A round takes eight cards and the starter; with fewer left the game is over.
    static constexpr int kCardsForRound = 7;
    static constexpr int32_t kHeldAfterDeal = -1;
    static constexpr int32_t kNothingHeld = -3;

    // Everything an undo snapshot holds besides the frame, the points and the clock.
    struct Table {
        Card crib[kCribPlaces];
        Card hand[kHandPlaces];
        Card starter;
        uint8_t cribFaceUp[kCribPlaces] = {};
    };

    CribbageSolitaireIGame(GraphicsManager* graphicsManager, int32_t id);

    void NewGame(bool restart) override;
    bool Redraw(bool present) override;
    void Drop(DragSource* heldRun, DropTarget* target) override;
    void PickUp(DragSource* heldRun) override;
    void CancelMove() override;
    bool CheckGameOver() override;
    void SaveUndo() override;
    void OnLButtonDown(int flags, int x, int y) override;
    void Undo() override;
    int TimePenalty(int seconds) override { return NoTimePenalty(seconds); }
    double WinBonusFactor() override { return 1.0; }
    bool IsWon() override { return IsWonByHighScore(); }
    bool HandleInput() override { return HandleInputNoRules(); }

    const Table& GetTable() const { return table; }
    Card HeldCard() const { return heldCard; }
    int32_t HeldIndex() const { return heldIndex; }
    Point CribPosition(int place) const { return cribPositions[place]; }
    Point HandPosition(int place) const { return handPositions[place]; }

protected:
    void Deal();
    void DealToPlace(Point to, Card& place, bool faceUp);
    void ScoreRoundWhenCribIsFull();
    int CribPlaceAt(const DropTarget& target) const;
    bool CribIsFull() const;
    bool PlacesAreEmpty() const;
    void RegisterHitLists();
    static bool TableIsSound(const Table& loaded);

    void DrawHand(bool present);
    void DrawCrib(bool present);
    void DrawStarter(bool present);

    Table table;
    Card heldCard;
    Point cribPositions[kCribPlaces] = {{270, 300}, {340, 300}, {410, 300}, {480, 300}};
    Point handPositions[kHandPlaces] = {{130, 420}, {200, 420}, {270, 420},
                                        {340, 420}, {410, 420}, {480, 420}};
    Point starterPosition{130, 300};
    Point stockPosition{130, 110};
    int32_t heldIndex = kHeldAfterDeal;
};
