#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "framework/SnapshotReader.h"

namespace {

constexpr std::size_t kColumns = 3;
constexpr std::size_t kCapacity = 4;

struct Case {
    const char* what;
    int32_t counts[kColumns];
    std::size_t checked; // how many columns the game uses
    bool sound;
};

// Column 0 holds two cards, column 1 four, column 2 none (its slots are empty).
const Case kCases[] = {
    {"every count over its cards", {2, 4, 0}, kColumns, true},
    {"a count over an empty slot", {3, 4, 0}, kColumns, false},
    {"a negative count", {2, -1, 0}, kColumns, false},
    {"a count past the capacity", {2, 5, 0}, kColumns, false},
    {"a bad count in a column the game does not use", {2, 4, 9}, 2, true},
    {"a bad count in the last column used", {2, 4, 1}, kColumns, false},
};

TEST(ColumnsSoundTest, EveryCountIndexesItsArrayAndCoversOnlyCards) {
    const Card cards[kColumns][kCapacity] = {
        {Card(0, 1), Card(0, 2)},
        {Card(1, 1), Card(1, 2), Card(1, 3), Card(1, 4)},
        {},
    };
    for (const Case& c : kCases) {
        int32_t counts[kColumns];
        std::copy(std::begin(c.counts), std::end(c.counts), counts);
        EXPECT_EQ(AreColumnsSound(cards, counts, c.checked), c.sound) << c.what;
    }
}

TEST(ColumnsSoundTest, ANonCardBelowACountIsRefused) {
    Card cards[kColumns][kCapacity] = {{Card(0, 1), Card(7, 2)}, {}, {}};
    const int32_t counts[kColumns] = {2, 0, 0};
    EXPECT_FALSE(AreColumnsSound(cards, counts));
    cards[0][1] = Card(0, 2);
    EXPECT_TRUE(AreColumnsSound(cards, counts));
}

} // namespace
