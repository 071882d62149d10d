#pragma once
// Opens a game's piles record, its pack and its points to a test that lays out positions of its
// own, for the game classes that keep their table in one `piles` record.

#include <vector>

#include "framework/Deck.h"
#include "tests/support/PileLayout.h"
#include "toolkit/Card.h"

template <class Game> class CraftedPiles : public Game {
public:
    using Game::Game;
    using Piles = typename Game::Piles;

    Piles& MutablePiles() { return this->piles; }
    Deck& MutableDeck() { return this->deck; }
    void SetPoints(int n) { this->points = n; }
    void EmptyPack() { DrainPack(this->deck); }
    // Nothing on the table and nothing in the pack.
    void ClearTable() {
        this->piles = Piles();
        EmptyPack();
    }
};

// The same for a game of columns, each a face-down part under a face-up run.
template <class Game> class CraftedColumns : public CraftedPiles<Game> {
public:
    using CraftedPiles<Game>::CraftedPiles;

    void SetColumn(int c, std::vector<Card> cards, int faceDown) {
        LayPile(this->piles.columns[c], Game::kColumnCapacity, this->piles.columnCount[c], cards);
        this->piles.faceDownCount[c] = faceDown;
    }
};
