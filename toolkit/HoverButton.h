#pragma once
// The input of the picture-drawn push buttons (image and skin buttons): the press state machine
// plus a hover look that follows the pointer, the click sound on a press, and Enter on the
// focused button.

#include "toolkit/Control.h"

class HoverButton : public Control {
public:
    HoverButton(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height);

    void HandleInput() override;

    bool IsHovered() const { return hover_ != 0; }

protected:
    // A key that raises the command besides Enter (the skin button's letter).
    virtual bool ShortcutKeyed() const { return false; }

    int32_t hover_ = 0;
    int32_t backgroundSaved_ = 0;

private:
    void TrackHover();
    void RaiseByKey();
};
