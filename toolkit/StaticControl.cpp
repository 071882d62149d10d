/*
 * Starts disabled and inactive; Show and Hide change only shown_, so showing it never activates
 * it.
 */
#include "toolkit/StaticControl.h"

StaticControl::StaticControl(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height)
    : Control(parent, x, y, width, height) {
    disabled_ = 1;
    active_ = 0;
}

int32_t StaticControl::Show() {
    shown_ = 1;
    return 1;
}

void StaticControl::Hide() {
    shown_ = 0;
}
