/*
 * Runs a set of child controls as one control towards its parent. Each input step goes to the
 * children first, and what they leave in the shared CurrentEvent and CommandId decides whether the
 * current child moves on or a pressed child takes over. Focus, checked and disabled state are
 * passed down to chosen children, while a move shifts them all, because children hold absolute
 * coordinates.
 */
#include "toolkit/ControlGroup.h"

#include "toolkit/InputSteps.h"

ControlGroup::ControlGroup(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height)
    : Control(parent, x, y, width, height) {
    // A child's constructor calls AddControl on its parent, so this list must exist before any
    // child names the group as parent.
    controls_ = std::make_unique<WidgetList>();
}

ControlGroup::~ControlGroup() = default;

int32_t ControlGroup::Show() {
    active_ = 1;
    for (Widget* child : controls_->Members()) {
        child->SetFocus(FocusNone);
        child->Show();
    }
    // The current child is checked only after every child has been shown, and the group is left
    // dirty for Refresh to draw.
    if (Widget* current = CurrentChild()) {
        current->SetChecked(1);
    }
    shown_ = 1;
    dirty_ = 1;
    return 1;
}

void ControlGroup::Hide() {
    active_ = 0;
    for (Widget* child : controls_->Members()) {
        child->Hide();
    }
    shown_ = 0;
}

void ControlGroup::HandleInput() {
    if (!active_ || !shown_ || disabled_) {
        return;
    }
    // The children go first because a press inside one of them sets the event 4 and the CommandId
    // tested below.
    PassInputToChildren();
    if (CurrentEvent == 9 && focus_ != FocusNone) {
        WalkCurrent(true);
    } else if (CurrentEvent == 8 && focus_ != FocusNone) {
        WalkCurrent(false);
    }
    if (CurrentEvent == 4) {
        TakePressedChild();
    }
}

void ControlGroup::PassInputToChildren() {
    for (Widget* child : controls_->Members()) {
        child->HandleInput();
        if (CurrentEvent == 1 && CommandId == child->GetId()) {
            OnChildCommand(child);
        }
        // If several children hold a focus state, the last one in list order ends up current.
        if (child->GetFocus() != FocusNone) {
            MakeCurrent(child);
        }
    }
}

void ControlGroup::WalkCurrent(bool forward) {
    Widget* current = CurrentChild();
    if (current == nullptr) {
        return;
    }
    // The old current child loses its focus and is redrawn first, so its focus mark is gone before
    // another child shows one.
    current->SetFocus(FocusNone);
    if (!current->IsDisabled()) {
        current->Draw();
    }
    // One full round at most: a group of disabled children keeps its current child.
    for (size_t steps = controls_->Members().size(); steps > 0; --steps) {
        // With three children and both others disabled, the walk takes three steps and ends on the
        // child it started from.
        current = forward ? controls_->NextOf(current) : controls_->PrevOf(current);
        MakeCurrent(current);
        current->SetFocus(FocusFocused);
        if (!current->IsDisabled()) {
            current->Draw();
            break;
        }
    }
}

void ControlGroup::TakePressedChild() {
    for (Widget* child : controls_->Members()) {
        if (child->GetId() == CommandId) {
            MakeCurrent(child);
            // From here on the parent sees the group's id instead of the child's. The rest of the
            // loop compares with it too, so later children fall into the other branch and lose
            // their focus; none of them may share the group's id.
            CommandId = id_;
            focus_ = FocusFocused;
            if (KeyKind == 1) {
                OnChildCommand(child);
            }
        } else if (child->GetFocus() != FocusNone) {
            child->SetFocus(FocusNone);
            child->Draw();
        }
    }
}

void ControlGroup::Draw() {
    DrawControls();
}

void ControlGroup::MoveChildren(int32_t dx, int32_t dy) {
    for (Widget* child : controls_->Members()) {
        child->MoveBy(dx, dy);
    }
    dirty_ = 1;
}

void ControlGroup::MoveBy(int32_t dx, int32_t dy) {
    x_ += dx;
    y_ += dy;
    MoveChildren(dx, dy);
}

void ControlGroup::MoveTo(int32_t nx, int32_t ny) {
    // The target is relative to the parent, so the children's shift is measured afterwards: with
    // the parent at 40 and the group at 100, MoveTo(80, ...) gives 120 and moves the children by
    // 20.
    const int32_t oldX = x_, oldY = y_;
    Control::MoveTo(nx, ny);
    MoveChildren(x_ - oldX, y_ - oldY);
}

void ControlGroup::CentreHorizontally() {
    const int32_t oldX = x_;
    // Control::Centre calls the virtual centring methods, so centring a group on both axes carries
    // its children along through here.
    Control::CentreHorizontally();
    MoveChildren(x_ - oldX, 0);
}

void ControlGroup::CentreVertically() {
    const int32_t oldY = y_;
    Control::CentreVertically();
    MoveChildren(0, y_ - oldY);
}

void ControlGroup::SetFocus(int32_t state) {
    focus_ = state;
    // During a command step only the current child follows, and only if it is enabled; in other
    // steps the checked children follow.
    if (CurrentEvent == 1) {
        Widget* current = CurrentChild();
        if (current != nullptr && !current->IsDisabled()) {
            current->SetFocus(state);
        }
        return;
    }
    for (Widget* child : controls_->Members()) {
        if (child->IsChecked()) {
            child->SetFocus(state);
        }
    }
}

void ControlGroup::SetDisabled(int32_t b) {
    disabled_ = b;
    // The other children keep their own flag; HandleInput stops at the group's disabled_ before
    // reaching any of them.
    if (Widget* current = CurrentChild()) {
        current->SetDisabled(b);
    }
}

int32_t ControlGroup::IsHighlighted() const {
    Widget* current = CurrentChild();
    return current != nullptr ? current->IsHighlighted() : 0;
}

int32_t ControlGroup::IsChecked() const {
    return IsHighlighted();
}

void ControlGroup::SetHighlighted(int32_t b) {
    if (Widget* current = CurrentChild()) {
        current->SetHighlighted(b);
    }
    // The highlight lives in the current child, where IsHighlighted reads it, so the group's own
    // flag stays clear.
    highlighted_ = 0;
}

void ControlGroup::SetChecked(int32_t b) {
    checked_ = b;
    if (Widget* current = CurrentChild()) {
        current->SetChecked(b);
    }
}

void ControlGroup::Refresh() {
    if (dirty_) {
        Draw();
        dirty_ = 0;
        return;
    }
    for (Widget* child : controls_->Members()) {
        child->Refresh();
    }
}

int32_t ControlGroup::AddControl(Widget* control) {
    // Answers 0 when the control was added and 1 when it was already in the list.
    return controls_->AppendUnlessMember(control) ? 0 : 1;
}

int32_t ControlGroup::RemoveControl(Widget* control) {
    return controls_->Remove(control) ? 0 : 1;
}

void ControlGroup::OnChildCommand(Widget*) {}
