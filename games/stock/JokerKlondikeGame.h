#pragma once
// Joker Klondike: Klondike with one joker added to the pack. The joker is wild: whenever it turns
// up the player names the card it stands for among those the foundations need next, and it goes
// to that foundation as that card. When the real card arrives there later it takes the joker's
// place and the joker is played again. When the pack's first card sets the start rank and that
// card is the joker, the player names it with the suit form of the choose dialogs.

#include "games/stock/KlondikeGame.h"

class JokerKlondikeGame : public KlondikeGame {
public:
    static constexpr Card kJoker{Card::kJokerSuit, Card::kJokerRank};
    // PlayJoker sources besides the foundations 0..3.
    static constexpr int kFromWasteTop = -1;
    static constexpr int kFromColumn = 4; // 4 + column

    JokerKlondikeGame(GraphicsManager* graphicsManager, int32_t id);

    void Drop(DragSource* heldRun, DropTarget* target) override;
    bool FitsOn(Card card, Card below, bool toFoundation) const override;
    bool FoundationTakes(int f, Card card) const override;
    bool IsWon() override;

    // The cards the foundations need next, with a flag for each one that can be offered: the
    // card after each started foundation's top, and a start card of a suit not yet on the
    // foundations for each empty one. A complete foundation offers nothing.
    void NextNeededCards(Card cards[kFoundations], bool enabled[kFoundations]) const;
    // Plays the joker from its source: the player names its card, which goes to its foundation.
    void PlayJoker(int source);

    Card JokerCard() const { return jokerCard; }
    int JokerFoundation() const { return jokerFoundation; }

protected:
    void FillPack() override;
    void TakeStartCard() override;
    void PlayExposedCards() override;
    void WriteExtraFields(SnapshotWriter& out) const override;
    bool ReadExtraFields(SnapshotReader& in) override;
    void CommitExtraFields() override;
    bool AllCardsHome() const override;

private:
    bool FoundationComplete(int f) const;
    // The foundation the named card goes to: the one showing its suit, else the first empty one.
    int FoundationFor(Card named) const;
    Card ChooseJokerCard(const Card cards[kFoundations], const bool enabled[kFoundations]);
    void DropOnFoundation(int f);

    Card loadedJokerCard;
    int32_t loadedJokerFoundation = -1;

protected:
    Card jokerCard;
    int jokerFoundation = -1;
};
