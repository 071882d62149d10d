#pragma once
// A widget placed inside a window or control group: positioned once from its parent's corner,
// registered in the parent's control list, and unregistered again by its destructor while the
// toolkit is up. A parent never deletes its controls; their creator does.

#include "toolkit/Widget.h"

class Control : public Widget {
public:
    Control(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height);
    ~Control() override;

    int32_t Show() override;
    void Hide() override;
    void RedrawFrame() override {}
    void MoveBy(int32_t dx, int32_t dy) override;
    void MoveTo(int32_t x, int32_t y) override;
    void Centre() override;
    void CentreHorizontally() override;
    void CentreVertically() override;
    int32_t ClientLeft() const override { return x_; }
    int32_t ClientRight() const override { return x_ + width_ - 1; }
    int32_t ClientTop() const override { return y_; }
    int32_t ClientBottom() const override { return y_ + height_ - 1; }
    void SetClientLeft(int32_t) override {}
    void SetClientRight(int32_t) override {}
    void SetClientTop(int32_t) override {}
    void SetClientBottom(int32_t) override {}
    void Refresh() override;
    int32_t AddControl(Widget*) override { return 0; }
    int32_t RemoveControl(Widget*) override { return 0; }
    int32_t AddChildWindow(Widget*) override { return 0; }
    int32_t RemoveChildWindow(Widget*) override { return 0; }
    void Erase() override {}

protected:
    // Every control that takes input starts its step here: disabled controls do nothing, and
    // while a drop list or popup is open elsewhere (PopupMode) every other control sits out.
    // Answers whether the control takes part in this step.
    bool TakesInput();
    // Draw and mark dirty, the pair every state change ends with.
    void Repaint();
    // Records the control under a double-click, as every button does.
    void NoteDoubleClick();
};
