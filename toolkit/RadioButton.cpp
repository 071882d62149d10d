#include "toolkit/RadioButton.h"

#include "toolkit/InputSteps.h"

RadioButton::RadioButton(Widget* parent, int32_t x, int32_t y, const char* text,
                         int32_t saveBackground, int32_t maxWidth)
    : CheckBox(parent, x, y, text, saveBackground, maxWidth) {}

void RadioButton::HandleInput() {
    if (!TakesInput()) {
        return;
    }
    const bool mouseKind = MouseEvent >= 2 && MouseEvent <= 5;
    const int32_t focusBefore = focus_;
    const PressOutcome out = StepPress();
    if (out.event == 1) {
        checked_ = !checked_; // the group checks it for certain
    } else if (MouseEvent == 4 && focusBefore == FocusPressed) {
        pending_ = 0; // released elsewhere
    }
    if (out.redraw) {
        Repaint();
    }
    const bool groupFocused = parent_ != nullptr && parent_->GetFocus() != FocusNone;
    if (!mouseKind && KeyKind == 1 && (CurrentEvent == 9 || CurrentEvent == 8)) {
        // Up or Down: the group moves its focus on, and the button it lands on takes the check
        // at the next step.
        if (focus_ != FocusNone || (checked_ && groupFocused)) {
            checked_ = 0;
        }
        pending_ = 1;
        focus_ = FocusNone;
        highlighted_ = 0;
        Repaint();
    } else if (MnemonicKeyed()) {
        KeyKind = 1; // so the group treats it as a key press
        ToggleByMnemonic();
    }
    if (CurrentEvent == 6 || CurrentEvent == 7) {
        focus_ = FocusNone;
    }
    if (focus_ == FocusFocused && pending_) {
        pending_ = 0;
        checked_ = 1;
        Repaint();
    }
}

void RadioButton::Draw() {
    DrawOptionControl(y_ + 5, y_ + 11, true);
}
