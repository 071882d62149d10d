/*
 * Checks the helpers that offer runs of cards for dragging, lift them out of columns and piles
 * into a hand, and lay them down again. Most tests walk a list of cases: they build a small table,
 * call one helper, and compare cards, counts and hand with the state before. The lifts change
 * their arrays in place, so the expected contents come from a second, untouched copy. Outputs
 * start with odd values such as -7, which shows that a refused lift wrote nothing.
 */
#include "framework/HeldRunLift.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/ColumnTable.h"

namespace {

using namespace column_table;

// The place and first card describe what is held; the remaining numbers are the expected outcome.
// For a row that lifts nothing, lifted and countLeft are not compared.
struct LiftCase {
    const char* what;
    int x, y;
    Card first;
    int column;    // -1: nothing lifted
    int lifted;    // cards moved into the hand
    int countLeft; // the column's count afterwards
};

using Columns = Card[kColumns][kCapacity];

// The one-card run a press on the case's place picks up.
DragSource HeldAt(const LiftCase& c) {
    DragSource heldRun;
    heldRun.x = c.x;
    heldRun.y = c.y;
    heldRun.cards[0] = c.first;
    // One card is enough: the lift itself has to find the cards lying on top of it.
    heldRun.count = 1;
    return heldRun;
}

// The table after a lift as the case says: untouched when nothing was lifted; else the lifted
// column cut short at countLeft, its slots from there emptied and its lifted cards in the hand.
void ExpectLiftOutcome(const LiftCase& c, const Columns& before, const std::int32_t* countsBefore,
                       const Columns& after, const std::int32_t* counts, const Card* hand) {
    // A refused lift must leave the whole table alone, so all columns and slots are compared, not
    // just the one aimed at.
    if (c.column < 0) {
        for (std::size_t col = 0; col < kColumns; ++col) {
            EXPECT_EQ(counts[col], countsBefore[col]) << col;
            for (std::size_t k = 0; k < kCapacity; ++k) {
                EXPECT_EQ(after[col][k], before[col][k]) << col << "," << k;
            }
        }
        return;
    }
    // From here on only the lifted column is compared. With three cards and countLeft 1, hand[0]
    // and hand[1] must be the old slots 1 and 2, and the slots from 1 upward must be empty.
    const auto col = static_cast<std::size_t>(c.column);
    EXPECT_EQ(counts[col], c.countLeft);
    for (int k = 0; k < c.lifted; ++k) {
        EXPECT_EQ(hand[k], before[col][static_cast<std::size_t>(c.countLeft + k)]) << k;
    }
    for (std::size_t k = 0; k < kCapacity; ++k) {
        const bool kept = static_cast<int>(k) < c.countLeft;
        EXPECT_EQ(after[col][k], kept ? before[col][k] : Card()) << k;
    }
}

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

// Place and card must both match. PlaceAt sets columns 100 apart and cards 20 apart, so (100, 20)
// is index 1 of column 1, and y = 21 matches nothing. The rows holding an empty Card() aim at
// slots that really contain one; only the column's count tells that no card lies there.
TEST(HeldRunLiftTest, LiftsTheRunFromWhereItsFirstCardLies) {
    for (const LiftCase& c : kLifts) {
        SCOPED_TRACE(c.what);
        Card columns[kColumns][kCapacity] = {
            {}, {Card(1, 5), Card(1, 4), Card(1, 3)}, {Card(2, 9)}};
        std::int32_t counts[kColumns] = {0, 3, 1};
        const Card before[kColumns][kCapacity] = {
            {}, {Card(1, 5), Card(1, 4), Card(1, 3)}, {Card(2, 9)}};
        const std::int32_t countsBefore[kColumns] = {0, 3, 1};
        DragSource heldRun = HeldAt(c);
        Card hand[kCapacity];
        int lifted = -7;

        const int column = LiftHeldRun(columns, counts, heldRun, PlaceAt, hand, lifted);

        EXPECT_EQ(column, c.column);
        EXPECT_EQ(lifted, c.column < 0 ? -7 : c.lifted) << "-7: untouched";
        ExpectLiftOutcome(c, before, countsBefore, columns, counts, hand);
    }
}

// On success the count drops by one, the freed slot is emptied and the hand count becomes 1. On
// refusal none of the outputs may change.
TEST(HeldRunLiftTest, TheTopCardLiftsOnlyWhenItIsTheCardHeld) {
    struct Case {
        const char* what;
        std::int32_t count;
        Card first;
        bool lifted;
    };
    const Case cases[] = {
        {"the top card", 2, Card(0, 7), true},
        {"the card below the top", 2, Card(3, 2), false},
        {"a card of an empty pile", 0, Card(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Card pile[kCapacity] = {Card(3, 2), Card(0, 7)};
        if (c.count == 0) {
            // The empty pile's slots now equal the held Card(), so comparing cards alone would
            // find a match; the count has to be looked at first.
            pile[0] = pile[1] = Card();
        }
        std::int32_t count = c.count;
        Card hand[kCapacity];
        int handCount = -7;

        EXPECT_EQ(LiftTopCard(pile, count, c.first, hand, handCount), c.lifted);

        if (c.lifted) {
            EXPECT_EQ(count, c.count - 1);
            EXPECT_EQ(handCount, 1);
            EXPECT_EQ(hand[0], c.first);
            EXPECT_EQ(pile[count], Card()) << "the slot it left is empty";
            EXPECT_EQ(pile[0], Card(3, 2));
        } else {
            EXPECT_EQ(count, c.count);
            EXPECT_EQ(handCount, -7);
            EXPECT_EQ(hand[0], Card());
        }
    }
}

// A column has five slots here. Starting from 2 the three cards just fit; from 3 only the 9 and
// the 8 are laid and the 7 is dropped; from 5 nothing is laid and the count stays.
TEST(HeldRunLiftTest, ALaidRunStopsAtTheColumnsLastSlot) {
    const Card run[] = {Card(1, 9), Card(1, 8), Card(1, 7)};
    struct Case {
        std::int32_t countBefore;
        std::int32_t countAfter;
    };
    for (const Case& c : {Case{0, 3}, Case{2, 5}, Case{3, 5}, Case{5, 5}}) {
        SCOPED_TRACE(c.countBefore);
        // A guard card lies just past the column's last slot.
        struct {
            Card slots[kCapacity];
            Card guard{0, 0};
        } column;
        for (int k = 0; k < c.countBefore; ++k) {
            column.slots[k] = Card(2, k);
        }
        std::int32_t count = c.countBefore;

        LayRun(column.slots, count, run, 3);

        EXPECT_EQ(count, c.countAfter);
        for (int k = 0; k < c.countBefore; ++k) {
            EXPECT_EQ(column.slots[k], Card(2, k)) << k;
        }
        for (int k = c.countBefore; k < c.countAfter; ++k) {
            EXPECT_EQ(column.slots[k], run[k - c.countBefore]) << k;
        }
        EXPECT_EQ(column.guard, Card(0, 0)) << "nothing written past the column";
    }
}

// The order of registration matters because a lookup takes the first record that matches: the top
// card comes first, so a press on it finds the single card and not the longer run beneath.
TEST(HeldRunLiftTest, AColumnOffersItsTopCardThenItsWholeRunOrEveryRun) {
    const Card column[] = {Card(1, 5), Card(1, 4), Card(1, 3)};
    struct Source {
        int index; // the run's first card in the column
        int count;
    };
    struct Case {
        const char* what;
        int count;
        bool partial;
        std::vector<Source> sources;
    };
    // With whole runs, a lone card is registered twice, once as the top card and once as the run
    // starting at index 0. With partial runs it appears once.
    const Case cases[] = {
        {"whole runs", 3, false, {{2, 1}, {0, 3}}},
        {"partial runs", 3, true, {{2, 1}, {1, 2}, {0, 3}}},
        {"a lone card, whole", 1, false, {{0, 1}, {0, 1}}},
        {"a lone card, partial", 1, true, {{0, 1}}},
        {"an empty column", 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BareGame game;
        AddColumnDragSources(game, column, c.count, c.partial,
                             [](int index) { return PlaceAt(1, index); });
        // Stops the test on a wrong number, since the loop below would otherwise ask for sources
        // that do not exist.
        ASSERT_EQ(game.DragSourceCount(), c.sources.size());
        for (std::size_t i = 0; i < c.sources.size(); ++i) {
            const DragSource* source = game.DragSourceByIndex(i);
            const Source& want = c.sources[i];
            const Point at = PlaceAt(1, want.index);
            EXPECT_EQ(source->x, at.x) << i;
            EXPECT_EQ(source->y, at.y) << i;
            ASSERT_EQ(source->count, want.count) << i;
            for (int k = 0; k < want.count; ++k) {
                EXPECT_EQ(source->cards[k], column[want.index + k]) << i << " card " << k;
            }
        }
    }
}

// A lift of a face-up run also names the columns searched and the longest run taken.
struct FaceUpLiftCase {
    LiftCase lift;
    // The search covers firstColumn up to but not including endColumn.
    int firstColumn, endColumn;
    int longest;
};

// Column 0 has five cards, the lowest two face down, so its face-up run starts at index 2, y = 40.
// With a limit of 2, the two cards from index 3 may be lifted, but the three from index 2 are
// refused as a whole and not cut short.
const FaceUpLiftCase kFaceUpLifts[] = {
    {{"the whole face-up part", 0, 40, Card(2, 7), 0, 3, 2}, 0, 3, 13},
    {{"a run from the middle", 0, 60, Card(3, 6), 0, 2, 3}, 0, 3, 13},
    {{"the top card alone", 0, 80, Card(2, 5), 0, 1, 4}, 0, 3, 13},
    {{"a run no longer than allowed", 0, 60, Card(3, 6), 0, 2, 3}, 0, 3, 2},
    {{"a run longer than allowed", 0, 40, Card(2, 7), -1, 0, 5}, 0, 3, 2},
    {{"a face-down card", 0, 20, Card(1, 2), -1, 0, 5}, 0, 3, 13},
    {{"a lone face-down column", 100, 0, Card(1, 11), -1, 0, 1}, 0, 3, 13},
    {{"the right place but another card", 0, 40, Card(2, 8), -1, 0, 5}, 0, 3, 13},
    {{"the right card at another place", 0, 41, Card(2, 7), -1, 0, 5}, 0, 3, 13},
    {{"a column outside the range searched", 0, 40, Card(2, 7), -1, 0, 5}, 1, 3, 13},
    {{"the one column searched", 0, 40, Card(2, 7), 0, 3, 2}, 0, 1, 13},
};

TEST(HeldRunLiftTest, LiftsOnlyAFaceUpRunNoLongerThanAllowed) {
    for (const FaceUpLiftCase& face : kFaceUpLifts) {
        const LiftCase& c = face.lift;
        SCOPED_TRACE(c.what);
        Table table;
        // A second default table has the same contents and serves as the state before the lift.
        const Table before;
        DragSource heldRun = HeldAt(c);
        Card hand[kCapacity];
        int snapshots = 0;

        // The last argument is called to save an undo step: once for a lift that succeeds and not
        // at all for a refused one, which would otherwise leave a step that undoes nothing.
        const int column = LiftFaceUpRun(table.cards, table.counts, table.faceDown,
                                         face.firstColumn, face.endColumn, heldRun, PlaceAt,
                                         face.longest, hand, [&snapshots] { ++snapshots; });

        EXPECT_EQ(column, c.column);
        ExpectLiftOutcome(c, before.cards, before.counts, table.cards, table.counts, hand);
        // The face-down counts stay as they were even when the lift uncovers a face-down card;
        // turning it is not part of the lift.
        for (std::size_t col = 0; col < kColumns; ++col) {
            EXPECT_EQ(table.faceDown[col], before.faceDown[col]) << col;
        }
        if (c.column < 0) {
            EXPECT_EQ(snapshots, 0);
            EXPECT_EQ(heldRun.count, 1);
            continue;
        }
        EXPECT_EQ(snapshots, 1);
        // The held run grows from the one card pressed to the full run, with the same cards as the
        // hand.
        ASSERT_EQ(heldRun.count, c.lifted);
        for (int k = 0; k < c.lifted; ++k) {
            EXPECT_EQ(heldRun.cards[k], hand[k]) << k;
        }
    }
}

TEST(HeldRunLiftTest, PilesOfferTheirTopCardsAndSlotsTheirCards) {
    const Table table;
    BareGame game;
    AddPileTopSources(game, table.cards, table.counts, 3, PlaceAt);
    // Column 2 is empty; whether a top lies face down is the caller's to rule out.
    ASSERT_EQ(game.DragSourceCount(), 2u);
    const DragSource* top = game.DragSourceByIndex(0);
    EXPECT_EQ(top->x, 0);
    // The top of five cards has index 4, and 4 x 20 = 80.
    EXPECT_EQ(top->y, 80);
    ASSERT_EQ(top->count, 1);
    EXPECT_EQ(top->cards[0], Card(2, 5));
    EXPECT_EQ(game.DragSourceByIndex(1)->cards[0], Card(1, 11));

    BareGame fewer;
    AddPileTopSources(fewer, table.cards, table.counts, 1, PlaceAt);
    EXPECT_EQ(fewer.DragSourceCount(), 1u) << "only the piles in use";

    const Card slots[] = {Card(0, 3), Card(), Card(3, 12)};
    const Point places[] = {{10, 5}, {70, 5}, {130, 5}};
    BareGame reserve;
    // A source takes its place from its slot's own index, so the third slot's card keeps x = 130
    // although it is the second source registered.
    AddSlotSources(reserve, slots, places, 3);
    ASSERT_EQ(reserve.DragSourceCount(), 2u) << "the empty slot offers nothing";
    const DragSource* last = reserve.DragSourceByIndex(1);
    EXPECT_EQ(last->x, 130);
    EXPECT_EQ(last->y, 5);
    ASSERT_EQ(last->count, 1);
    EXPECT_EQ(last->cards[0], Card(3, 12));
}

} // namespace
