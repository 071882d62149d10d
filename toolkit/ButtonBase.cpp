/*
 * Gives buttons their shared input handling: the press machine judges the mouse, and the results
 * go into the button's state and the global CurrentEvent and CommandId.
 */
#include "toolkit/ButtonBase.h"

#include "toolkit/InputSteps.h"
#include "toolkit/PressStateMachine.h"

ButtonBase::ButtonBase(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                       const char* text)
    : Control(parent, x, y, width, height) {
    if (text != nullptr) {
        text_ = text;
    }
}

PressOutcome ButtonBase::StepPress() {
    const PressOutcome out =
        PressStateMachine::Step(MouseEvent, PointerOver(), focus_, highlighted_);
    if (out.redraw) {
        focus_ = out.focus;
        highlighted_ = out.highlighted;
    }
    if (out.event != 0) {
        CurrentEvent = out.event;
        CommandId = id_;
    }
    return out;
}

void ButtonBase::HandleInput() {
    if (!TakesInput()) {
        return;
    }
    if (StepPress().redraw) {
        Repaint();
    }
    NoteDoubleClick();
    // Tested after the mouse step, so focus gained in this same call already counts, and Enter
    // replaces any event that step raised.
    if (focus_ != FocusNone && KeyChar == 13) {
        CurrentEvent = 1;
        CommandId = id_;
    }
}
