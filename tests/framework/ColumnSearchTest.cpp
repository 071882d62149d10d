#include "framework/ColumnSearch.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kCapacity = 6;
using Column = SearchColumn<kCapacity>;
using Columns = std::array<Column, 4>;

// Suits 0 and 2 are black, 1 and 3 red; ranks 9 Jack, 10 Queen, 11 King.
constexpr Card kKingOfSpades(0, 11);
constexpr Card kQueenOfHearts(1, 10);
constexpr Card kJackOfSpades(0, 9);
constexpr Card kQueenOfDiamonds(3, 10);
constexpr Card kKingOfClubs(2, 11);

Column MakeColumn(int faceDown, const std::vector<Card>& up) {
    Column column;
    column.faceDown = static_cast<std::uint8_t>(faceDown);
    for (const Card& card : up) {
        column.up[column.count++] = PackCard(card);
    }
    return column;
}

// Column 0: one card face down under the King of spades, the Queen of hearts and the Jack of
// spades; column 1 the Queen of diamonds, column 2 the King of clubs, column 3 empty. Built down
// in alternate colours, the Jack goes onto the Queen of diamonds, the Queen of hearts with the
// Jack onto the King of clubs, and the whole face-up run, led by a King, into the empty column.
Columns ThreeRunsOfColumnZero() {
    return {MakeColumn(1, {kKingOfSpades, kQueenOfHearts, kJackOfSpades}),
            MakeColumn(0, {kQueenOfDiamonds}), MakeColumn(0, {kKingOfClubs}), MakeColumn(0, {})};
}

ColumnSearch AlternateColours() {
    ColumnSearch search;
    search.places =
        BuiltDownPlaces([](Card card, Card onto) { return card.Colour() != onto.Colour(); });
    search.intoEmpty = CardsWhere([](Card card) { return card.GetRank() == Card::kKing; });
    search.longestRun = kCapacity;
    return search;
}

// A move as "from>to:length".
std::string Move(int from, int to, int length) {
    return std::to_string(from) + ">" + std::to_string(to) + ":" + std::to_string(length);
}

// Every move PushMoves offers from `position`, found by comparing each pushed position with it;
// each pushed key must name its position as ColumnsKey does.
std::set<std::string> MovesOffered(const ColumnSearch& search, const Columns& position) {
    std::set<std::string> moves;
    search.PushMoves(position, [&](const Columns& next, PositionKey key) {
        EXPECT_EQ(key, ColumnsKey(next));
        int from = -1;
        int to = -1;
        for (int c = 0; c < static_cast<int>(next.size()); ++c) {
            if (next[c].count < position[c].count) {
                from = c;
            } else if (next[c].count > position[c].count) {
                to = c;
            }
        }
        ASSERT_GE(from, 0);
        ASSERT_GE(to, 0);
        moves.insert(Move(from, to, position[from].count - next[from].count));
    });
    return moves;
}

struct RunMovesCase {
    const char* name;
    bool partial;
    bool checkedRuns;
    bool sameSuitLinks; // with checkedRuns: a card links only to one of its own suit
    int longestRun;
    std::set<std::string> moves;
};

class ColumnSearchRunMoves : public testing::TestWithParam<RunMovesCase> {};

TEST_P(ColumnSearchRunMoves, OffersTheRunsADragLifts) {
    const RunMovesCase& c = GetParam();
    ColumnSearch search = AlternateColours();
    search.partial = c.partial;
    search.checkedRuns = c.checkedRuns;
    search.longestRun = c.longestRun;
    search.links = BuiltDownPlaces([&c](Card card, Card onto) {
        return c.sameSuitLinks ? card.GetSuit() == onto.GetSuit() : card.Colour() != onto.Colour();
    });
    const Columns position = ThreeRunsOfColumnZero();
    EXPECT_EQ(MovesOffered(search, position), c.moves);
}

// The Queen of diamonds onto the King of clubs is column 1's only move; the King of clubs is a
// whole column, which never moves into an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnSearchRunMoves,
    testing::Values(RunMovesCase{"PartialRunsOfEveryLength",
                                 true,
                                 false,
                                 false,
                                 kCapacity,
                                 {Move(0, 1, 1), Move(0, 2, 2), Move(0, 3, 3), Move(1, 2, 1)}},
                    RunMovesCase{"WithoutPartialTheTopCardAndTheWholeRun",
                                 false,
                                 false,
                                 false,
                                 kCapacity,
                                 {Move(0, 1, 1), Move(0, 3, 3), Move(1, 2, 1)}},
                    RunMovesCase{"NoRunLongerThanADragLifts",
                                 true,
                                 false,
                                 false,
                                 2,
                                 {Move(0, 1, 1), Move(0, 2, 2), Move(1, 2, 1)}},
                    RunMovesCase{"WholeRunPastTheLiftIsNotOffered",
                                 false,
                                 false,
                                 false,
                                 2,
                                 {Move(0, 1, 1), Move(1, 2, 1)}},
                    RunMovesCase{"CheckedRunsThatLinkAllTheWay",
                                 true,
                                 true,
                                 false,
                                 kCapacity,
                                 {Move(0, 1, 1), Move(0, 2, 2), Move(0, 3, 3), Move(1, 2, 1)}},
                    RunMovesCase{"CheckedRunsBrokenAboveTheTopCard",
                                 true,
                                 true,
                                 true,
                                 kCapacity,
                                 {Move(0, 1, 1), Move(1, 2, 1)}}),
    [](const testing::TestParamInfo<RunMovesCase>& row) { return std::string(row.param.name); });

TEST(ColumnSearch, LiftsNothingFromAnEmptyColumnWithCheckedRuns) {
    ColumnSearch search = AlternateColours();
    search.partial = true;
    search.checkedRuns = true;
    EXPECT_EQ(search.LiftableRun(MakeColumn(2, {})), 0);
    EXPECT_EQ(search.LiftableRun(MakeColumn(0, {kJackOfSpades})), 1);
}

struct ProgressCase {
    const char* name;
    Columns position;
    CardCodes goesHome;
    Card cardInPlay;   // or none
    bool emptyTakesIt; // an empty column takes the card in play
    bool progress;
};

class ColumnSearchProgress : public testing::TestWithParam<ProgressCase> {};

TEST_P(ColumnSearchProgress, SeesWhatLeadsOn) {
    const ProgressCase& c = GetParam();
    ColumnSearch search = AlternateColours();
    search.goesHome = c.goesHome;
    if (c.cardInPlay != Card()) {
        search.AddCardInPlay(c.cardInPlay, c.emptyTakesIt);
    }
    EXPECT_EQ(search.ProgressIn(c.position), c.progress);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnSearchProgress,
    testing::Values(
        ProgressCase{"NothingLeadsOn", ThreeRunsOfColumnZero(), 0, Card(), false, false},
        ProgressCase{"AFaceDownCardUncovered",
                     {MakeColumn(2, {}), MakeColumn(0, {kKingOfClubs})},
                     0,
                     Card(),
                     false,
                     true},
        ProgressCase{"AColumnTopGoesHome", ThreeRunsOfColumnZero(), CodeBit(kKingOfClubs), Card(),
                     false, true},
        ProgressCase{"AColumnTopTakesTheCardInPlay", ThreeRunsOfColumnZero(), 0, Card(1, 8), false,
                     true},
        ProgressCase{"AFullColumnTakesNoCardInPlay",
                     {MakeColumn(kCapacity - 1, {kJackOfSpades}), MakeColumn(0, {kKingOfClubs})},
                     0,
                     Card(1, 8),
                     false,
                     false},
        ProgressCase{"AnEmptyColumnTakesTheCardInPlay", ThreeRunsOfColumnZero(), 0, Card(1, 3),
                     true, true},
        ProgressCase{"AnEmptyColumnRefusesTheCardInPlay", ThreeRunsOfColumnZero(), 0, Card(1, 3),
                     false, false}),
    [](const testing::TestParamInfo<ProgressCase>& row) { return std::string(row.param.name); });

TEST(ColumnSearch, ACardInPlayThatGoesHomeIsSeenBeforeAnyWalk) {
    ColumnSearch search = AlternateColours();
    search.goesHome = CodeBit(kQueenOfHearts);
    search.AddCardInPlay(kJackOfSpades, false);
    EXPECT_FALSE(search.cardInPlayGoesHome);
    search.AddCardInPlay(kQueenOfHearts, false);
    EXPECT_TRUE(search.cardInPlayGoesHome);
}

TEST(ColumnSearch, AWalkFindsProgressTwoMovesAwayAndNoneWhereTheColumnsLeadNowhere) {
    ColumnSearch search = AlternateColours();
    search.partial = true;
    // The King's run into the empty column, then the face-down card turns.
    EXPECT_EQ(search.SearchFrom(ThreeRunsOfColumnZero(), 100), MoveSearchResult::ProgressFound);
    const Columns dead = {MakeColumn(0, {kKingOfSpades}), MakeColumn(0, {kKingOfClubs}),
                          MakeColumn(0, {kQueenOfDiamonds}), MakeColumn(0, {kJackOfSpades})};
    EXPECT_EQ(search.SearchFrom(dead, 100), MoveSearchResult::NoProgress);
    EXPECT_EQ(search.SearchFrom(ThreeRunsOfColumnZero(), 1), MoveSearchResult::BoundReached);
}

} // namespace
