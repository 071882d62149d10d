// The card value: construction, equality, colour class and the three value scales.

#include "toolkit/Card.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the card as a plain value of suit and rank, from which colour and the three values follow
// without other state. The static functions by rank and the methods of a card are held to the same
// table, so the two ways can't drift apart.
TEST(CardTest, DefaultIsTheEmptyCardAndEqualityNeedsBothFields) {
    const Card empty;
    EXPECT_EQ(empty.GetSuit(), -1);
    EXPECT_EQ(empty.GetRank(), -1);
    EXPECT_EQ(empty, Card(-1, -1));
    EXPECT_NE(empty, Card(-1, 0));
    EXPECT_EQ(Card(0, 12), Card(0, 12));
    EXPECT_NE(Card(0, 12), Card(2, 12));
    EXPECT_NE(Card(0, 12), Card(0, 11));
    EXPECT_FALSE(Card(0, 12) != Card(0, 12));
}

// Copies the raw bytes, so adding a field in front or swapping the two breaks this test.
TEST(CardTest, StoresSuitThenRankAsTwoIntegers) {
    const Card card(3, 9);
    std::int32_t fields[2];
    std::memcpy(fields, &card, sizeof fields);
    EXPECT_EQ(fields[0], 3);
    EXPECT_EQ(fields[1], 9);
}

// Only suits 0 and 2 give 0; suit 4 and the empty card's -1 fall into class 1.
TEST(CardTest, ColourClassPairsSuitsZeroAndTwo) {
    const struct {
        int suit;
        int colour;
    } cases[] = {{0, 0}, {2, 0}, {1, 1}, {3, 1}, {4, 1}, {-1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Card(c.suit, 5).Colour(), c.colour) << "suit " << c.suit;
    }
}

// Ranks 0 to 11 are worth rank + 2, with the count value capped at 10. Rank 12 is 1, 14 and 1, and
// ranks outside 0 to 12 give 0.
TEST(CardTest, ValueScalesByRank) {
    const struct {
        int rank;
        int low, high, count;
    } cases[] = {{0, 2, 2, 2},     {7, 9, 9, 9},     {8, 10, 10, 10}, {9, 11, 11, 10},
                 {10, 12, 12, 10}, {11, 13, 13, 10}, {12, 1, 14, 1},  {13, 0, 0, 0},
                 {-1, 0, 0, 0},    {14, 0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Card::ValueOfRank(c.rank), c.low) << "rank " << c.rank;
        EXPECT_EQ(Card::HighValueOfRank(c.rank), c.high) << "rank " << c.rank;
        EXPECT_EQ(Card::CountValueOfRank(c.rank), c.count) << "rank " << c.rank;
        const Card card(1, c.rank);
        EXPECT_EQ(card.Value(), c.low);
        EXPECT_EQ(card.HighValue(), c.high);
        EXPECT_EQ(card.CountValue(), c.count);
    }
}

TEST(CardTest, JokerAndEmptyCardHaveNoValue) {
    for (const Card& card : {Card(4, 13), Card()}) {
        EXPECT_EQ(card.Value(), 0);
        EXPECT_EQ(card.HighValue(), 0);
        EXPECT_EQ(card.CountValue(), 0);
        EXPECT_EQ(card.Colour(), 1);
    }
}

} // namespace
