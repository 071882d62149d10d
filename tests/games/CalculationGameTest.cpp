/*
 * Tests two patience games that share one class, kCalculationId and kFourKingsId, in which
 * foundation j climbs by j + 1 ranks at a time, modulo 13. Each test deals through the fixture,
 * then acts by stock presses and drags or by laying crafted piles, and reads the result from
 * GetPiles, GetDeck, Points and UndoCount. Ranks run from 0 for a Two to 11 for a King and 12 for
 * an Ace. Options go to the registry before the deal that should use them. Conservation checks
 * rest on five points per card sent home, so Points() / 5 counts those cards.
 */
#include "games/building/CalculationGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>

#include "platform/registry/RegistryKey.h"
#include "tests/games/CraftedPiles.h"
#include "tests/support/CardNames.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PileLayout.h"
#include "toolkit/InputSteps.h"

namespace {

// WriteOption stores values here and a later deal picks them up, so a test writes its option
// before StartGame.
constexpr const char* kKey = "SOFTWARE\\Varnel Software\\Solitaire\\Calculation";

using Game = CalculationGame;

class CraftedGame : public CraftedPiles<CalculationGame> {
public:
    using CraftedPiles::CraftedPiles;
    // Replaces one waste pile, first card at the bottom and last card on top. Slots above the new
    // count keep their old contents, and std::copy checks no bounds, so the cards must fit the
    // pile's array.
    void SetWaste(int pile, std::vector<Card> cards) {
        piles.wasteCount[pile] = static_cast<int32_t>(cards.size());
        std::copy(cards.begin(), cards.end(), piles.waste[pile]);
    }
};

class CalculationGameTest : public GameFixture {
protected:
    std::unique_ptr<CraftedGame> StartGame(int32_t id) { return Deal<CraftedGame>(id); }
    // Returns void because ASSERT_TRUE needs that. A failed write ends this helper only, and the
    // calling test runs on.
    static void WriteOption(const char* name, uint32_t value) {
        ASSERT_TRUE(RegistryKey::Create(kKey).WriteDword(name, value));
    }
};

// The pile must hold at least one card, since an empty one would ask for the place at index -1.
Point WasteTopPlace(const Game& game, int pile) {
    return game.WastePlace(pile, game.GetPiles().wasteCount[pile] - 1);
}

// The count is the index one past the top card, so this is where a dropped card will lie, and it
// works for an empty pile too.
Point WasteNextPlace(const Game& game, int pile) {
    return game.WastePlace(pile, game.GetPiles().wasteCount[pile]);
}

// Every card on the table, in the pack and under the foundation tops (each foundation's cards
// follow from its first card, its step and its count).
std::multiset<std::pair<int, int>> RanksInPlay(const Game& game) {
    // A multiset keeps duplicates, so a card held in two places raises the size. Foundation cards
    // are not added: each card that goes home lowers the size by one.
    std::multiset<std::pair<int, int>> cards;
    const auto& p = game.GetPiles();
    for (int i = 0; i < Game::kWastePiles; ++i) {
        for (int k = 0; k < p.wasteCount[i]; ++k) {
            cards.insert({p.waste[i][k].GetSuit(), p.waste[i][k].GetRank()});
        }
    }
    // A blank Card means that no turned card is waiting.
    if (p.current != Card()) {
        cards.insert({p.current.GetSuit(), p.current.GetRank()});
    }
    for (int i = 0; i < game.GetDeck().Remaining(); ++i) {
        const Card c = game.GetDeck().PeekCard(i);
        cards.insert({c.GetSuit(), c.GetRank()});
    }
    return cards;
}

// ---- Patterns and deals ------------------------------------------------------------------------

struct PatternCase {
    // Doubles as the rank of foundation 0's first card. Pattern 3 starts with a Five, and the
    // others are its multiples modulo 13: 5, 10, 15 - 13 = 2, 20 - 13 = 7.
    int pattern;
    const char* label;
};

const PatternCase kPatterns[] = {
    {0, "2, 4, 6, 8"},  {3, "5, 10, 2, 7"}, {5, "7, A, 8, 2"},
    {11, "K, K, K, K"}, {12, "A, 2, 3, 4"},
};

TEST_F(CalculationGameTest, PatternsPutTheirRanksOnTheFoundations) {
    for (const PatternCase& c : kPatterns) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Game::PatternLabel(c.pattern), c.label);
        WriteOption("StartingCard", static_cast<uint32_t>(c.pattern));
        auto game = StartGame(Game::kCalculationId);
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(game->GetPiles().foundations[j].GetRank(), Game::PatternRank(c.pattern, j));
            EXPECT_EQ(game->GetPiles().foundationCount[j], 1);
        }
        // Four of the 52 cards start the foundations, which leaves 48.
        EXPECT_EQ(game->GetDeck().Remaining(), 48);
        EXPECT_EQ(game->GetPiles().current, Card()) << "the first stock press turns a card";
        ASSERT_EQ(RanksInPlay(*game).size(), 48u);
    }
    WriteOption("StartingCard", 11);
    auto kings = StartGame(Game::kCalculationId);
    // With four Kings the ranks are all alike, so only the suits show which card went to which
    // foundation.
    const int suits[] = {2, 3, 0, 1};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(kings->GetPiles().foundations[j], Card(suits[j], kKing));
    }
}

TEST_F(CalculationGameTest, AStoredPatternOutsideTheListActsAsTheDefault) {
    WriteOption("StartingCard", 40);
    auto game = StartGame(Game::kCalculationId);
    // 12 is the pattern A, 2, 3, 4.
    EXPECT_EQ(game->GetStartingCard(), 12);
    for (int j = 0; j < 4; ++j) {
        EXPECT_NE(game->GetPiles().foundations[j], Card());
    }
}

// Foundation j takes the rank (top + j + 1) mod 13 until it has thirteen cards.
TEST_F(CalculationGameTest, EachFoundationRunsThroughAllThirteenRanks) {
    for (int pattern : {0, 12}) {
        SCOPED_TRACE(pattern);
        WriteOption("StartingCard", static_cast<uint32_t>(pattern));
        auto game = StartGame(Game::kCalculationId);
        for (int j = 0; j < 4; ++j) {
            // Thirteen is prime, so any step from 1 to 4 meets every rank once before it repeats.
            // The set reaches 13 only if no rank came twice.
            std::set<int> seen{game->GetPiles().foundations[j].GetRank()};
            for (int step = 1; step < 13; ++step) {
                const Card top = game->GetPiles().foundations[j];
                const Card next(kClub, (top.GetRank() + j + 1) % 13);
                ASSERT_TRUE(game->FitsFoundation(next, j));
                EXPECT_FALSE(game->FitsFoundation(Card(kClub, (top.GetRank() + j + 2) % 13), j));
                // Only the top card is replaced and foundationCount is left alone, so the refusal
                // after the loop can't depend on the count having reached thirteen.
                game->MutablePiles().foundations[j] = next;
                seen.insert(next.GetRank());
            }
            EXPECT_EQ(seen.size(), 13u);
            const Card top = game->GetPiles().foundations[j];
            EXPECT_FALSE(game->FitsFoundation(Card(kHeart, (top.GetRank() + j + 1) % 13), j))
                << "the rank after the thirteenth card is the start rank";
        }
    }
}

TEST_F(CalculationGameTest, FourKingsDealsItsBaseRowAndCanTakeEveryCard) {
    auto game = StartGame(Game::kFourKingsId);
    const auto& p = game->GetPiles();
    const int starts[] = {0, 2, 4, 6};
    // Each base lies one step below its start: for j = 2, rank 1 plus 3 gives 4.
    const int bases[] = {kAce, 0, 1, 2};
    std::set<std::pair<int, int>> laid;
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(p.foundations[j].GetRank(), starts[j]);
        EXPECT_EQ(p.baseCards[j].GetRank(), bases[j]);
        laid.insert({p.foundations[j].GetSuit(), p.foundations[j].GetRank()});
        laid.insert({p.baseCards[j].GetSuit(), p.baseCards[j].GetRank()});
    }
    EXPECT_EQ(laid.size(), 8u) << "no card lies twice on the table";
    EXPECT_EQ(game->GetDeck().Remaining(), 44);
    // Walk each foundation to its King: the ranks it takes are exactly the pack's ranks.
    std::multiset<int> wanted;
    for (int j = 0; j < 4; ++j) {
        // Base and start already cover two ranks, so each walk adds eleven and ends on the King.
        // Foundation 1 takes 4, 6, 8, 10, 12, 1, 3, 5, 7, 9, 11. Four walks make the 44 cards of
        // the pack.
        for (int rank = (starts[j] + j + 1) % 13;; rank = (rank + j + 1) % 13) {
            wanted.insert(rank);
            if (rank == kKing) {
                break;
            }
        }
    }
    std::multiset<int> pack;
    for (const auto& [suit, rank] : RanksInPlay(*game)) {
        pack.insert(rank);
    }
    EXPECT_EQ(pack, wanted);
    for (const auto& card : laid) {
        EXPECT_EQ(RanksInPlay(*game).count(card), 0u);
    }
}

// ---- Moves -------------------------------------------------------------------------------------

TEST_F(CalculationGameTest, TheCurrentCardGoesToAFoundationOrAnyWastePile) {
    auto game = StartGame(Game::kCalculationId);
    PressStock(*game);
    const Card turned = game->GetPiles().current;
    ASSERT_NE(turned, Card());
    EXPECT_EQ(game->UndoCount(), 1);
    // A second press while it waits changes nothing.
    PressStock(*game);
    EXPECT_EQ(game->GetPiles().current, turned);
    EXPECT_EQ(game->UndoCount(), 1);
    Drag(*game, Inside(game->CurrentPos()), Inside(WasteNextPlace(*game, 2)));
    EXPECT_EQ(game->GetPiles().wasteCount[2], 1);
    EXPECT_EQ(game->GetPiles().current, Card());
    EXPECT_EQ(game->Points(), 0);
    EXPECT_EQ(game->UndoCount(), 2);
    // A waste card never goes onto another waste pile.
    const Game::Piles before = game->GetPiles();
    Drag(*game, Inside(WasteTopPlace(*game, 2)), Inside(WasteNextPlace(*game, 0)));
    // Comparing the whole structure also catches a change in a pile the drag did not touch.
    EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
    EXPECT_EQ(game->UndoCount(), 2);
}

TEST_F(CalculationGameTest, AWasteTopThatFitsGoesHomeForFivePoints) {
    auto game = StartGame(Game::kCalculationId);
    game->EmptyPack();
    // The default pattern: foundation 0 shows an Ace, so a Two fits there.
    game->SetWaste(1, {Card(kHeart, 5), Card(kClub, 0)});
    game->CheckGameOver();
    Drag(*game, Inside(WasteTopPlace(*game, 1)), Inside(game->FoundationPos(0)));
    EXPECT_EQ(game->GetPiles().foundations[0], Card(kClub, 0));
    EXPECT_EQ(game->GetPiles().foundationCount[0], 2);
    EXPECT_EQ(game->Points(), 5);
    // The Seven left fits no foundation and the pack is empty: the deal is over.
    EXPECT_TRUE(game->IsOver());
    EXPECT_FALSE(game->IsWon());
}

TEST_F(CalculationGameTest, AnEmptyStockPressLeavesNoUndoStep) {
    auto game = StartGame(Game::kCalculationId);
    game->EmptyPack();
    game->MutablePiles().current = Card();
    game->SetWaste(0, {Card(kClub, 0)}); // keeps the deal open
    game->CheckGameOver();
    PressStock(*game);
    EXPECT_EQ(game->UndoCount(), 0);
}

TEST_F(CalculationGameTest, ALongWastePileClosesUpOnTheScreen) {
    auto game = StartGame(Game::kCalculationId);
    std::vector<Card> cards;
    for (int k = 0; k < 40; ++k) {
        // The two remainders together repeat only after 52 cards, so these 40 are all different.
        cards.push_back(Card(k % 4, k % 13));
    }
    game->SetWaste(3, cards);
    game->MutablePiles().current = Card(kHeart, 7);
    game->CheckGameOver();
    const Point next = WasteNextPlace(*game, 3);
    // The place is checked before the drop as well as after it, because the drag below has to aim
    // at a point on the screen.
    EXPECT_LE(next.y + kCardHeight, GameBase::kScreenHeight);
    Drag(*game, Inside(game->CurrentPos()), Inside(next));
    EXPECT_EQ(game->GetPiles().wasteCount[3], 41);
    const Point top = WasteTopPlace(*game, 3);
    EXPECT_LE(top.y + kCardHeight, GameBase::kScreenHeight);
}

TEST_F(CalculationGameTest, FourKingsRedealsItsWasteTwice) {
    auto game = StartGame(Game::kFourKingsId);
    while (game->GetDeck().Remaining() > 0) {
        PressStock(*game);
    }
    // Every turned card is either on waste pile 0 or home, so the sum holds even if a press sends
    // a card home by itself.
    ASSERT_EQ(game->GetPiles().wasteCount[0] + game->Points() / 5, 44);
    // The bottom card was turned first, so it must come first again in both later passes.
    const Card bottom = game->GetPiles().waste[0][0];
    for (int redeal = 1; redeal <= 2; ++redeal) {
        const int undos = game->UndoCount();
        PressStock(*game);
        EXPECT_EQ(game->GetPiles().redealsUsed, redeal);
        EXPECT_EQ(game->GetPiles().wasteCount[0], 0);
        EXPECT_EQ(game->GetDeck().PeekCard(0), bottom) << "the next pass turns the same order";
        EXPECT_EQ(game->UndoCount(), undos) << "a redeal is no undo step";
        while (game->GetDeck().Remaining() > 0) {
            PressStock(*game);
        }
    }
    // With both redeals used, a press on the empty stock leaves the waste where it is.
    PressStock(*game);
    EXPECT_EQ(game->GetPiles().redealsUsed, 2);
    EXPECT_GT(game->GetPiles().wasteCount[0], 0);
}

// ---- Undo and the end ---------------------------------------------------------------------------

TEST_F(CalculationGameTest, UndoRestoresTheSnapshotByteForByte) {
    auto game = StartGame(Game::kCalculationId);
    game->SetPoints(40);
    PressStock(*game);
    // Copied before the undo, to be compared with a snapshot saved afterwards.
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // The frame, the layout's fields, the base ranks, points and seconds, the guard.
    ASSERT_EQ(taken.size(), 960u + (32 + 32 + 1536 + 16 + 8 + 16 + 4 + 4) + 16 + 8 + 16u);
    game->Undo();
    // The undo restores 40 points and takes 5 for itself.
    EXPECT_EQ(game->Points(), 35);
    EXPECT_EQ(game->GetPiles().current, Card());
    EXPECT_EQ(game->GetDeck().Remaining(), 48);
    // The snapshot holds the points, so they must be back at 40 for the bytes to match.
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

TEST_F(CalculationGameTest, RandomLegalMovesThenAsManyUndosRestoreTheDeal) {
    for (int32_t id : {Game::kCalculationId, Game::kFourKingsId}) {
        const uint32_t seed = 1010u + static_cast<uint32_t>(id);
        SCOPED_TRACE(testing::Message() << "game " << id << " move seed " << seed);
        AutoGameOverOn = 0;
        auto game = StartGame(id);
        const Game::Piles dealt = game->GetPiles();
        // Four Kings lays eight cards at the deal, the other game four.
        const size_t total = id == Game::kFourKingsId ? 44u : 48u;
        std::mt19937 random(seed);
        const int moves = PlayRandomMoves(
            *game, random, {.attempts = 200, .enoughMoves = 40, .stockOdds = 2}, [&] {
                // Checks that no card is lost or doubled: with three cards home in a 48-card deal,
                // 45 in play plus 15 / 5 gives 48.
                EXPECT_EQ(RanksInPlay(*game).size() + static_cast<size_t>(game->Points() / 5),
                          total);
            });
        // Guards against a run with so few moves that the undo check would prove little.
        ASSERT_GT(moves, 5);
        UndoMoves(*game, moves, [] {});
        // The comparison covers unused waste slots too, so undo must restore them as well. Points
        // lie outside Piles and are not compared.
        EXPECT_EQ(std::memcmp(&dealt, &game->GetPiles(), sizeof(dealt)), 0);
    }
}

TEST_F(CalculationGameTest, EndGameIsAWinOnlyWithEveryCardHome) {
    auto game = StartGame(Game::kCalculationId);
    game->EmptyPack();
    game->SetWaste(0, {Card(kClub, 0)});
    // HandleCommand takes no argument and reads the command from this global, so it is set first.
    CommandId = kCommandEndGame;
    ASSERT_TRUE(game->HandleCommand());
    EXPECT_TRUE(game->IsOver());
    EXPECT_FALSE(game->IsWon());

    auto won = StartGame(Game::kCalculationId);
    won->EmptyPack();
    // The foundations still hold one card each, so the win follows from no card being left in the
    // pack, the waste or the current place.
    EXPECT_TRUE(won->CheckGameOver());
    EXPECT_TRUE(won->IsWon());
}

} // namespace
