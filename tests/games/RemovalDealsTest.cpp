// The deal of the removal games that shuffle the pack the deck was made with: for a given deal
// clock the cards come off the pack in the order a deck seeded from that clock gives after a
// reset and one shuffle, so a seed always names the same deal.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "games/removal/BaronessGame.h"
#include "games/removal/DecadeGame.h"
#include "games/removal/IdiotsDelightGame.h"
#include "games/removal/NestorGame.h"
#include "tests/games/RemovalGameFixture.h"

namespace {

using namespace removal_test;

// The cards a game laid out first, in the order it took them from the pack.
struct DealCase {
    const char* name;
    std::function<std::vector<Card>()> dealt;
};

template <class Game> std::unique_ptr<Game> DealAt(int32_t id) {
    auto game = std::make_unique<Game>(nullptr, id);
    game->NewGame(false);
    return game;
}

// The first place of each column, from the left.
template <class Game> std::vector<Card> FirstPlaces(const Game& game, int columns) {
    std::vector<Card> cards;
    for (int c = 0; c < columns; ++c) {
        cards.push_back(game.GetFields().columns[c][0]);
    }
    return cards;
}

const DealCase kDeals[] = {
    {"Baroness",
     [] {
         return FirstPlaces(*DealAt<BaronessGame>(BaronessGame::kId), BaronessGame::kDealPiles);
     }},
    {"Decade",
     [] { return FirstPlaces(*DealAt<DecadeGame>(DecadeGame::kId), DecadeGame::kPlaces); }},
    {"Idiot's Delight",
     [] {
         return FirstPlaces(*DealAt<IdiotsDelightGame>(IdiotsDelightGame::kId),
                            IdiotsDelightGame::kColumns);
     }},
    // A column's first card never repeats a value above it, so the first row is never put back.
    {"Nestor",
     [] { return FirstPlaces(*DealAt<NestorGame>(NestorGame::kId), NestorGame::kTableColumns); }},
};

class RemovalDealsTest : public RemovalGameTest {};

TEST_F(RemovalDealsTest, TheDealForAClockIsTheOnceShuffledPack) {
    for (const int64_t clock : {kDealClock, kDealClock + 1, kDealClock + 77}) {
        SCOPED_TRACE(testing::Message() << "deal clock " << clock);
        SetSecondsClock([clock] { return clock; });
        for (const DealCase& d : kDeals) {
            SCOPED_TRACE(d.name);
            const std::vector<Card> dealt = d.dealt();
            Deck reference; // seeded from the same clock as the game's
            reference.Reset(1);
            reference.Shuffle();
            std::vector<Card> expected;
            for (size_t i = 0; i < dealt.size(); ++i) {
                expected.push_back(reference.PeekCard(static_cast<int>(i)));
            }
            EXPECT_EQ(dealt, expected);
        }
    }
}

} // namespace
