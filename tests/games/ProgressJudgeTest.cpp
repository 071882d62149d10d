// The tests' judge of progress on a small graph of states: the same verdicts whether or not it is
// handed the states earlier searches found to lead to progress, and fewer states named with them.

#include "tests/support/ProgressJudge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// States 0 to 9. 3 has a move that makes progress; 0, 1, 6, 7 and 8 reach it; 2 leads only into
// the loop of 4 and 5, which has none; 9 moves only to itself.
const std::vector<std::vector<int>> kMoves = {{1, 2}, {0, 3}, {4},    {},  {5},
                                              {4},    {7},    {8, 0}, {6}, {9}};
constexpr int kMakesProgress = 3;

JudgeVerdict Judge(int start, StateNames* leadToProgress, std::size_t* named = nullptr) {
    return JudgeProgress(
        start, [](int state) { return std::to_string(state); },
        [](int state, auto step) {
            if (state == kMakesProgress) {
                step(state, true);
            }
            for (const int next : kMoves[state]) {
                step(next, false);
            }
        },
        1000, named, leadToProgress);
}

TEST(ProgressJudge, StatesFoundToLeadToProgressChangeNoVerdict) {
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                                  {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
                                                  {3, 1, 0, 7, 2, 6, 5, 8, 4, 9}};
    for (const auto& order : orders) {
        StateNames leadToProgress;
        for (const int start : order) {
            SCOPED_TRACE(testing::Message() << "from state " << start);
            EXPECT_EQ(Judge(start, &leadToProgress), Judge(start, nullptr));
        }
        EXPECT_EQ(leadToProgress, (StateNames{"0", "1", "3", "6", "7", "8"}))
            << "exactly the starts that lead to progress are kept";
    }
}

TEST(ProgressJudge, ASearchEndsAtAStateFoundToLeadToProgress) {
    std::size_t alone = 0;
    ASSERT_EQ(Judge(6, nullptr, &alone), JudgeVerdict::MoveLeft);
    StateNames leadToProgress{"7"};
    std::size_t helped = 0;
    EXPECT_EQ(Judge(6, &leadToProgress, &helped), JudgeVerdict::MoveLeft);
    EXPECT_EQ(helped, 1u);
    EXPECT_GT(alone, helped);
    EXPECT_TRUE(leadToProgress.contains("6"));
}

} // namespace
