// The pieces of the random-play end tests that decide what is played and judged: the rows a case's
// deals are cut into, and the verdicts taken from what the judge found earlier on a footing.

#include "tests/games/RandomEnds.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The expected row counts are worked out from DealsToPlay, as CutIntoRows does, so the cases also
// hold in a sanitizer build, where 300 deals become 30 but 7 stay 7.
TEST(CutIntoRows, EveryDealIsPlayedOnceInRowsOfNearlyOneLength) {
    struct Cut {
        int deals;
        int mostInARow;
    };
    // In a build that keeps all the deals, 150 in rows of at most 40 need 4 rows, of 38, 38, 37
    // and 37, and 7 in rows of at most 3 give 3, 2 and 2. A limit above the number of deals, as in
    // 300 and 1000, gives a single row.
    const Cut cuts[] = {{300, 300}, {300, 1000}, {300, 60}, {150, 25}, {150, 40},
                        {75, 40},   {7, 3},      {1, 1},    {10, 1},   {301, 100}};
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(testing::Message() << cut.deals << " deals, at most " << cut.mostInARow);
        const std::vector<DealRun> runs = CutIntoRows(cut.deals, cut.mostInARow);
        const int kept = DealsToPlay(cut.deals);
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(static_cast<int>(runs.size()), (kept + cut.mostInARow - 1) / cut.mostInARow);
        int next = 0;
        int shortest = kept;
        int longest = 0;
        for (const DealRun& run : runs) {
            // Each row must start where the one before ended, so no deal is skipped or played
            // twice; with the check after the loop that the last row ends at `kept`, the rows
            // cover the deals exactly.
            EXPECT_EQ(run.first, next);
            EXPECT_GT(run.count, 0);
            EXPECT_LE(run.count, cut.mostInARow);
            shortest = std::min(shortest, run.count);
            longest = std::max(longest, run.count);
            next = run.first + run.count;
        }
        EXPECT_EQ(next, kept);
        EXPECT_LE(longest - shortest, 1);
    }
}

TEST(RowName, NamesTheCaseAndItsDealsCountedFromOne) {
    EXPECT_EQ(RowName("Will o' the Wisp", {0, 300}), "WillotheWisp_Deals1To300");
    // `first` counts from 0 and the name from 1, so 25 deals from index 25 are deals 26 to 50.
    EXPECT_EQ(RowName("Emperor, the next 150 deals", {25, 25}),
              "Emperorthenext150deals_Deals26To50");
}

// A game of which the judge sees only the footing.
struct Footed {
    int64_t footing = 0;
};

// A judge that answers from a script and notes what it was handed.
struct ScriptedJudge {
    // Keyed by footing. The lookup uses at(), which throws for a footing the test did not list, so
    // an unexpected one fails the test.
    std::map<int64_t, JudgeVerdict> verdicts;
    std::size_t states = 0;
    int calls = 0;
    // The pointers are kept only to be compared, with null for a game without a footing.
    std::vector<StateNames*> handed = {};

    // The judge it returns holds `this`, so the ScriptedJudge must outlive the EndPlay and stay
    // where it is. In return, a change to `states` between two calls shows in the next verdict. No
    // `step` is set, so the result serves JudgePosition but cannot play a deal.
    EndPlay<Footed> Play(bool withFooting) {
        EndPlay<Footed> play;
        play.judge = [this](const Footed& game, std::size_t& named, StateNames* leadToProgress) {
            ++calls;
            handed.push_back(leadToProgress);
            named = states;
            return verdicts.at(game.footing);
        };
        if (withFooting) {
            play.footing = [](const Footed& game) { return game.footing; };
        }
        return play;
    }
};

TEST(JudgePosition, AFootingFoundWithoutAMoveStaysSoWhenTheDealComesBackToIt) {
    ScriptedJudge judge{.verdicts = {{5, JudgeVerdict::NoMoveLeft}, {4, JudgeVerdict::MoveLeft}},
                        .states = 42};
    const EndPlay<Footed> play = judge.Play(true);
    std::map<int64_t, FootingFindings> findings;
    std::size_t states = 0;
    EXPECT_EQ(JudgePosition(Footed{5}, play, findings, states), JudgeVerdict::NoMoveLeft);
    // A different count tells a remembered answer from a fresh one: footing 4 reports 7, while the
    // return to footing 5 must still report 42 without a third call of the judge.
    judge.states = 7;
    EXPECT_EQ(JudgePosition(Footed{4}, play, findings, states), JudgeVerdict::MoveLeft);
    EXPECT_EQ(states, 7u);
    EXPECT_EQ(JudgePosition(Footed{5}, play, findings, states), JudgeVerdict::NoMoveLeft);
    EXPECT_EQ(states, 42u) << "the arrangements named where the footing was found dead";
    EXPECT_EQ(judge.calls, 2);
}

TEST(JudgePosition, EachFootingHandsTheJudgeItsOwnPositionsThatLeadToProgress) {
    ScriptedJudge judge{.verdicts = {{1, JudgeVerdict::MoveLeft}, {2, JudgeVerdict::MoveLeft}}};
    const EndPlay<Footed> play = judge.Play(true);
    std::map<int64_t, FootingFindings> findings;
    std::size_t states = 0;
    for (const int64_t footing : {1, 2, 1}) {
        EXPECT_EQ(JudgePosition(Footed{footing}, play, findings, states), JudgeVerdict::MoveLeft);
    }
    // An assertion that stops the test, because the lines below index three entries of `handed`.
    ASSERT_EQ(judge.calls, 3) << "a position that leads to progress is judged again";
    EXPECT_NE(judge.handed[0], nullptr);
    EXPECT_NE(judge.handed[0], judge.handed[1]);
    // The pointer leads into the footing's entry in `findings`, and a std::map does not move its
    // entries when others are added, so coming back to footing 1 gives the same address.
    EXPECT_EQ(judge.handed[0], judge.handed[2]);
}

TEST(JudgePosition, WithoutAFootingEveryPositionIsJudgedAfresh) {
    ScriptedJudge judge{.verdicts = {{0, JudgeVerdict::NoMoveLeft}}};
    const EndPlay<Footed> play = judge.Play(false);
    std::map<int64_t, FootingFindings> findings;
    std::size_t states = 0;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(JudgePosition(Footed{}, play, findings, states), JudgeVerdict::NoMoveLeft);
    }
    EXPECT_EQ(judge.calls, 2);
    EXPECT_EQ(judge.handed, (std::vector<StateNames*>{nullptr, nullptr}));
}

// A deal that never ends, on one footing, of which every position is without a move: the first
// with `firstStates` arrangements, each later one with `laterStates`.
struct EndlessDeadDeal {
    // Never changes, so after the first verdict JudgePosition answers from the findings.
    int64_t footing = 0;
    int actions = 0;
    bool IsOver() const { return false; }
    bool IsWon() const { return false; }
    void OnScoreTick() {}
};

EndTally PlayEndlessDeadDeal(std::size_t firstStates, std::size_t laterStates) {
    EndPlay<EndlessDeadDeal> play;
    play.judge = [=](const EndlessDeadDeal& deal, std::size_t& named, StateNames*) {
        // `actions` is 0 only at step 0, whose count the footing keeps. `laterStates` is seen only
        // when PlayDealToItsEnd asks the judge directly, after `deadActions` steps.
        named = deal.actions == 0 ? firstStates : laterStates;
        return JudgeVerdict::NoMoveLeft;
    };
    play.step = [](EndlessDeadDeal& deal, std::mt19937&) { ++deal.actions; };
    play.footing = [](const EndlessDeadDeal& deal) { return deal.footing; };
    // Lies between the 50 and 500 arrangements of the cases, so that each count falls clearly on
    // one side.
    play.searchBound = 100;
    // Must leave room for two runs of `deadActions` (10 by default), since the slowest case is
    // decided at step 20.
    play.maxSteps = 100;
    EndlessDeadDeal deal;
    std::mt19937 random(1);
    EndTally tally;
    PlayDealToItsEnd(deal, random, play, tally, "an endless deal");
    return tally;
}

// A dead deal is excused only while the position at hand has more arrangements than the game's
// search keeps, not because the footing's first dead position had.
TEST(PlayDealToItsEnd, ADeadDealLeftOpenIsAFaultUnlessItsPositionOutnumbersTheSearch) {
    struct Case {
        const char* name;
        std::size_t firstStates;
        std::size_t laterStates;
        int openForGood;
        int openPastBound;
    };
    // The first case can be decided from step 0 and is a fault at step 10. The second is judged
    // again at step 10, still has 500 arrangements and is excused. The third has 50 by then, so
    // its ten actions count from step 10 and the fault comes at step 20.
    const Case cases[] = {
        {"small from the start", 50, 50, 1, 0},
        {"past the bound throughout", 500, 500, 0, 1},
        {"small after a first position past the bound", 500, 50, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EndTally tally = PlayEndlessDeadDeal(c.firstStates, c.laterStates);
        EXPECT_EQ(tally.openForGood, c.openForGood);
        EXPECT_EQ(tally.openPastBound, c.openPastBound);
        EXPECT_EQ(tally.falseEnds, 0);
    }
}

} // namespace
