#pragma once
// What the tests of the open building games share beyond the common game fixture: pointer spots,
// and a view into a single-card game's piles so that tests can lay out positions of their own.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "games/building/SingleCardGame.h"
#include "tests/support/CardNames.h"
#include "tests/support/CardTally.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PileLayout.h"

namespace building_test {

constexpr size_t kFrameBytes = 960;  // the frame every snapshot starts with
constexpr size_t kTrailerBytes = 16; // the guard every undo file ends with

class BuildingGameTest : public GameFixture {};

struct Spot {
    int x = 0;
    int y = 0;
};

inline Spot Inside(int x, int y) {
    return {x + 10, y + 10};
}

// Opens a single-card game's piles to the tests.
template <class Game> class Crafted : public Game {
public:
    using Game::Game;
    void ClearTable() {
        for (int p = 0; p < SingleCardGame::kMaxPiles; ++p) {
            SetPile(p, {});
        }
        for (Card& top : this->foundationTops) {
            top = Card();
        }
        DrainPack(this->deck);
    }
    void SetPile(int p, const std::vector<Card>& cards) {
        LayPile(this->piles[p], SingleCardGame::kMaxPileCapacity, this->pileCounts[p], cards);
    }
    void SetFoundation(int f, Card top) { this->foundationTops[f] = top; }
    void SetBase(Card base) { this->baseCard = base; }
    void SetPoints(int n) { this->points = n; }
    // Registers the hit lists and runs the end test again, as a move would.
    void Settle() { this->Redraw(false); }
    Spot EndSpot(int p) const {
        const auto at = this->CardPlace(p, this->PileSize(p) - 1);
        return Inside(at.x, at.y);
    }
    Spot NextSpot(int p) const {
        const auto at = this->CardPlace(p, this->PileSize(p));
        return Inside(at.x, at.y);
    }
    Spot FoundationSpot(int f) const {
        const auto at = this->FoundationPos(f);
        return Inside(at.x, at.y);
    }
};

// Every card of a single-card game's piles, hand excluded, with the cards implied under each
// foundation top counted from the base rank.
inline CardTally::Counts CardsInPlay(const SingleCardGame& game, int baseRank) {
    CardTally tally;
    for (int p = 0; p < game.GetLayout().pileCount; ++p) {
        for (int i = 0; i < game.PileSize(p); ++i) {
            tally.Add(game.PileCard(p, i));
        }
    }
    for (int f = 0; f < SingleCardGame::kFoundations; ++f) {
        tally.AddFoundation(game.FoundationTop(f), baseRank);
    }
    tally.AddDeck(game.GetDeck());
    return tally.Cards();
}

inline bool HoldsWholePack(const CardTally::Counts& cards) {
    if (cards.size() != 52) {
        return false;
    }
    for (const auto& [card, count] : cards) {
        if (count != 1 || card.first < 0 || card.first > 3 || card.second < 0 || card.second > 12) {
            return false;
        }
    }
    return true;
}

} // namespace building_test
