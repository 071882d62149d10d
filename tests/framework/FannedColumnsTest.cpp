/*
 * Tests the helpers for columns of cards whose lower part may lie face down: saving and reading
 * them, offering places to drop cards, and turning a top card once its whole column is face down.
 * The snapshot tests write a small shared table, whole or damaged, and read it into a blank one.
 * The others hand the table's counts to a bare game and follow the results through its drop
 * targets, points and undo steps. Columns are found by position, so the same placing function has
 * to serve both when targets are made and when they are looked up.
 */
#include "framework/FannedColumns.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/PileLookup.h"
#include "tests/framework/ColumnTable.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace column_table;

// What a read starts from: nothing like the table it reads.
struct Blank {
    Card cards[kColumns][kCapacity] = {};
    int32_t counts[kColumns] = {};
    int32_t faceDown[kColumns] = {};
};

// Writing does not check the table, which lets the damage test below produce bytes for tables that
// reading must refuse.
std::vector<uint8_t> Written(const Table& table) {
    SnapshotWriter out;
    WriteFannedColumns(out, table.cards, table.counts, table.faceDown);
    return out.Bytes();
}

TEST(FannedColumnsTest, ASnapshotReadsBackTheColumnsItWasWrittenFrom) {
    const Table table;
    const std::vector<uint8_t> bytes = Written(table);
    // Every slot's card, then the counts, then the face-down counts: nothing else.
    SnapshotWriter expected;
    // The two-dimensional array is passed as one run of 15 slots, column 0's five first, so the
    // slots above a column's count are written as well.
    expected.WriteCards(&table.cards[0][0], kColumns * kCapacity);
    expected.WriteInt32s(table.counts, kColumns);
    expected.WriteInt32s(table.faceDown, kColumns);
    EXPECT_EQ(bytes, expected.Bytes());

    SnapshotReader in(bytes);
    Blank loaded;
    ASSERT_TRUE(ReadFannedColumns(in, loaded.cards, loaded.counts, loaded.faceDown));
    EXPECT_TRUE(in.AtEnd());
    for (std::size_t c = 0; c < kColumns; ++c) {
        EXPECT_EQ(loaded.counts[c], table.counts[c]) << c;
        EXPECT_EQ(loaded.faceDown[c], table.faceDown[c]) << c;
        for (std::size_t k = 0; k < kCapacity; ++k) {
            EXPECT_EQ(loaded.cards[c][k], table.cards[c][k]) << c << "," << k;
        }
    }
}

TEST(FannedColumnsTest, ADamagedSnapshotIsRefused) {
    struct DamageCase {
        const char* what;
        void (*damage)(Table&);
    };
    // Every entry changes one value of a sound table. The last one lies above its column's count
    // of 0 and is refused all the same, so reading checks every slot for being a card or empty,
    // not just the slots in play.
    const DamageCase cases[] = {
        {"a count beyond the capacity", [](Table& t) { t.counts[0] = 6; }},
        {"a negative count", [](Table& t) { t.counts[2] = -1; }},
        {"more face down than the column holds", [](Table& t) { t.faceDown[0] = 6; }},
        {"a negative face-down count", [](Table& t) { t.faceDown[2] = -1; }},
        {"an empty slot below a count", [](Table& t) { t.counts[1] = 2; }},
        {"no card at all in a slot", [](Table& t) { t.cards[2][4] = Card(7, 40); }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        Table damaged;
        c.damage(damaged);
        SnapshotReader in(Written(damaged));
        Blank loaded;
        EXPECT_FALSE(ReadFannedColumns(in, loaded.cards, loaded.counts, loaded.faceDown));
        EXPECT_FALSE(in.Ok());
    }
    std::vector<uint8_t> shortBytes = Written(Table());
    // Takes one byte from the last face-down count, so everything before it still reads and only
    // the end falls short.
    shortBytes.pop_back();
    SnapshotReader in(shortBytes);
    Blank loaded;
    EXPECT_FALSE(ReadFannedColumns(in, loaded.cards, loaded.counts, loaded.faceDown)) << "short";
}

// A suite name of its own is needed because googletest does not let TEST and TEST_F share one.
class FannedColumnTargetsTest : public GameFixture {};

TEST_F(FannedColumnTargetsTest, EachColumnTakesCardsAtItsNextPlaceUnlessAllItsCardsLieFaceDown) {
    const Table table;
    BareGame game;
    // Column 0 holds five cards, so its next place is index 5, at y = 20 * 5 = 100. Empty column 2
    // takes cards at index 0, at (200, 0). Column 1 is skipped and leaves no gap, so the target at
    // index 1 belongs to column 2.
    AddNextCardTargets(game, 3, table.counts, table.faceDown, 2, PlaceAt);

    // Column 1 holds only a face-down card, so only columns 0 and 2 take cards.
    ASSERT_EQ(game.DropTargetCount(), 2u);
    const DropTarget& first = *game.DropTargetByIndex(0);
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 100);
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.top, 100);
    EXPECT_EQ(first.right, kCardWidth);
    EXPECT_EQ(first.bottom, 100 + kCardHeight);
    EXPECT_EQ(first.kind, 2);
    const DropTarget& empty = *game.DropTargetByIndex(1);
    EXPECT_EQ(empty.x, 200);
    EXPECT_EQ(empty.y, 0);

    // A target's index is not its column number, so the column is found again by comparing the
    // target's point with each searched column's next place.
    EXPECT_EQ(NextCardColumnAt(first, 3, table.counts, PlaceAt), 0);
    EXPECT_EQ(NextCardColumnAt(empty, 3, table.counts, PlaceAt), 2);
    EXPECT_EQ(NextCardColumnAt(empty, 2, table.counts, PlaceAt), -1) << "only two searched";
    DropTarget onACard = first;
    onACard.y = 80; // column 0's top card, not its next place
    EXPECT_EQ(NextCardColumnAt(onACard, 3, table.counts, PlaceAt), -1);
}

TEST_F(FannedColumnTargetsTest, PilesAtFixedPointsTakeCardSizedTargets) {
    const Point piles[] = {{10, 20}, {70, 20}};
    BareGame game;
    AddPileTargets(game, piles, 1);
    ASSERT_EQ(game.DropTargetCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const DropTarget& t = *game.DropTargetByIndex(i);
        EXPECT_EQ(t.x, piles[i].x);
        EXPECT_EQ(t.y, piles[i].y);
        EXPECT_EQ(t.right - t.left, kCardWidth);
        EXPECT_EQ(t.bottom - t.top, kCardHeight);
        EXPECT_EQ(t.kind, 1);
        // The pile is recovered from the target's position alone, so piles need distinct points.
        EXPECT_EQ(FoundationIndexAt(piles, t), static_cast<int>(i));
    }
}

// The turning helpers, reached from outside, with the undo steps they take counted.
class TurningGame : public BareGame {
public:
    using GameBase::TurnEveryFaceDownTop;
    using GameBase::TurnFaceDownTopAt;
    // Counts the request and saves nothing, so the tests can tell how many steps were taken and
    // when.
    void SaveUndo() override { ++undoSteps; }
    int undoSteps = 0;
};

TEST_F(FannedColumnTargetsTest, APressTurnsOnlyTheTopOfAnAllFaceDownColumn) {
    struct PressCase {
        const char* what;
        int x, y;
        int columns; // searched
        int turned;  // -1: none
    };
    // Column 1's card starts at x = 100. In column 0 the cards start 20 apart, so y = 30 falls on
    // the second one, face down but covered, and y = 90 on the face-up top, which starts at 80.
    const PressCase cases[] = {
        {"the lone face-down card", 110, 10, 3, 1},
        {"a face-down card under face-up ones", 10, 30, 3, -1},
        {"a face-up card", 10, 90, 3, -1},
        {"an empty column's place", 210, 10, 3, -1},
        {"a column beyond those searched", 110, 10, 1, -1},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Table and game are made anew for each press, since a turn changes the face-down counts,
        // the points and the undo steps.
        Table table;
        TurningGame game;
        std::vector<int> shown;
        const bool turned =
            game.TurnFaceDownTopAt(c.x, c.y, c.columns, table.counts, table.faceDown, PlaceAt, 5,
                                   [&shown](int column) { shown.push_back(column); });
        EXPECT_EQ(turned, c.turned >= 0);
        if (c.turned < 0) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(game.undoSteps, 0);
            EXPECT_EQ(game.Points(), 0);
            EXPECT_EQ(table.faceDown[1], 1);
            continue;
        }
        // One turn is one report of the column, one undo step and one award of the 5 points passed
        // in.
        EXPECT_EQ(shown, std::vector<int>{c.turned});
        EXPECT_EQ(game.undoSteps, 1);
        EXPECT_EQ(game.Points(), 5);
        EXPECT_EQ(table.faceDown[c.turned], 0);
        EXPECT_EQ(table.faceDown[0], 2) << "the other columns keep theirs";
    }
}

TEST_F(FannedColumnTargetsTest, TheFlipAfterAMoveTurnsEveryAllFaceDownColumnAsItsOwnStep) {
    Table table;
    table.faceDown[0] = 5; // all face down now, like column 1; column 2 is empty
    TurningGame game;
    std::vector<int> shown;
    game.TurnEveryFaceDownTop(3, table.counts, table.faceDown, 0, [&](int column) {
        // Before the first report the list is empty and one step must already be counted; before
        // the second, one column is listed and two steps are. Undo thus returns to the position
        // before each turn.
        EXPECT_EQ(game.undoSteps, static_cast<int>(shown.size()) + 1)
            << "the step is taken before the column shows";
        shown.push_back(column);
    });
    EXPECT_EQ(shown, (std::vector<int>{0, 1}));
    EXPECT_EQ(game.undoSteps, 2);
    EXPECT_EQ(game.Points(), 0) << "no points where a turn scores none";
    // Only the top card turns, so four of the five stay face down.
    EXPECT_EQ(table.faceDown[0], 4);
    EXPECT_EQ(table.faceDown[1], 0);
    // An empty column also has as many face down as it holds, namely none. It has no top to turn,
    // and its count must not fall to -1.
    EXPECT_EQ(table.faceDown[2], 0);
}

} // namespace
