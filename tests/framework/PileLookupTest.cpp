/*
 * Checks two lookups over piles: whether all foundation tops have a wanted rank, and which pile a
 * held run was pressed on. Both run from tables of cases. The second lookup gets each pile's place
 * and top card through callbacks, so plain lambdas over an array stand in for a game.
 */
#include "framework/PileLookup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PileLookupTest, FoundationsAreCompleteWhenEveryTopHasTheEndRank) {
    struct Case {
        const char* what;
        std::vector<Card> tops;
        int rank;
        bool complete;
    };
    // The fourth row asks for the empty card's own rank, so comparing ranks alone would pass it;
    // an empty foundation must still count as incomplete. So must an empty list, although no top
    // in it is wrong.
    const Case cases[] = {
        {"every top at the rank", {Card(0, 5), Card(1, 5), Card(2, 5)}, 5, true},
        {"one top short of it", {Card(0, 5), Card(1, 4), Card(2, 5)}, 5, false},
        {"an empty foundation", {Card(0, 5), Card(), Card(2, 5)}, 5, false},
        {"an empty foundation and the empty card's rank",
         {Card(), Card()},
         Card().GetRank(),
         false},
        {"no foundations", {}, 5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AreAllFoundationsAt(c.tops, c.rank), c.complete) << c.what;
    }
    const std::vector<Card> kings = {Card(0, Card::kKing), Card(3, Card::kKing)};
    EXPECT_TRUE(AreAllFoundationsKings(kings));
    EXPECT_FALSE(AreAllFoundationsKings(std::vector<Card>{Card(0, Card::kKing), Card(3, 10)}));
}

TEST(PileLookupTest, TheHeldCardIsTheTopOfThePileWhoseTopLiesWhereItWasPressed) {
    // Pile i's top lies at (100 i, 50); pile 1 is empty.
    const Card tops[] = {Card(0, 3), Card(), Card(2, 8)};
    auto placeOf = [](int i) { return Point{100 * i, 50}; };
    auto topOf = [&tops](int i) { return tops[i]; };
    struct Case {
        const char* what;
        int x, y;
        Card first;
        int piles; // how many the game searches
        int pile;
    };
    // Place and card must both match: (200, 51) misses pile 2 by one pixel.
    const Case cases[] = {
        {"the first pile's top", 0, 50, Card(0, 3), 3, 0},
        {"the last pile's top", 200, 50, Card(2, 8), 3, 2},
        {"the top of another pile at this place", 0, 50, Card(2, 8), 3, -1},
        {"the right card at another place", 200, 51, Card(2, 8), 3, -1},
        {"an empty pile for a run of no card", 100, 50, Card(), 3, -1},
        {"a pile the game does not search", 200, 50, Card(2, 8), 2, -1},
    };
    for (const Case& c : cases) {
        DragSource heldRun;
        heldRun.x = c.x;
        heldRun.y = c.y;
        heldRun.cards[0] = c.first;
        // The count is 1 even for the empty card, so that row cannot fail on its count.
        heldRun.count = 1;
        EXPECT_EQ(PileTopAt(heldRun, c.piles, placeOf, topOf), c.pile) << c.what;
    }
}

} // namespace
