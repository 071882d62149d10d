#pragma once
// A control that takes no input: the base of the group box and the multi-line label.

#include "toolkit/Control.h"

class StaticControl : public Control {
public:
    StaticControl(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height);

    int32_t Show() override;
    void Hide() override;
    void HandleInput() override {}
    void Draw() override {}
};
