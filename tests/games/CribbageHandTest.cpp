#include "games/removal/CribbageHand.h"

#include <gtest/gtest.h>

#include "tests/support/CardNames.h"

#include <vector>

namespace {

constexpr int S = 0; // spades
constexpr int H = 1; // hearts
constexpr int C = 2; // clubs
constexpr int D = 3; // diamonds

struct HandCase {
    const char* name;
    Card starter;
    Card hand[4];
    int32_t score;
};

// Every score below was counted by hand, item by item.
const std::vector<HandCase> kHands = {
    // nobs 1, pairs 12, fifteens 16 (each 5 with the Jack, each three of the four 5s)
    {"highest hand", Of(5, D), {Of(5, S), Of(5, H), Of(5, C), Of(11, D)}, 29},
    // the same without the Jack of the starter's suit: no nobs
    {"highest hand without nobs", Of(5, D), {Of(5, S), Of(5, H), Of(5, C), Of(11, S)}, 28},
    // flush 5, run 5, fifteens 4+5+6 and 3+5+7
    {"five-card flush and run", Of(7, H), {Of(3, H), Of(4, H), Of(5, H), Of(6, H)}, 14},
    // pair 2, double run A-2-3 6, fifteen 1+3+3+8
    {"ace-low double run", Of(3, S), {Of(1, S), Of(2, H), Of(3, C), Of(8, D)}, 10},
    // pairs 4, four runs of three 12, fifteens 3+3+4+5 twice
    {"double double run", Of(5, S), {Of(3, S), Of(3, H), Of(4, C), Of(4, D)}, 20},
    // pairs 6, triple run 9, fifteens 3+3+4+5 three times
    {"triple run", Of(5, S), {Of(3, S), Of(3, H), Of(3, C), Of(4, D)}, 21},
    // run of five 5, fifteens 4+5+6 and 3+5+7
    {"run of five", Of(7, S), {Of(3, S), Of(4, H), Of(5, C), Of(6, D)}, 9},
    // pairs 12, fifteen of all five
    {"four of a kind", Of(7, S), {Of(2, S), Of(2, H), Of(2, C), Of(2, D)}, 14},
    // run A-2-3 3, fifteens 2+3+K and A+2+3+9
    {"ace counts low in a run", Of(13, S), {Of(1, S), Of(2, H), Of(3, C), Of(9, D)}, 7},
    {"queen king ace is no run", Of(2, S), {Of(12, S), Of(13, H), Of(1, C), Of(7, D)}, 0},
    // all even counting values: no fifteen can be made
    {"four-card flush", Of(13, S), {Of(2, H), Of(4, H), Of(6, H), Of(8, H)}, 4},
    {"five-card flush", Of(13, H), {Of(2, H), Of(4, H), Of(6, H), Of(8, H)}, 5},
    {"his nobs", Of(2, H), {Of(11, H), Of(4, S), Of(6, C), Of(8, D)}, 1},
    {"jack of another suit", Of(2, S), {Of(11, H), Of(4, S), Of(6, C), Of(8, D)}, 0},
    // two tens and three fives: pairs 2 + 6, fifteens 5+10 six times and 5+5+5 once
    {"tens and fives", Of(10, S), {Of(10, H), Of(5, S), Of(5, H), Of(5, C)}, 22},
};

TEST(CribbageHandTest, ScoresHandsCountedByHand) {
    for (const HandCase& c : kHands) {
        EXPECT_EQ(CribbageHand::Score(c.starter, c.hand[0], c.hand[1], c.hand[2], c.hand[3]),
                  c.score)
            << c.name;
    }
}

TEST(CribbageHandTest, TheOrderOfTheHandCardsDoesNotMatter) {
    for (const HandCase& c : kHands) {
        EXPECT_EQ(CribbageHand::Score(c.starter, c.hand[3], c.hand[1], c.hand[0], c.hand[2]),
                  c.score)
            << c.name;
    }
}

TEST(CribbageHandTest, EmptyPlacesScoreNothing) {
    const Card empty;
    // Four empty places are no flush and no pairs.
    EXPECT_EQ(CribbageHand::Score(Of(5, S), empty, empty, empty, empty), 0);
    // A fifteen with empty places between its cards is still counted once.
    EXPECT_EQ(CribbageHand::Score(Of(10, H), Of(5, S), empty, empty, empty), 2);
    // Three of one suit and an empty place are no flush.
    EXPECT_EQ(CribbageHand::Score(Of(2, S), Of(2, H), Of(4, H), Of(6, H), empty), 2);
    // Nor does an empty starter make a five-card flush, a fifteen or nobs.
    EXPECT_EQ(CribbageHand::Score(empty, Of(2, H), Of(4, H), Of(6, H), Of(11, H)), 4);
}

TEST(CribbageHandTest, CountingValues) {
    const struct {
        Card card;
        int32_t value;
    } cases[] = {
        {Of(1, S), 1},   {Of(2, H), 2},
        {Of(9, C), 9},   {Of(10, D), 10},
        {Of(11, S), 10}, {Of(13, H), 10},
        {Card(), 0},     {Card(Card::kJokerSuit, Card::kJokerRank), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CribbageHand::CribbageValue(c.card), c.value)
            << c.card.GetSuit() << "/" << c.card.GetRank();
    }
}

} // namespace
