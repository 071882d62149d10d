/*
 * Manages a window's controls and child windows: showing, moving, refreshing, passing input on and
 * keeping one control selected. Input goes to the controls first; the event they leave in
 * CurrentEvent may then move the selection, and after that the child windows get their turn.
 * Geometry and focus changes set dirty_, which the next Refresh turns into a full draw.
 */
#include "toolkit/Container.h"

#include "toolkit/InputSteps.h"
#include "toolkit/Paint.h"
#include "toolkit/Toolkit.h"

Container::Container(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                     const char* title, int32_t flags)
    : Widget(parent, x, y, width, height), initialX_(x), initialY_(y), initialWidth_(width),
      initialHeight_(height), clientLeft_(x), clientRight_(x + width - 1), clientTop_(y),
      clientBottom_(y + height - 1) {
    controls_ = std::make_unique<WidgetList>();
    childWindows_ = std::make_unique<WidgetList>();
    if (title != nullptr) {
        text_ = title;
    }
    flags_ = flags;
    // A window directly under RootWidget is not registered as a child window, so no parent
    // container passes it input or refreshes it.
    if (parent != RootWidget) {
        parent->AddChildWindow(this);
    }
}

Container::~Container() = default;

int32_t Container::Show() {
    paint::SelectDrawPage();
    Widget* selected = controls_->Selected();
    for (Widget* control : controls_->Members()) {
        // Focus is set before the control's own Show, so anything that Show draws can already
        // reflect it.
        if (control == selected) {
            control->SetFocus(FocusFocused);
        }
        control->Show();
    }
    active_ = 1;
    Draw();
    shown_ = 1;
    dirty_ = 1;
    return 1;
}

void Container::Hide() {
    active_ = 0;
    for (Widget* control : controls_->Members()) {
        control->Hide();
    }
    shown_ = 0;
}

// With drawUnlessDisabled false the control is redrawn even when disabled; with true a disabled
// one loses its focus silently.
void Container::Unfocus(Widget* control, bool drawUnlessDisabled) {
    control->SetFocus(FocusNone);
    if (!drawUnlessDisabled || !control->IsDisabled()) {
        control->Draw();
    }
}

void Container::HandleInput() {
    // Remembered up front because handling input can change the selection. The control selected at
    // the start goes first, is skipped in the loop so it handles input once, and is compared with
    // the selection at the end.
    Widget* const start = controls_->Selected();
    if (active_ && shown_) {
        if (start != nullptr) {
            start->HandleInput();
        }
        for (Widget* control : controls_->Members()) {
            if (control != start) {
                control->HandleInput();
            }
        }
    }
    if (CurrentEvent == 6) {
        FocusTab();
    } else if (CurrentEvent == 7) {
        FocusShiftTab();
    } else if (CurrentEvent == 4) {
        TakePressedControl();
    }
    if (ChildWindowInput) {
        for (Widget* window : childWindows_->Members()) {
            if (window->IsShown()) {
                window->HandleInput();
            }
        }
    }
    Widget* const now = controls_->Selected();
    // The selection moved, by Tab or by a press, so the old control must give up its focus look.
    if (start != nullptr && now != start) {
        Unfocus(start, false);
        dirty_ = 1;
    }
}

// Tab: on to the next control, wrapping; a control that Tab steps over costs one more step, and
// disabled controls are passed. One round at most, so a window where nothing can take the focus
// does not spin.
void Container::FocusTab() {
    Widget* current = controls_->Selected();
    if (current == nullptr) {
        return;
    }
    Unfocus(current, false);
    const size_t count = controls_->Members().size();
    if (count == 1 && (current->GetFlags() & SkipOnTab)) {
        return;
    }
    for (size_t round = 0; round < count; ++round) {
        current = controls_->NextOf(current);
        // From A in the order A, B, C with B flagged SkipOnTab, NextOf gives B and this second
        // step lands on C.
        if (current->GetFlags() & SkipOnTab) {
            current = controls_->NextOf(current);
        }
        controls_->Select(current);
        current->SetFocus(FocusFocused);
        current->Draw();
        if (!current->IsDisabled()) {
            break;
        }
    }
}

void Container::FocusShiftTab() {
    Widget* current = controls_->Selected();
    if (current == nullptr) {
        return;
    }
    Unfocus(current, true);
    const size_t count = controls_->Members().size();
    // The count bounds the search to one lap, so it ends even if every control is disabled.
    // SkipOnTab is not consulted in this direction.
    for (size_t round = 0; round < count; ++round) {
        current = controls_->PrevOf(current);
        controls_->Select(current);
        current->SetFocus(FocusFocused);
        if (!current->IsDisabled()) {
            current->Draw();
            break;
        }
    }
}

void Container::TakePressedControl() {
    for (Widget* control : controls_->Members()) {
        if (control->GetId() == CommandId) {
            // Selecting here is what lets HandleInput notice the change afterwards. CommandId then
            // names this container instead of the pressed control.
            controls_->Select(control);
            CommandId = id_;
            focus_ = FocusFocused;
        } else if (control->GetFocus() != FocusNone) {
            Unfocus(control, false);
        }
    }
}

// Window, client edges and controls shift by the same amounts and so keep their relative places;
// child windows stay where they are. Nothing is drawn until the next Refresh.
void Container::MoveBy(int32_t dx, int32_t dy) {
    x_ += dx;
    y_ += dy;
    clientLeft_ += dx;
    clientRight_ += dx;
    clientTop_ += dy;
    clientBottom_ += dy;
    for (Widget* control : controls_->Members()) {
        control->MoveBy(dx, dy);
    }
    dirty_ = 1;
}

void Container::MoveTo(int32_t nx, int32_t ny) {
    MoveBy(nx - x_, ny - y_);
}

void Container::Centre() {
    CentreHorizontally();
    CentreVertically();
}

void Container::CentreHorizontally() {
    // MoveBy wants a distance, hence the subtraction of x_: a window 400 wide at x_ 50 has its
    // target at 199 and moves by 149. A second call moves it by 0.
    MoveBy((799 - width_) / 2 - x_, 0);
}

void Container::CentreVertically() {
    MoveBy(0, (599 - height_) / 2 - y_);
}

void Container::Refresh() {
    if (dirty_) {
        Draw();
        dirty_ = 0;
    } else {
        for (Widget* control : controls_->Members()) {
            control->Refresh();
        }
    }
    // Child windows come after the container's own drawing, so they end up on top of it.
    for (Widget* window : childWindows_->Members()) {
        if (window->IsShown()) {
            window->Refresh();
        }
    }
}

int32_t Container::AddControl(Widget* control) {
    // The result is an error code: 0 when the list took the control, 1 when it did not. The three
    // methods below follow the same convention.
    return controls_->AppendUnlessMember(control) ? 0 : 1;
}

int32_t Container::RemoveControl(Widget* control) {
    return controls_->Remove(control) ? 0 : 1;
}

int32_t Container::AddChildWindow(Widget* window) {
    return childWindows_->AppendUnlessMember(window) ? 0 : 1;
}

int32_t Container::RemoveChildWindow(Widget* window) {
    return childWindows_->Remove(window) ? 0 : 1;
}
