#include "framework/MoveSearch.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A small move graph: each position is a number; its rearranging moves lead to the listed
// positions, and the positions in `progress` have a move that makes progress.
struct MoveGraph {
    std::map<int, std::vector<int>> moves;
    std::set<int> progress;
    int expansions = 0;

    MoveSearchResult Search(int start, std::size_t bound = kMoveSearchPositions) {
        return SearchForProgress(
            start, [](int position) { return std::to_string(position); },
            [this](int position, auto push) {
                ++expansions;
                if (progress.count(position) > 0) {
                    return true;
                }
                for (int next : moves[position]) {
                    push(next);
                }
                return false;
            },
            bound);
    }
};

TEST(MoveSearch, FindsProgressAtTheEndOfALongChainOfRearrangingMoves) {
    MoveGraph graph;
    for (int i = 0; i < 8; ++i) {
        graph.moves[i] = {i + 1};
    }
    graph.progress = {8};
    EXPECT_EQ(graph.Search(0), MoveSearchResult::ProgressFound);
}

TEST(MoveSearch, EndsWithNoProgressWhenEveryReachablePositionLoopsBack) {
    MoveGraph graph;
    graph.moves = {{0, {1, 2}}, {1, {0, 2}}, {2, {0, 1}}};
    graph.progress = {7}; // unreachable
    const MoveSearchResult result = graph.Search(0);
    EXPECT_EQ(result, MoveSearchResult::NoProgress);
    EXPECT_FALSE(SearchLeavesDealOpen(result));
    EXPECT_EQ(graph.expansions, 3);
}

TEST(MoveSearch, VisitsAPositionReachedByManyPathsOnlyOnce) {
    // A 10 x 10 lattice: every position is reached by many orders of the same moves.
    MoveGraph graph;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            std::vector<int>& next = graph.moves[row * 10 + column];
            if (row < 9) {
                next.push_back((row + 1) * 10 + column);
            }
            if (column < 9) {
                next.push_back(row * 10 + column + 1);
            }
        }
    }
    EXPECT_EQ(graph.Search(0), MoveSearchResult::NoProgress);
    EXPECT_EQ(graph.expansions, 100);
}

TEST(MoveSearch, LeavesTheDealOpenWhenTheBoundIsReached) {
    MoveGraph graph;
    for (int i = 0; i < 1000; ++i) {
        graph.moves[i] = {i + 1};
    }
    graph.progress = {1000};
    const MoveSearchResult result = graph.Search(0, 100);
    EXPECT_EQ(result, MoveSearchResult::BoundReached);
    EXPECT_TRUE(SearchLeavesDealOpen(result));
    EXPECT_LE(graph.expansions, 100);
}

// A search that keeps a position's pile sum from move to move must name each position exactly as
// FoldedKey names it afresh, whatever the order of its piles.
TEST(MoveSearch, APileSumKeptThroughAMoveNamesThePositionAsFoldedKeyDoes) {
    const std::array<std::string_view, 4> before = {"ab", "c", "", "de"};
    PileSum sum(before.size());
    for (std::string_view pile : before) {
        sum.Add(PileHash(pile));
    }
    EXPECT_EQ(sum.Key("r"), FoldedKey(before, before.size(), "r"));

    // The "b" moved from the first pile onto the empty one.
    const std::array<std::string_view, 4> after = {"a", "c", "b", "de"};
    sum.Remove(PileHash(before[0]));
    sum.Add(PileHash(after[0]));
    sum.Remove(PileHash(before[2]));
    sum.Add(PileHash(after[2]));
    const std::array<std::string_view, 4> reordered = {"de", "b", "a", "c"};
    EXPECT_EQ(sum.Key("r"), FoldedKey(after, after.size(), "r"));
    EXPECT_EQ(sum.Key("r"), FoldedKey(reordered, reordered.size(), "r"));
    EXPECT_NE(sum.Key("r"), FoldedKey(before, before.size(), "r"));
    EXPECT_NE(sum.Key("r"), FoldedKey(after, after.size(), "s"));
}

} // namespace
