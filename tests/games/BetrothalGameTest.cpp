/*
 * Checks Betrothal's removal rule alone on rows written out by hand, then a dealt game driven by
 * clicks on the stock. For a known course of play, a test empties the pack, puts its own cards
 * back in the order they are to be turned, runs the end test and only then clicks. Each click
 * turns one card onto the end of the row and carries out the removals it causes, so row, points
 * and end state are read after it.
 */
#include "games/removal/BetrothalGame.h"

#include <gtest/gtest.h>

#include "tests/games/RemovalGameFixture.h"

namespace {

using namespace removal_test;

using CraftedBetrothal = Crafted<BetrothalGame>;

class BetrothalGameTest : public RemovalGameTest {
protected:
    std::unique_ptr<CraftedBetrothal> Start() {
        return StartGame<CraftedBetrothal>(BetrothalGame::kId);
    }
};

std::vector<Card> RowOf(const BetrothalGame& game) {
    return {game.GetFields().row, game.GetFields().row + game.RowLength()};
}

// With the Queen already in the row, 51 of the 52 cards remain; PeekCard counts from 0 at the next
// card to be turned, so 50 is the last one.
TEST_F(BetrothalGameTest, TheQueenStartsTheRowAndTheKingIsTheLastCardOfTheStock) {
    auto game = Start();
    EXPECT_EQ(RowOf(*game), std::vector<Card>{BetrothalGame::kQueen});
    ASSERT_EQ(game->GetDeck().Remaining(), 51);
    EXPECT_EQ(game->GetDeck().PeekCard(50), BetrothalGame::kKing);
    // The next new deal builds the same pack again.
    game->NewGame(true);
    EXPECT_EQ(game->GetDeck().Remaining(), 51);
    EXPECT_EQ(game->GetDeck().PeekCard(50), BetrothalGame::kKing);
}

// The expected removal holds the index in the row of the first card to go and the number of cards
// that go; {0, 0} means no removal.
struct RemovalCase {
    const char* name;
    std::vector<Card> row;
    BetrothalGame::Removal removal;
};

// In the case later in the row, card 0 matches neither card 2 nor card 3, but cards 1 and 3 share
// suit 0, so the one card between them goes: {2, 1}.
const RemovalCase kRemovals[] = {
    {"one card between two of one suit", {Card(3, 10), Card(0, 2), Card(3, 5)}, {1, 1}},
    {"one card between two of one value", {Card(3, 10), Card(0, 2), Card(1, 10)}, {1, 1}},
    {"two cards when only the third one on matches",
     {Card(3, 10), Card(0, 2), Card(1, 3), Card(2, 10)},
     {1, 2}},
    {"nothing matches", {Card(3, 10), Card(0, 2), Card(1, 3), Card(2, 4)}, {0, 0}},
    {"later in the row", {Card(3, 10), Card(0, 2), Card(1, 3), Card(0, 4)}, {2, 1}},
    {"a row too short for the third card", {Card(3, 10), Card(0, 2), Card(1, 3)}, {0, 0}},
};

TEST_F(BetrothalGameTest, TheRuleFindsTheFirstCardOrPairBetweenMatchingCards) {
    for (const RemovalCase& c : kRemovals) {
        SCOPED_TRACE(c.name);
        const BetrothalGame::Removal found =
            BetrothalGame::FindRemoval(c.row.data(), static_cast<int>(c.row.size()));
        EXPECT_EQ(found.first, c.removal.first);
        EXPECT_EQ(found.cards, c.removal.cards);
    }
}

// The array is exactly full and holds no match, so the search runs to its end, where looking two
// or three places ahead would leave the array.
TEST_F(BetrothalGameTest, AFullRowIsNeverReadPastItsEnd) {
    Card row[BetrothalGame::kRowCapacity];
    for (int i = 0; i < BetrothalGame::kRowCapacity; ++i) {
        row[i] = Card(i % 4, i % 13); // cards two and three places apart never match
    }
    const BetrothalGame::Removal found =
        BetrothalGame::FindRemoval(row, BetrothalGame::kRowCapacity);
    EXPECT_EQ(found.cards, 0);
}

TEST_F(BetrothalGameTest, EachTurnedCardSetsOffTheRemovalsItCauses) {
    auto game = Start();
    game->EmptyPack();
    // Turned in this order: the Two of suit 0, which the Five of suit 3 removes (one suit); the
    // Ten of suit 1 and the Seven of suit 0, which stay; the Ten of suit 2, which removes the
    // Seven between the two Tens.
    for (const Card card : {Card(0, 0), Card(3, 3), Card(1, 8), Card(0, 5), Card(2, 8)}) {
        game->MutableDeck().PutBack(card);
    }
    game->CheckGameOver();
    const auto turn = [&game] { Click(*game, game->StockPosition()); };
    turn();
    turn();
    EXPECT_EQ(RowOf(*game), (std::vector<Card>{BetrothalGame::kQueen, Card(3, 3)}));
    EXPECT_EQ(game->Points(), 5);
    turn();
    turn();
    turn();
    EXPECT_EQ(RowOf(*game),
              (std::vector<Card>{BetrothalGame::kQueen, Card(3, 3), Card(1, 8), Card(2, 8)}));
    EXPECT_EQ(game->Points(), 10);
    EXPECT_TRUE(game->IsOver()) << "the stock is out";
    EXPECT_FALSE(game->IsWon());
}

// The King matches the Queen across Card(3, 2), so that card goes and the two stand side by side.
// The win must count with automatic game over off as well as on.
TEST_F(BetrothalGameTest, WonWhenTheKingArrivesNextToTheQueen) {
    for (const int autoGameOver : {1, 0}) {
        SCOPED_TRACE(autoGameOver);
        AutoGameOverOn = autoGameOver;
        auto game = Start();
        game->EmptyPack();
        game->MutableDeck().PutBack(Card(3, 2));
        game->MutableDeck().PutBack(BetrothalGame::kKing);
        game->CheckGameOver();
        Click(*game, game->StockPosition());
        Click(*game, game->StockPosition());
        EXPECT_EQ(RowOf(*game), (std::vector<Card>{BetrothalGame::kQueen, BetrothalGame::kKing}));
        EXPECT_TRUE(game->IsOver());
        EXPECT_TRUE(game->IsWon());
    }
}

TEST_F(BetrothalGameTest, UndoAddsFivePointsAndThePressBesideTheStockDoesNothing) {
    auto game = Start();
    game->OnLButtonDown(MK_LBUTTON, 400, 500);
    EXPECT_EQ(game->UndoCount(), 0);
    game->SetPoints(40);
    Click(*game, game->StockPosition());
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    EXPECT_EQ(taken.size(), kFrameBytes + 416 + 8 + kTrailerBytes);
    game->Undo();
    EXPECT_EQ(RowOf(*game), std::vector<Card>{BetrothalGame::kQueen});
    EXPECT_EQ(game->Points(), 45);
    EXPECT_EQ(game->GetDeck().Remaining(), 51);
    // Undo turned the 40 points into 45, so they are set back to repeat the state of the first
    // snapshot before the two files are compared byte by byte.
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

} // namespace
