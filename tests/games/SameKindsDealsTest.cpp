// The deals of the games whose pack is not built afresh from the standard cards: each deal resets
// the deck to the kinds the last deal left and shuffles it, then takes out the kinds the game lays
// out itself. For a given deal clock the pack must come out in exactly the order those steps give
// a deck seeded from the same clock, in the first deal and in the next one of the same game.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "games/building/BeleagueredCastleGame.h"
#include "games/building/FortressGame.h"
#include "games/building/KingAlbertGame.h"
#include "games/building/ScorpionGame.h"
#include "games/building/SirTommyGame.h"
#include "games/removal/BetrothalGame.h"
#include "games/stock/CanfieldGame.h"
#include "games/stock/FortunesFavorGame.h"
#include "tests/support/CardNames.h"
#include "tests/support/GameFixture.h"

namespace {

// The whole pack in dealing order, the cards dealt so far included, as the deck's saved block
// holds it after its two tables of kinds.
std::vector<Card> PackOrder(const Deck& deck) {
    SnapshotWriter out;
    deck.Save(out);
    SnapshotReader in(out.Bytes());
    uint8_t tables[2 * Deck::kSavedTableBytes];
    std::vector<Card> cards(static_cast<size_t>(deck.Next() + deck.Remaining()));
    EXPECT_TRUE(in.ReadBytes(tables, sizeof tables) && in.ReadCards(cards.data(), cards.size()));
    return cards;
}

void ResetAndShuffle(Deck& deck) {
    deck.Reset(1);
    deck.Shuffle();
}

// For the games that lay out one rank themselves.
std::function<void(Deck&)> ResetShuffleAndRemoveRank(int rank) {
    return [rank](Deck& deck) {
        ResetAndShuffle(deck);
        deck.RemoveRank(rank);
    };
}

struct DealCase {
    const char* name;
    std::function<std::unique_ptr<GameBase>()> make;
    // What one deal does to the pack, written out step by step.
    std::function<void(Deck&)> steps;
};

template <class Game> std::function<std::unique_ptr<GameBase>()> Make(int32_t id) {
    return [id] { return std::make_unique<Game>(nullptr, id); };
}

const DealCase kDeals[] = {
    {"Storehouse", Make<CanfieldGame>(CanfieldGame::kStorehouseId),
     ResetShuffleAndRemoveRank(kTwo)},
    {"Chameleon", Make<CanfieldGame>(CanfieldGame::kChameleonId), ResetAndShuffle},
    {"Betrothal", Make<BetrothalGame>(BetrothalGame::kId),
     [](Deck& d) {
         ResetAndShuffle(d);
         d.RemoveCard(BetrothalGame::kQueen);
         d.RemoveCard(BetrothalGame::kKing);
         d.PutBack(BetrothalGame::kKing);
     }},
    {"Fortune's Favor", Make<FortunesFavorGame>(FortunesFavorGame::kFortunesFavorId),
     ResetShuffleAndRemoveRank(kAce)},
    {"Beleaguered Castle", Make<BeleagueredCastleGame>(BeleagueredCastleGame::kBeleagueredCastleId),
     ResetShuffleAndRemoveRank(kAce)},
    {"Citadel", Make<BeleagueredCastleGame>(BeleagueredCastleGame::kCitadelId), ResetAndShuffle},
    {"Streets and Alleys", Make<BeleagueredCastleGame>(BeleagueredCastleGame::kStreetsAndAlleysId),
     ResetAndShuffle},
    {"Fortress", Make<FortressGame>(FortressGame::kFortressId), ResetAndShuffle},
    {"Chessboard", Make<FortressGame>(FortressGame::kChessboardId), ResetAndShuffle},
    {"King Albert", Make<KingAlbertGame>(KingAlbertGame::kKingAlbertId), ResetAndShuffle},
    {"Scorpion", Make<ScorpionGame>(ScorpionGame::kScorpionId), ResetAndShuffle},
    {"Sir Tommy", Make<SirTommyGame>(SirTommyGame::kSirTommyId), ResetAndShuffle},
    {"Puss In Corner", Make<SirTommyGame>(SirTommyGame::kPussInCornerId),
     [](Deck& d) {
         ResetAndShuffle(d);
         for (int suit = 0; suit < 4; ++suit) {
             d.RemoveCard(Card(suit, kAce));
         }
     }},
};

class SameKindsDealsTest : public GameFixture {};

TEST_F(SameKindsDealsTest, EveryDealForAClockIsThePackTheStepsGive) {
    constexpr int kDealsPerGame = 2; // the second starts from the kinds the first left
    // Some departures change a deal only when one kind comes out of a shuffle last, about one
    // deal in fifty: enough clocks to meet them.
    constexpr int kClocks = 64;
    for (int64_t clock = kDealClock; clock < kDealClock + kClocks; ++clock) {
        SCOPED_TRACE(testing::Message() << "deal clock " << clock);
        SetSecondsClock([clock] { return clock; });
        for (const DealCase& d : kDeals) {
            SCOPED_TRACE(d.name);
            std::vector<std::vector<Card>> expected;
            Deck reference; // seeded from the same clock as the game's deck
            for (int deal = 0; deal < kDealsPerGame; ++deal) {
                d.steps(reference);
                expected.push_back(PackOrder(reference));
            }
            const std::unique_ptr<GameBase> game = d.make();
            for (int deal = 0; deal < kDealsPerGame; ++deal) {
                SCOPED_TRACE(testing::Message() << "deal " << deal + 1);
                game->NewGame(false);
                EXPECT_EQ(PackOrder(game->GetDeck()), expected[deal]);
            }
        }
    }
}

} // namespace
