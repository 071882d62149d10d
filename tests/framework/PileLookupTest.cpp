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

} // namespace
