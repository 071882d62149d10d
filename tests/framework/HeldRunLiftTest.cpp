#include "framework/HeldRunLift.h"

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kColumns = 3;
constexpr std::size_t kCapacity = 5;

// Column c fans downwards from (100 c, 0) in steps of 20.
Point PlaceAt(int column, int index) {
    return {100 * column, 20 * index};
}

struct LiftCase {
    const char* what;
    int x, y;
    Card first;
    int column;    // -1: nothing lifted
    int lifted;    // cards moved into the hand
    int countLeft; // the column's count afterwards
};

// Column 1 holds three cards, column 2 one; column 0 is empty.
const LiftCase kLifts[] = {
    {"a run from the middle of a column", 100, 20, Card(1, 4), 1, 2, 1},
    {"a whole column", 100, 0, Card(1, 5), 1, 3, 0},
    {"the last card of a column", 100, 40, Card(1, 3), 1, 1, 2},
    {"a lone card in another column", 200, 0, Card(2, 9), 2, 1, 0},
    {"the right place but another card", 100, 20, Card(3, 4), -1, 0, 3},
    {"the right card at another place", 100, 21, Card(1, 4), -1, 0, 3},
    {"a place beyond the column's end", 100, 60, Card(), -1, 0, 3},
    {"an empty column's place", 0, 0, Card(), -1, 0, 3},
};

TEST(HeldRunLiftTest, LiftsTheRunFromWhereItsFirstCardLies) {
    for (const LiftCase& c : kLifts) {
        SCOPED_TRACE(c.what);
        Card columns[kColumns][kCapacity] = {
            {}, {Card(1, 5), Card(1, 4), Card(1, 3)}, {Card(2, 9)}};
        std::int32_t counts[kColumns] = {0, 3, 1};
        const Card before[kColumns][kCapacity] = {
            {}, {Card(1, 5), Card(1, 4), Card(1, 3)}, {Card(2, 9)}};
        DragSource heldRun;
        heldRun.x = c.x;
        heldRun.y = c.y;
        heldRun.cards[0] = c.first;
        heldRun.count = 1;
        Card hand[kCapacity];
        int lifted = -7;

        const int column = LiftHeldRun(columns, counts, heldRun, PlaceAt, hand, lifted);

        EXPECT_EQ(column, c.column);
        if (c.column < 0) {
            EXPECT_EQ(lifted, -7); // untouched
            EXPECT_EQ(counts[1], 3);
            EXPECT_EQ(counts[2], 1);
            for (std::size_t k = 0; k < kCapacity; ++k) {
                EXPECT_EQ(columns[1][k], before[1][k]);
                EXPECT_EQ(columns[2][k], before[2][k]);
            }
            continue;
        }
        const auto col = static_cast<std::size_t>(c.column);
        EXPECT_EQ(lifted, c.lifted);
        EXPECT_EQ(counts[col], c.countLeft);
        for (int k = 0; k < c.lifted; ++k) {
            EXPECT_EQ(hand[k], before[col][static_cast<std::size_t>(c.countLeft + k)]);
        }
        for (std::size_t k = 0; k < kCapacity; ++k) {
            const bool kept = static_cast<int>(k) < c.countLeft;
            EXPECT_EQ(columns[col][k], kept ? before[col][k] : Card()) << k;
        }
    }
}

} // namespace
