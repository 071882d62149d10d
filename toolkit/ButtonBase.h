#pragma once
// A control with a text label and the common push-button input: press, drag out and back in,
// release, right press and Enter (the press state machine).

#include "toolkit/Control.h"
#include "toolkit/PressStateMachine.h"

class ButtonBase : public Control {
public:
    ButtonBase(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height,
               const char* text);

    void HandleInput() override;

protected:
    // The mouse part of the press machine: takes the new focus state and look and raises the
    // event, but leaves drawing to the caller, which may change more before it draws.
    PressOutcome StepPress();

    int32_t textHeight_ = 16;
};
