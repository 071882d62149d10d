// The press state machine every clickable control shares, row by row, and the sequences a player
// makes with it.

#include <gtest/gtest.h>

#include "toolkit/PressStateMachine.h"

namespace {

// Fields are filled by position in the table below: the arguments of one step come first, then the
// outcome expected of it, so a field added or moved here shifts the values of each row.
struct Row {
    const char* name;
    int32_t mouseEvent;
    bool over;
    int32_t focus, highlighted;
    bool matched;
    int32_t newFocus, newHighlighted, event;
};

class PressRows : public testing::TestWithParam<Row> {};

TEST_P(PressRows, GivesTheTransitionOfItsRow) {
    const Row& r = GetParam();
    const PressOutcome out = PressStateMachine::Step(r.mouseEvent, r.over, r.focus, r.highlighted);
    EXPECT_EQ(out.matched, r.matched);
    EXPECT_EQ(out.focus, r.newFocus);
    EXPECT_EQ(out.highlighted, r.newHighlighted);
    EXPECT_EQ(out.event, r.event);
}

// A row with matched false hands back the focus and highlight it was given, with event 0. Matched
// can't be read off a change of state, though: RightPressKeepsState matches, raises event 3 and
// leaves 1, 0 as it was. The two ReleaseOver rows differ only in highlighted, so the click depends
// on focus 2 and the pointer being over, not on the pressed look.
INSTANTIATE_TEST_SUITE_P(
    Table, PressRows,
    testing::Values(Row{"PressOverIdle", 2, true, 0, 0, true, 2, 1, 4},
                    Row{"PressOverAlreadyPressedLook", 2, true, 2, 1, false, 2, 1, 0},
                    Row{"PressAwayTakesFocus", 2, false, 1, 0, true, 0, 0, 0},
                    Row{"PressAwayUnfocusedNothing", 2, false, 0, 0, false, 0, 0, 0},
                    Row{"DragBackIn", 3, true, 2, 0, true, 2, 1, 0},
                    Row{"DragOut", 3, false, 2, 1, true, 2, 0, 0},
                    Row{"HeldOverNotPressedNothing", 3, true, 1, 0, false, 1, 0, 0},
                    Row{"ReleaseOverIsTheClick", 4, true, 2, 1, true, 1, 0, 1},
                    Row{"ReleaseOverAfterDragOutStillClicks", 4, true, 2, 0, true, 1, 0, 1},
                    Row{"ReleaseAwayNoCommand", 4, false, 2, 0, true, 1, 0, 0},
                    Row{"ReleaseWithoutPressNothing", 4, true, 1, 0, false, 1, 0, 0},
                    Row{"RightPressKeepsState", 5, true, 1, 0, true, 1, 0, 3},
                    Row{"RightPressAwayNothing", 5, false, 0, 0, false, 0, 0, 0},
                    Row{"MoveNothing", 1, true, 0, 0, false, 0, 0, 0}),
    [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

// Press inside, drag out, back in, release: exactly one command, at the release.
TEST(PressSequence, DragOutAndBackInClicksOnce) {
    struct Step {
        int32_t mouseEvent;
        bool over;
    };
    // Focus and highlight go 2,1 at the press, 2,0 at the drag out, 2,1 at the drag back in and
    // 1,0 at the release. The repeated drag out must change nothing.
    const Step steps[] = {{2, true}, {3, false}, {3, false}, {3, true}, {4, true}};
    int32_t focus = 0, highlighted = 0, commands = 0, lastEvent = 0;
    for (const Step& s : steps) {
        const PressOutcome out = PressStateMachine::Step(s.mouseEvent, s.over, focus, highlighted);
        // The outcome has to be carried into the next step, since Step is handed its whole state
        // by the caller.
        focus = out.focus;
        highlighted = out.highlighted;
        // Only event 1 counts as a command; the press raises 4, which must not be counted.
        commands += out.event == 1 ? 1 : 0;
        lastEvent = out.event;
    }
    EXPECT_EQ(commands, 1);
    EXPECT_EQ(lastEvent, 1);
    EXPECT_EQ(focus, 1);
    EXPECT_EQ(highlighted, 0);
}
} // namespace
