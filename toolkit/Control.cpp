/*
 * Gives controls their placement, list membership and the gate before input. x_ and y_ are
 * absolute, so offsets passed to the constructor or MoveTo are added to the parent's corner. A
 * control's input step starts with TakesInput, and a change ends in Repaint, which leaves the flag
 * that Refresh acts on.
 */
#include "toolkit/Control.h"

#include "toolkit/InputSteps.h"
#include "toolkit/Toolkit.h"

Control::Control(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height)
    : Widget(parent, x, y, width, height) {
    if (parent != nullptr) {
        x_ += parent->GetX();
        y_ += parent->GetY();
        // The derived part is not built yet, so AddControl may store this pointer but cannot reach
        // a derived override through it.
        parent->AddControl(this);
    }
}

Control::~Control() {
    if (ToolkitReady && parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
}

int32_t Control::Show() {
    shown_ = 1;
    active_ = 1;
    return 1;
}

void Control::Hide() {
    shown_ = 0;
    active_ = 0;
}

void Control::MoveBy(int32_t dx, int32_t dy) {
    x_ += dx;
    y_ += dy;
}

void Control::MoveTo(int32_t nx, int32_t ny) {
    if (parent_ == RootWidget) {
        x_ = nx;
        y_ = ny;
    } else {
        x_ = parent_->GetX() + nx;
        y_ = parent_->GetY() + ny;
    }
}

void Control::Centre() {
    CentreHorizontally();
    CentreVertically();
}

void Control::CentreHorizontally() {
    // Under RootWidget a 300-wide control lands at (799 - 300) / 2 = 249, the half dropped.
    x_ = parent_ == RootWidget ? (799 - width_) / 2
                               : parent_->GetX() + (parent_->GetWidth() - width_) / 2;
}

void Control::CentreVertically() {
    y_ = parent_ == RootWidget ? (599 - height_) / 2
                               : parent_->GetY() + (parent_->GetHeight() - height_) / 2;
}

void Control::Refresh() {
    if (dirty_) {
        Draw();
        dirty_ = 0;
    }
}

bool Control::TakesInput() {
    if (disabled_) {
        return false;
    }
    // active_ follows PopupMode: a non-zero mode turns it off here, and the first step after the
    // mode returns to 0 turns it on again.
    if (active_ && PopupMode != 0) {
        active_ = 0;
    } else if (!active_ && PopupMode == 0) {
        active_ = 1;
    }
    return active_ != 0;
}

void Control::Repaint() {
    Draw();
    dirty_ = 1;
}

void Control::NoteDoubleClick() {
    if (DoubleClick && PointerOver()) {
        DoubleClickId = id_;
    }
}
