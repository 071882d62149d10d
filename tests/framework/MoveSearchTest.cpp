#include "framework/MoveSearch.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A small move graph: each position is a number; its rearranging moves lead to the listed
// positions, and the positions in `progress` have a move that makes progress.
struct MoveGraph {
    std::map<int, std::vector<int>> moves;
    std::set<int> progress;
    int expansions = 0;

    // The moves from `position` as a search expands them: push(next, its name) for each.
    bool Expand(int position, const std::function<void(int, std::string)>& push) {
        ++expansions;
        if (progress.count(position) > 0) {
            return true;
        }
        for (int next : moves[position]) {
            push(next, std::to_string(next));
        }
        return false;
    }

    MoveSearchResult Search(int start, std::size_t bound = kMoveSearchPositions) {
        return SearchForProgress(
            start, [](int position) { return std::to_string(position); },
            [this](int position, auto push) {
                return Expand(position, [&push](int next, const std::string&) { push(next); });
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

// The resumable search over a MoveGraph, its positions named by their number.
struct KeptSearch {
    MoveGraph& graph;
    ResumableMoveSearch<int, std::string> search;

    MoveSearchResult Check(int position, std::size_t budget, std::uint64_t context = 0) {
        search.Resume(position, std::to_string(position), context);
        return search.Walk([this](int at, auto& push) { return graph.Expand(at, push); }, budget);
    }
};

// A ring of `size` positions, each leading to the next; none makes progress.
MoveGraph Ring(int size) {
    MoveGraph graph;
    for (int i = 0; i < size; ++i) {
        graph.moves[i] = {(i + 1) % size};
    }
    return graph;
}

TEST(ResumableMoveSearch, WalksOnOverLaterChecksOfPositionsItReachedUntilItDecides) {
    MoveGraph graph = Ring(100);
    KeptSearch kept{graph, ResumableMoveSearch<int, std::string>(1000)};
    // Twenty units a check, a position walked and a move tried one each, a move to a new
    // position two: about seven positions of the ring. The player's rearranging moves among 0, 1
    // and 2 lead to positions the search has seen, so the walk goes on where it stood.
    EXPECT_EQ(kept.Check(0, 20), MoveSearchResult::BoundReached);
    EXPECT_TRUE(kept.search.Unfinished());
    int checks = 1;
    MoveSearchResult result = MoveSearchResult::BoundReached;
    for (; result == MoveSearchResult::BoundReached && checks < 50; ++checks) {
        result = kept.Check(checks % 3, 20);
    }
    EXPECT_EQ(result, MoveSearchResult::NoProgress);
    // No check walked more than its share (each walks the player's position again first).
    EXPECT_GE(checks, 15);
    EXPECT_LE(checks, 18);
    EXPECT_FALSE(kept.search.Unfinished());
    // Decided once, it answers for every position it saw at no cost.
    const int expansions = graph.expansions;
    EXPECT_EQ(kept.Check(57, 10), MoveSearchResult::NoProgress);
    EXPECT_EQ(graph.expansions, expansions);
}

TEST(ResumableMoveSearch, StartsAfreshAtAPositionItHasNotSeenOrUnderAnotherContext) {
    MoveGraph graph = Ring(100);
    graph.moves[200] = {201};
    graph.progress = {201};
    KeptSearch kept{graph, ResumableMoveSearch<int, std::string>(1000)};
    EXPECT_EQ(kept.Check(0, 10), MoveSearchResult::BoundReached);
    EXPECT_EQ(kept.Check(200, 10), MoveSearchResult::ProgressFound);
    // Back on the ring, the finding at 200 holds no longer.
    EXPECT_EQ(kept.Check(0, 400), MoveSearchResult::NoProgress);
    // Under another context the decided walk holds no longer: a new one starts.
    EXPECT_EQ(kept.Check(5, 10, 1), MoveSearchResult::BoundReached);
}

TEST(ResumableMoveSearch, ProgressFoundFromAnEarlierStartIsLookedForAgainFromTheLatestPosition) {
    // 0 leads to 50, whose move to 51 makes progress, and to a line 1 -> 2 -> ... -> 30 that
    // ends without any: 51 is out of the reach of 1.
    MoveGraph graph;
    graph.moves[0] = {50, 1};
    graph.moves[50] = {51};
    graph.progress = {51};
    for (int i = 1; i < 30; ++i) {
        graph.moves[i] = {i + 1};
    }
    KeptSearch kept{graph, ResumableMoveSearch<int, std::string>(1000)};
    // The walk from 0 goes down the line first (the last move pushed is walked first).
    EXPECT_EQ(kept.Check(0, 5), MoveSearchResult::BoundReached);
    // The player moved to 1; the walk finds 0's progress at 51, which 1 cannot reach.
    EXPECT_EQ(kept.Check(1, 1000), MoveSearchResult::NoProgress);
}

// 0 leads to 1, on a ring of ten positions without progress, and to a line of `line` positions
// without progress; a walk from 0 goes down the line first (the last move pushed is walked first).
MoveGraph RingBesideALine(int line) {
    MoveGraph graph;
    graph.moves[0] = {1, 100};
    for (int i = 1; i < 10; ++i) {
        graph.moves[i] = {i + 1};
    }
    graph.moves[10] = {1};
    for (int i = 100; i < 100 + line; ++i) {
        graph.moves[i] = {i + 1};
    }
    return graph;
}

TEST(ResumableMoveSearch, AWalkThatGaveUpHoldsForItsStartAloneAndALaterPositionStartsAfresh) {
    MoveGraph graph = RingBesideALine(1000);
    KeptSearch kept{graph, ResumableMoveSearch<int, std::string>(20)};
    EXPECT_EQ(kept.Check(0, 1000), MoveSearchResult::BoundReached);
    EXPECT_FALSE(kept.search.Unfinished());
    const int expansions = graph.expansions;
    EXPECT_EQ(kept.Check(0, 1000), MoveSearchResult::BoundReached);
    EXPECT_EQ(graph.expansions, expansions) << "the start stays given up without walking";
    // 1 is among the positions the walk named, yet its own ring is small and dead.
    EXPECT_EQ(kept.Check(1, 1000), MoveSearchResult::NoProgress);
}

using KeptBounds = KeptMoveSearch<int, std::string>::Bounds;
constexpr int kTicksAfterAChange = KeptMoveSearch<int, std::string>::kTicksAfterAChange;

// A check tries 40 moves, one on a tick 400.
constexpr KeptBounds kKeptBounds{
    .keptPositions = 100000, .latestPositions = 1000, .checkMoves = 40, .tickMoves = 400};

// KeptMoveSearch over a MoveGraph.
struct KeptChecks {
    MoveGraph& graph;
    KeptMoveSearch<int, std::string> search{kKeptBounds};

    MoveSearchResult Check(int position, bool tick = false) {
        return search.Check(
            position, std::to_string(position), 0,
            [this](int at, auto& push) { return graph.Expand(at, push); }, tick);
    }
    // The score timer's ticks on `position` until the search rests, `most` at most: the result
    // and the ticks it took.
    std::pair<MoveSearchResult, int> TickUntilAtRest(int position, int most) {
        MoveSearchResult result = Check(position);
        int ticks = 0;
        for (; search.Unfinished() && ticks < most; ++ticks) {
            result = Check(position, true);
        }
        return {result, ticks};
    }
};

TEST(KeptMoveSearch, DecidesAtOnceForAPositionWithFewArrangementsReachedFromOneWithMany) {
    // 0 leads to 1, which leads nowhere, and to a long line 2 -> 3 -> ... without progress.
    MoveGraph graph;
    graph.moves[0] = {1, 2};
    for (int i = 2; i < 5000; ++i) {
        graph.moves[i] = {i + 1};
    }
    KeptChecks checks{graph};
    EXPECT_EQ(checks.Check(0), MoveSearchResult::BoundReached);
    EXPECT_TRUE(checks.search.Unfinished());
    EXPECT_EQ(checks.Check(1), MoveSearchResult::NoProgress);
    EXPECT_FALSE(checks.search.Unfinished());
}

TEST(KeptMoveSearch, APositionCheckedAgainWalksOnOnlyOnTicksUntilDecided) {
    MoveGraph graph = Ring(1000);
    KeptChecks checks{graph};
    EXPECT_EQ(checks.Check(0), MoveSearchResult::BoundReached);
    const int expansions = graph.expansions;
    EXPECT_EQ(checks.Check(0), MoveSearchResult::BoundReached);
    EXPECT_EQ(graph.expansions, expansions)
        << "an unchanged position costs a player's move nothing";
    int ticks = 0;
    MoveSearchResult result = MoveSearchResult::BoundReached;
    while (result == MoveSearchResult::BoundReached && ticks < 100) {
        result = checks.Check(0, true);
        ++ticks;
    }
    EXPECT_EQ(result, MoveSearchResult::NoProgress);
    EXPECT_GE(ticks, 3);
    EXPECT_FALSE(checks.search.Unfinished());
    const int decided = graph.expansions;
    EXPECT_EQ(checks.Check(0, true), MoveSearchResult::NoProgress);
    EXPECT_EQ(graph.expansions, decided) << "a decided search walks no more on ticks";
}

// The case of a kept walk that gives up at its bound while a position among those it named has a
// small dead set of its own, larger than the walk from the latest position alone takes on: the
// player's move into that set comes once the walk has given up, or while it still walks.
struct GiveUpCase {
    const char* name;
    bool moveOnceGivenUp;
};

void PrintTo(const GiveUpCase& c, std::ostream* out) {
    *out << c.name;
}

class KeptMoveSearchGivingUp : public testing::TestWithParam<GiveUpCase> {};

TEST_P(KeptMoveSearchGivingUp, DecidesTheSmallDeadSetOfTheLatestPositionWithinAFewTicks) {
    MoveGraph graph = RingBesideALine(1000);
    KeptChecks checks{
        graph,
        KeptMoveSearch<int, std::string>(
            {.keptPositions = 200, .latestPositions = 5, .checkMoves = 40, .tickMoves = 400})};
    if (GetParam().moveOnceGivenUp) {
        EXPECT_EQ(checks.TickUntilAtRest(0, 100).first, MoveSearchResult::BoundReached);
    } else {
        EXPECT_EQ(checks.Check(0), MoveSearchResult::BoundReached);
        EXPECT_TRUE(checks.search.Unfinished());
    }
    const auto [result, ticks] = checks.TickUntilAtRest(1, 100);
    EXPECT_EQ(result, MoveSearchResult::NoProgress);
    EXPECT_LE(ticks, 3);
}

INSTANTIATE_TEST_SUITE_P(EachMoment, KeptMoveSearchGivingUp,
                         testing::Values(GiveUpCase{"MoveOnceTheWalkGaveUp", true},
                                         GiveUpCase{"MoveWhileTheWalkGoesOn", false}),
                         [](const testing::TestParamInfo<GiveUpCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(KeptMoveSearch, ProgressAMoveAwayDropsTheKeptWalkThatWandersFromThatStart) {
    // 0 leads to 1, on a dead ring of ten, to 50, which makes progress, and to a long line
    // without progress that the kept walk goes down first.
    MoveGraph graph = RingBesideALine(20000);
    graph.moves[0] = {1, 50, 100};
    graph.progress = {50};
    KeptChecks checks{
        graph,
        KeptMoveSearch<int, std::string>(
            {.keptPositions = 100000, .latestPositions = 8, .checkMoves = 160, .tickMoves = 400})};
    // The walk from the latest position finds the progress two moves in, breadth first.
    EXPECT_EQ(checks.Check(0), MoveSearchResult::ProgressFound);
    // The player moves onto the ring: its walk starts there rather than finishing the line.
    const auto [result, ticks] = checks.TickUntilAtRest(1, 100);
    EXPECT_EQ(result, MoveSearchResult::NoProgress);
    EXPECT_LE(ticks, 3);
}

TEST(KeptMoveSearch, AKeptWalkThatHasNotDecidedTurnsBreadthFirstToProgressNearItsStart) {
    // 0 leads to six positions, too many for the walk from the latest position alone to look
    // past, and to a line far longer than a deep walk's first turn; two moves past the first of
    // the six lies progress.
    MoveGraph graph;
    graph.moves[0] = {1, 2, 3, 4, 5, 6, 100};
    graph.moves[1] = {11};
    graph.moves[11] = {12};
    graph.progress = {12};
    constexpr int kLine = 4 * KeptMoveSearch<int, std::string>::kDepthFirstPositions;
    for (int i = 100; i < 100 + kLine; ++i) {
        graph.moves[i] = {i + 1};
    }
    KeptChecks checks{graph, KeptMoveSearch<int, std::string>({.keptPositions = 1000000,
                                                               .latestPositions = 5,
                                                               .checkMoves = 400,
                                                               .tickMoves = 6000})};
    const auto [result, ticks] = checks.TickUntilAtRest(0, kTicksAfterAChange);
    EXPECT_EQ(result, MoveSearchResult::ProgressFound);
    // Three units a position of the line, the move to it counting twice: the deep walk would
    // need more than a hundred ticks to reach the line's end; it turns within fifty.
    EXPECT_LE(ticks, 50);
}

TEST(KeptMoveSearch, RestsAfterItsTicksForAChangeAndWalksOnAtTheNextChange) {
    // A ring far longer than the ticks walk: the deal stays open, the program comes to rest.
    MoveGraph graph = Ring(100000);
    KeptChecks checks{graph};
    const auto [result, ticks] = checks.TickUntilAtRest(0, 10 * kTicksAfterAChange);
    EXPECT_EQ(result, MoveSearchResult::BoundReached);
    EXPECT_EQ(ticks, kTicksAfterAChange);
    const int expansions = graph.expansions;
    EXPECT_EQ(checks.Check(0, true), MoveSearchResult::BoundReached);
    EXPECT_EQ(graph.expansions, expansions) << "a search at rest walks no more on ticks";
    // The player's next move: the walk goes on.
    EXPECT_EQ(checks.Check(1), MoveSearchResult::BoundReached);
    EXPECT_TRUE(checks.search.Unfinished());
    EXPECT_GT(graph.expansions, expansions);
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
