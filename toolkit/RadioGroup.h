#pragma once
// A control group of radio buttons: a click or mnemonic on a member checks it and unchecks the
// others; Up and Down move the check mark.

#include "toolkit/ControlGroup.h"

class RadioGroup : public ControlGroup {
public:
    RadioGroup(Widget* parent, int32_t x, int32_t y);

    void OnChildCommand(Widget* child) override;
    // The checked member's position in the group, -1 when none is checked.
    int32_t CheckedIndex() const;
};
