#pragma once
// A 12-pixel round mark with a label, living in a radio group that keeps one member checked.

#include "toolkit/CheckBox.h"

class RadioButton : public CheckBox {
public:
    RadioButton(Widget* parent, int32_t x, int32_t y, const char* text, int32_t saveBackground,
                int32_t maxWidth);

    void HandleInput() override;
    void Draw() override;

private:
    int32_t pending_ = 0; // takes the check mark as soon as it has focus
};
