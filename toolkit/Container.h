#pragma once
// The toolkit's window: a widget with a control list, a title and a client rectangle, which
// passes input to its controls and moves the keyboard focus among them with Tab and Shift+Tab.
// Windows are top-level (their parent is RootWidget) and placed in screen coordinates.

#include "toolkit/Widget.h"

class Container : public Widget {
public:
    Container(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height,
              const char* title, int32_t flags);
    ~Container() override;

    int32_t Show() override;
    void Hide() override;
    void HandleInput() override;
    void RedrawFrame() override { Draw(); }
    void MoveBy(int32_t dx, int32_t dy) override;
    void MoveTo(int32_t x, int32_t y) override;
    void Centre() override;
    void CentreHorizontally() override;
    void CentreVertically() override;
    int32_t ClientLeft() const override { return clientLeft_; }
    int32_t ClientRight() const override { return clientRight_; }
    int32_t ClientTop() const override { return clientTop_; }
    int32_t ClientBottom() const override { return clientBottom_; }
    void SetClientLeft(int32_t v) override { clientLeft_ = v; }
    void SetClientRight(int32_t v) override { clientRight_ = v; }
    void SetClientTop(int32_t v) override { clientTop_ = v; }
    void SetClientBottom(int32_t v) override { clientBottom_ = v; }
    void Refresh() override;
    int32_t AddControl(Widget* control) override;
    int32_t RemoveControl(Widget* control) override;
    int32_t AddChildWindow(Widget* window) override;
    int32_t RemoveChildWindow(Widget* window) override;
    void Erase() override {}

protected:
    void FocusTab();
    void FocusShiftTab();
    void TakePressedControl();
    void Unfocus(Widget* control, bool drawUnlessDisabled);

    int32_t initialX_, initialY_, initialWidth_, initialHeight_;
    int32_t clientLeft_, clientRight_, clientTop_, clientBottom_;
};
