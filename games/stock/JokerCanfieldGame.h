#pragma once
// Joker Canfield: Canfield with one joker in the pack. Whenever the joker lies exposed (the top of
// the waste or the reserve, a pile's card at the deal) it goes at once to a foundation as a card
// the player names among those the foundations need next, and stands in for that card until the
// real one arrives; then it is named again. A joker turned up as the base card is named before
// play begins and so sets the base rank.

#include "games/stock/CanfieldGame.h"

class JokerCanfieldGame : public CanfieldGame {
public:
    // Where a joker is played from.
    static constexpr int kJokerOnWaste = -1;
    static constexpr int kJokerOnReserve = -2;
    static constexpr int kJokerInHand = -4;
    static constexpr int kJokerOnPile = 4; // + the pile's index; 0..3 name a foundation

    JokerCanfieldGame(GraphicsManager* graphicsManager, int32_t id);

    void NewGame(bool restart) override;
    bool CheckGameOver() override;
    void SaveUndo() override;
    void Undo() override;
    bool IsWon() override;
    bool FitsOnFoundation(Card card, Card onto) const override;

    // The card each foundation needs next and whether it may be offered: the next rank in suit,
    // or for an empty foundation the base rank in a suit that no foundation holds yet. A complete
    // foundation is never offered.
    void NextNeededCards(Card needed[kFoundations], bool offered[kFoundations]) const;

    Card JokerCard() const { return jokerCard; }
    int JokerFoundation() const { return jokerFoundation; }

protected:
    Card NameBaseCard(Card dealt) override;
    void AfterDeal() override;
    void PlayExposedJoker() override;
    void PlaceOnFoundation(int f) override;

    // Names the joker and puts it, as the named card, on the foundation of that card's suit (or
    // the first empty one), taking it away from where it lay.
    void PlayJoker(int location);
    // The player's choice among the offered cards; without a screen, the first one offered.
    Card ChooseNamedCard(const Card needed[kFoundations], const bool offered[kFoundations]);
    bool AnyFoundationOffered() const;
    void TakeJokerFrom(int location);

    Card jokerCard;
    int jokerFoundation = -1;
    bool jokerPending = false;
};
