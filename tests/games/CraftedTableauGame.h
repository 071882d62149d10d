#pragma once
// A stock game with tableau piles and a waste (Busy Aces' family, Fortune's Favor) whose position
// a test lays out itself.

#include <vector>

#include "tests/games/CraftedPiles.h"
#include "tests/support/PileLayout.h"
#include "toolkit/Card.h"

template <class Game> class CraftedTableauGame : public CraftedPiles<Game> {
public:
    using CraftedPiles<Game>::CraftedPiles;

    // The pack holds exactly these cards, the first one turned next.
    void SetPack(const std::vector<Card>& cards) { LoadPack(this->deck, cards); }
    void SetPile(int i, const std::vector<Card>& cards) {
        LayPile(this->piles.tableau[i], Game::kPileCapacity, this->piles.tableauCount[i], cards);
    }
    void SetWaste(const std::vector<Card>& cards) {
        this->waste.Clear();
        for (const Card& card : cards) {
            this->waste.Push(card);
        }
    }
};
