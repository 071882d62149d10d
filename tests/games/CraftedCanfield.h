#pragma once
// A game of the Canfield class (or a class built on it) whose piles a test lays out itself.

#include <algorithm>
#include <string>
#include <vector>

#include "games/stock/CanfieldGame.h"
#include "tests/games/CraftedPiles.h"
#include "tests/support/CardTally.h"
#include "tests/support/PileLayout.h"

template <class Game> class CraftedCanfieldOf : public CraftedPiles<Game> {
public:
    using CraftedPiles<Game>::CraftedPiles;
    using Piles = typename Game::Piles;

    void SetRecyclesUsed(int n) { this->recyclesUsed = n; }
    void PutInPack(Card card) { this->deck.PutBack(card); }
    // An empty table with the given base card on foundation 0 and nothing in the pack.
    void ClearTable(Card base) {
        this->piles = Piles();
        this->piles.baseCard = base;
        this->piles.foundations[0] = base;
        DrainPack(this->deck);
    }
    void SetPile(int p, const std::vector<Card>& cards) {
        LayPile(this->piles.tableau[p], CanfieldGame::kPileCapacity, this->piles.tableauCount[p],
                cards);
    }
    void SetReserve(const std::vector<Card>& cards) {
        std::copy(cards.begin(), cards.end(), this->piles.reserve);
        this->piles.reserveCount = static_cast<int32_t>(cards.size());
    }
    void SetWaste(const std::vector<Card>& cards) {
        std::copy(cards.begin(), cards.end(), this->piles.waste);
        this->piles.wasteCount = static_cast<int32_t>(cards.size());
    }
    void Refresh() { this->CheckGameOver(); }
    void OpenRules() { this->OpenRulesView(); }
    std::vector<std::string> Lines() const { return this->RuleLines(); }
};

// Every card of a Canfield-class game: the table, the choices, the pack and the cards implied
// under each foundation top.
inline CardTally TallyCanfieldCards(const CanfieldGame& game) {
    CardTally tally;
    const auto& p = game.GetPiles();
    tally.Add(p.waste, p.wasteCount);
    tally.Add(p.reserve, p.reserveCount);
    for (int i = 0; i < CanfieldGame::kPiles; ++i) {
        tally.Add(p.tableau[i], p.tableauCount[i]);
    }
    for (const Card& c : p.choices) {
        if (c != Card()) {
            tally.Add(c);
        }
    }
    for (const Card& top : p.foundations) {
        tally.AddFoundation(top, game.BaseRank());
    }
    tally.AddDeck(game.GetDeck());
    return tally;
}
