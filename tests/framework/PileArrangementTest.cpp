#include "framework/PileArrangement.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/CardNames.h"

namespace {

using Piles = PileArrangement<4, 4>;

Piles Laid(const std::vector<std::vector<Card>>& piles, const std::vector<int>& faceDown = {}) {
    Piles laid(static_cast<int>(piles.size()));
    for (size_t p = 0; p < piles.size(); ++p) {
        for (const Card& card : piles[p]) {
            laid.Push(static_cast<int>(p), card);
        }
        if (p < faceDown.size()) {
            laid.SetFaceDown(static_cast<int>(p), faceDown[p]);
        }
    }
    return laid;
}

const Card kA(kSpade, kTen);
const Card kB(kHeart, kNine);
const Card kC(kClub, kKing);

// Alike piles in another order are one position; piles with other numbers of cards face down are
// not alike, and the cards' order within a pile counts.
TEST(PileArrangementTest, KeysAreEqualExactlyForTheSamePilesInAnyOrderOfAlikePiles) {
    const Piles base = Laid({{kA, kB}, {}, {kC}});
    EXPECT_EQ(Laid({{kC}, {kA, kB}, {}}).Key(), base.Key());
    EXPECT_NE(Laid({{kB, kA}, {}, {kC}}).Key(), base.Key());
    EXPECT_NE(Laid({{kA}, {kB}, {kC}}).Key(), base.Key());
    EXPECT_NE(Laid({{kA, kB}, {}, {kC}}, {1}).Key(), Laid({{kA, kB}, {}, {kC}}, {0, 0, 1}).Key());
    EXPECT_EQ(Laid({{kA, kB}, {}, {kC}}, {1}).Key(), Laid({{kC}, {kA, kB}, {}}, {0, 1}).Key());
}

TEST(PileArrangementTest, AMoveTakesTheTopCardAndLeavesTheOriginal) {
    const Piles base = Laid({{kA, kB}, {kC}, {}});
    const Piles moved = base.Moved(0, 2);
    EXPECT_EQ(moved.Top(2), kB);
    EXPECT_EQ(moved.Top(0), kA);
    EXPECT_EQ(moved.Size(0), 1);
    EXPECT_EQ(base.Size(0), 2);
    EXPECT_EQ(moved.Moved(2, 0).Key(), base.Key());
    EXPECT_TRUE(Laid({{kA, kB, kC}}, {1}).Full(0));
    EXPECT_FALSE(Laid({{kA, kB, kC}}).Full(0));
    EXPECT_TRUE(Laid({{}}, {1}).Empty(0));
    EXPECT_FALSE(Laid({{}}, {1}).Vacant(0));
    EXPECT_FALSE(base.Full(0));
    EXPECT_TRUE(base.Empty(2));
}

// Of the alike empty piles only the first is tried, and a lone card is not moved to one; a pile
// that is not open takes what `takes` lets it.
TEST(PileArrangementTest, TopCardMovesTryOneOpenPileAndWhatThePilesTake) {
    const Piles base = Laid({{kA, kB}, {kC}, {}, {}});
    std::vector<Piles> moves;
    base.ForEachTopCardMove([&](int p) { return base.Empty(p); },
                            [&](int p) { return base.Size(p) > 1; },
                            [](Card card, int p) { return card == kC && p == 0; },
                            [&](const Piles& next) { moves.push_back(next); });
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].Top(2), kB);
    EXPECT_TRUE(moves[0].Empty(3));
    EXPECT_EQ(moves[1].Top(0), kC);
    EXPECT_TRUE(moves[1].Empty(1));
}

} // namespace
