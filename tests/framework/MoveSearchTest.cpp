#include "framework/MoveSearch.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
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

} // namespace
