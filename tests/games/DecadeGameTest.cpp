/*
 * Plays Decade by clicking places of its line and checks the deal, the removal of three
 * neighbours, undo, the end of the game and the drawing. Most tests replace the dealt line through
 * LayOut, click places by number and read the cards back. LayOut writes straight into the game's
 * fields, so it finishes by having the end of the game judged anew.
 */
#include "games/removal/DecadeGame.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/games/RemovalGameFixture.h"
#include "tests/support/CardNames.h"

namespace {

using namespace removal_test;

using CraftedDecade = Crafted<DecadeGame>;

// Lays the line out from its first place on; the rest of the places stay empty.
void LayOut(CraftedDecade& game, std::initializer_list<Card> line) {
    // Fresh fields drop the former cards and the selection together, so no selected place outlives
    // its card.
    game.Mutable() = DecadeGame::Fields();
    int p = 0;
    for (const Card card : line) {
        game.Mutable().columns[p++][0] = card;
    }
    game.CheckGameOver();
}

class DecadeGameTest : public RemovalGameTest {
protected:
    std::unique_ptr<CraftedDecade> Start() { return StartGame<CraftedDecade>(DecadeGame::kId); }
    static void ClickPlace(DecadeGame& game, int place) {
        Click(game, game.PlacePosition(place, 0));
    }
    // Stops at the first empty place, so cards past a gap would be missing; comparing the whole
    // vector therefore also checks that the line is closed up.
    static std::vector<Card> Line(const DecadeGame& game) {
        std::vector<Card> line;
        for (int p = 0; p < DecadeGame::kPlaces && game.Exposed(p) != Card(); ++p) {
            line.push_back(game.Exposed(p));
        }
        return line;
    }
};

TEST_F(DecadeGameTest, DealsTheWholePackInFourRowsOfThirteen) {
    auto game = Start();
    std::set<std::pair<int, int>> seen;
    for (const Card card : Line(*game)) {
        seen.insert({card.GetSuit(), card.GetRank()});
    }
    // The set drops repeated cards, so 52 entries mean 52 different cards with no gap among them.
    EXPECT_EQ(seen.size(), 52u);
    // Place 51 is 3 * 13 + 12, the last of the fourth row, so its x lies 12 steps of 55 past 41.
    EXPECT_EQ(game->PlacePosition(51, 0).x, 41 + 55 * 12);
    EXPECT_EQ(game->PlacePosition(51, 0).y, 410);
}

TEST_F(DecadeGameTest, CountingValuesOfTenTwentyOrThirty) {
    EXPECT_TRUE(DecadeGame::IsDecade(Card(0, kAce), Card(1, kTwo), Card(2, kSeven)));   // 10
    EXPECT_TRUE(DecadeGame::IsDecade(Card(0, kKing), Card(1, kJack), Card(2, kTen)));   // 30
    EXPECT_TRUE(DecadeGame::IsDecade(Card(0, kKing), Card(1, kFive), Card(2, kFive)));  // 20
    EXPECT_FALSE(DecadeGame::IsDecade(Card(0, kKing), Card(1, kAce), Card(2, kEight))); // 19
}

TEST_F(DecadeGameTest, ThreeNeighboursGoAndTheLineClosesUp) {
    auto game = Start();
    const Card keep1(0, kThree), keep2(1, kThree), keep3(2, kKing);
    LayOut(*game, {keep1, Card(0, kAce), Card(1, kTwo), Card(2, kSeven), keep2, keep3});
    // The outer two wait selected with a gap between them until the Two at place 2 completes 1 + 2
    // + 7 = 10.
    ClickPlace(*game, 3);
    ClickPlace(*game, 1);
    ClickPlace(*game, 2);
    EXPECT_EQ(Line(*game), (std::vector<Card>{keep1, keep2, keep3}));
    EXPECT_EQ(game->Points(), 10);
    EXPECT_EQ(game->GetFields().selected.Count(), 0);
}

TEST_F(DecadeGameTest, CardsWithAGapOrTheWrongTotalStaySelectedAndAFourthIsRefused) {
    auto game = Start();
    LayOut(*game, {Card(0, kAce), Card(1, kTwo), Card(3, kEight), Card(2, kSeven), Card(3, kTen),
                   Card(0, kTen), Card(1, kKing)});
    // These three count 1 + 2 + 7 = 10, so the gap alone keeps them on the table.
    for (const int p : {0, 1, 3}) { // a gap at place 2
        ClickPlace(*game, p);
    }
    EXPECT_EQ(game->GetFields().selected.Count(), 3);
    ClickPlace(*game, 2);
    EXPECT_FALSE(game->GetFields().selected.IsSelected(2));
    // The refused fourth click saved no snapshot.
    EXPECT_EQ(game->UndoCount(), 3);
    EXPECT_EQ(Line(*game).size(), 7u);
    // Each click was one step: Undo takes them back one at a time, adding 5 points each.
    game->Undo();
    EXPECT_EQ(game->GetFields().selected.Count(), 2);
    EXPECT_EQ(game->Points(), 5);
    // 416 bytes are 52 cards of 8 bytes, and the next 52 are one selection byte for each place.
    EXPECT_EQ(NewestSnapshotFile(*game).size(), kFrameBytes + 416 + 52 + 12 + kTrailerBytes);
}

TEST_F(DecadeGameTest, WonWithOneCardLeftLostWhenNoThreeNeighboursFit) {
    for (const int autoGameOver : {1, 0}) {
        SCOPED_TRACE(autoGameOver);
        AutoGameOverOn = autoGameOver;
        auto game = Start();
        LayOut(*game, {Card(0, kAce), Card(1, kTwo), Card(2, kSeven), Card(3, kKing)});
        EXPECT_FALSE(game->IsOver());
        for (const int p : {0, 1, 2}) {
            ClickPlace(*game, p);
        }
        EXPECT_TRUE(game->IsOver());
        EXPECT_TRUE(game->IsWon());
        // The rank after Eight is the Nine: 1 + 2 + 9 = 12 and 2 + 9 + 10 = 21, so no three
        // neighbours fit.
        LayOut(*game, {Card(0, kAce), Card(1, kTwo), Card(2, kEight + 1), Card(3, kKing)});
        EXPECT_EQ(game->IsOver(), autoGameOver != 0);
        EXPECT_FALSE(game->IsWon());
    }
}

using DecadeScreenTest = RemovalScreenTest;

// Decade has no stock, and a place the closing line has left is bare table.
TEST_F(DecadeScreenTest, NeitherAStockNorEmptyPlacesAreDrawn) {
    constexpr Pixel kPlaceholders = MakePixel(10, 200, 30);
    auto game = StartOnScreen<CraftedDecade>(DecadeGame::kId);
    PaintStrip(graphics.placeholderStrip, 161, 85, kPlaceholders);
    game->Redraw(true);
    EXPECT_EQ(PixelsOf(kPlaceholders), 0) << "the whole line lies out, and there is no stock";
    LayOut(*game, {Card(0, kAce), Card(1, kTwo), Card(2, kSeven), Card(3, kKing), Card(0, kFive),
                   Card(1, kFive)});
    game->Redraw(true);
    for (const int p : {1, 2, 0}) {
        Click(*game, game->PlacePosition(p, 0));
    }
    // Without a bare place on the table, the pixel counts below would prove nothing.
    ASSERT_EQ(game->Exposed(3), Card());
    EXPECT_EQ(PixelsOf(kPlaceholders), 0) << "after the line closed up";
    game->Redraw(true);
    EXPECT_EQ(PixelsOf(kPlaceholders), 0) << "after a whole redraw";
}

} // namespace
