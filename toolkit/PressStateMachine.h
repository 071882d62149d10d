#pragma once
// The one press state machine of every clickable control (push buttons, check boxes, radio
// buttons): what a mouse event does to a control's focus state and pressed look, and which event
// it raises. Controls differ only in how they paint and what a command does.
//
//   mouse event    pointer  requires            -> focus  highlighted  raises
//   2 left press   over     not highlighted        2      1            4 pressed
//   2 left press   away     focus != 0             0      0            -
//   3 left held    over     focus 2, not hl.       2      1            -      (dragged back in)
//   3 left held    away     focus 2, highlighted   2      0            -      (dragged out)
//   4 release      over     focus 2                1      0            1 command
//   4 release      away     focus 2                1      0            -
//   5 right press  over     -                      kept   kept         3 right press
//
// Every other combination changes nothing. A click is therefore a press over the control followed
// by a release over it, however far the pointer wandered in between.

#include <cstdint>

struct PressOutcome {
    bool matched = false;    // a row applied
    bool redraw = false;     // the look changed: draw and mark dirty
    int32_t focus = 0;       // the new focus state
    int32_t highlighted = 0; // the new pressed look
    int32_t event = 0;       // CurrentEvent to raise, 0 for none
};

class PressStateMachine {
public:
    static PressOutcome Step(int32_t mouseEvent, bool over, int32_t focus, int32_t highlighted);
};
