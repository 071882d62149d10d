/*
 * Finds what a mouse event does to a control by looking it up in a fixed table. Step keeps no
 * state: the caller passes in the current focus and pressed look, then stores and paints the
 * outcome itself. Rows are tried in order, Satisfies judges the state each one requires, and with
 * no fit the old values come back with matched false.
 */
#include "toolkit/PressStateMachine.h"

#include <array>

namespace {

enum class Need {
    Any,
    NotHighlighted,
    Focused,
    Pressed,
    PressedNotHighlighted,
    PressedHighlighted
};

// Leaves focus and highlighted as they were. Step tests only the focus column for it, so a row
// must use it in both columns or in neither.
constexpr int32_t Keep = -1;

struct Row {
    int32_t mouseEvent;
    bool over;
    Need need;
    int32_t focus;
    int32_t highlighted;
    int32_t event;
};

// The table of the header comment, row by row.
constexpr std::array<Row, 7> Rows{{
    {2, true, Need::NotHighlighted, 2, 1, 4},
    {2, false, Need::Focused, 0, 0, 0},
    {3, true, Need::PressedNotHighlighted, 2, 1, 0},
    {3, false, Need::PressedHighlighted, 2, 0, 0},
    {4, true, Need::Pressed, 1, 0, 1},
    {4, false, Need::Pressed, 1, 0, 0},
    {5, true, Need::Any, Keep, Keep, 3},
}};

bool Satisfies(Need need, int32_t focus, int32_t highlighted) {
    switch (need) {
    case Need::Any:
        return true;
    case Need::NotHighlighted:
        return highlighted == 0;
    case Need::Focused:
        return focus != 0;
    case Need::Pressed:
        return focus == 2;
    case Need::PressedNotHighlighted:
        return focus == 2 && highlighted == 0;
    case Need::PressedHighlighted:
        return focus == 2 && highlighted != 0;
    }
    return false;
}

} // namespace

PressOutcome PressStateMachine::Step(int32_t mouseEvent, bool over, int32_t focus,
                                     int32_t highlighted) {
    PressOutcome out;
    out.focus = focus;
    out.highlighted = highlighted;
    for (const Row& row : Rows) {
        if (row.mouseEvent != mouseEvent || row.over != over ||
            !Satisfies(row.need, focus, highlighted)) {
            continue;
        }
        out.matched = true;
        out.event = row.event;
        if (row.focus != Keep) {
            out.focus = row.focus;
            out.highlighted = row.highlighted;
            out.redraw = true;
        }
        // Each pair of event and pointer position has a single row, so no later row could match.
        break;
    }
    return out;
}
