/*
 * Checks the helpers that judge a table of columns against its card counts, and the pair that
 * writes such a table to a snapshot and reads it back. The tables have three columns of four
 * slots, and several tests say how many columns are in use, so that what lies beyond must change
 * neither the verdict nor the bytes. The last test sends a table through writer and reader, then
 * damages one count to show that reading applies the same kind of check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "framework/FannedColumns.h"
#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"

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
    // The count of 2 reaches slot 1, where suit 7 makes the value no card. Replacing that slot
    // alone turns the verdict, so the refusal came from the card and not from the count.
    Card cards[kColumns][kCapacity] = {{Card(0, 1), Card(7, 2)}, {}, {}};
    const int32_t counts[kColumns] = {2, 0, 0};
    EXPECT_FALSE(AreColumnsSound(cards, counts));
    cards[0][1] = Card(0, 2);
    EXPECT_TRUE(AreColumnsSound(cards, counts));
}

TEST(ColumnsSoundTest, TheColumnsInUseReadBackAsWrittenAndADamagedCountIsRefused) {
    Card cards[kColumns][kCapacity] = {{Card(0, 1), Card(0, 2)}, {Card(1, 1)}, {Card(2, 9)}};
    int32_t counts[kColumns] = {2, 1, 1};
    SnapshotWriter out;
    WriteColumns(out, cards, counts, 2);
    // Two columns' slots, then their two counts: the third column is not part of it.
    ASSERT_EQ(out.Bytes().size(), (2 * kCapacity) * 8 + 2 * 4);

    Card loaded[kColumns][kCapacity] = {};
    // The 7 is neither zero nor the third column's saved count of 1, so a read that touched this
    // entry would show.
    int32_t loadedCounts[kColumns] = {0, 0, 7};
    SnapshotReader in(out.Bytes());
    ASSERT_TRUE(ReadColumns(in, loaded, loadedCounts, 2));
    EXPECT_TRUE(in.AtEnd());
    for (std::size_t c = 0; c < 2; ++c) {
        EXPECT_EQ(loadedCounts[c], counts[c]) << c;
        for (std::size_t k = 0; k < kCapacity; ++k) {
            EXPECT_EQ(loaded[c][k], cards[c][k]) << c << "/" << k;
        }
    }
    EXPECT_EQ(loadedCounts[2], 7) << "a column the game does not use is left alone";

    counts[1] = 2; // now over an empty slot
    SnapshotWriter damaged;
    WriteColumns(damaged, cards, counts, 2);
    SnapshotReader refused(damaged.Bytes());
    EXPECT_FALSE(ReadColumns(refused, loaded, loadedCounts, 2));
    // The reader itself is marked as failed too, although the bytes had the full length.
    EXPECT_FALSE(refused.Ok());
}

} // namespace
