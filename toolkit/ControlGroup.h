#pragma once
// A control that holds child controls of its own with one current child (the selected member of
// its list), walks that child with Up and Down, and learns when a child raised a command.

#include "toolkit/Control.h"

class ControlGroup : public Control {
public:
    ControlGroup(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height);
    ~ControlGroup() override;

    int32_t Show() override;
    void Hide() override;
    void HandleInput() override;
    void Draw() override;
    void MoveBy(int32_t dx, int32_t dy) override;
    void MoveTo(int32_t x, int32_t y) override;
    void CentreHorizontally() override;
    void CentreVertically() override;
    void SetFocus(int32_t state) override;
    void SetDisabled(int32_t b) override;
    int32_t IsHighlighted() const override;
    int32_t IsChecked() const override;
    void SetHighlighted(int32_t b) override;
    void SetChecked(int32_t b) override;
    void Refresh() override;
    int32_t AddControl(Widget* control) override;
    int32_t RemoveControl(Widget* control) override;
    int32_t AddChildWindow(Widget*) override { return 1; }
    int32_t RemoveChildWindow(Widget*) override { return 1; }

    virtual void OnChildCommand(Widget* child);

    Widget* CurrentChild() const { return controls_->Selected(); }
    void MakeCurrent(Widget* child) { controls_->Select(child); }

protected:
    // Every child's input in list order: a child's command is reported to OnChildCommand, and a
    // child that holds a focus state becomes current.
    void PassInputToChildren();
    void MoveChildren(int32_t dx, int32_t dy);
    // Up and Down: the current child moves on (or back), wrapping, past disabled children.
    void WalkCurrent(bool forward);
    // A child was pressed (event 4): it becomes current and the group reports its own id.
    void TakePressedChild();
};
