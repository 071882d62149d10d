/*
 * Keeps one member checked after a command and finds its position by walking the group.
 */
#include "toolkit/RadioGroup.h"

RadioGroup::RadioGroup(Widget* parent, int32_t x, int32_t y) : ControlGroup(parent, x, y, 0, 0) {}

void RadioGroup::OnChildCommand(Widget* child) {
    for (Widget* member : controls_->Members()) {
        if (member == child) {
            // Set outright, because RadioButton::HandleInput has already toggled its own mark: a
            // click on the checked button would otherwise clear it.
            member->SetChecked(1);
            member->Draw();
        } else if (member->IsChecked()) {
            member->SetChecked(0);
            member->Draw();
        }
    }
}

int32_t RadioGroup::CheckedIndex() const {
    int32_t index = 0;
    for (Widget* member : controls_->Members()) {
        if (member->IsChecked()) {
            return index;
        }
        ++index;
    }
    return -1;
}
