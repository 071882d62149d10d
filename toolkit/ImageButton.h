#pragma once
// A button drawn entirely from four looks on a picture page (normal, hover, disabled, pressed):
// the title screen's Player and Exit buttons.

#include "toolkit/HoverButton.h"

struct ImageButtonLooks {
    int32_t page;
    int32_t normalX, normalY;
    int32_t hoverX, hoverY;
    int32_t disabledX, disabledY;
    int32_t pressedX, pressedY;
};

class ImageButton : public HoverButton {
public:
    ImageButton(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                const ImageButtonLooks& looks);

    int32_t Show() override;
    void Hide() override;
    void Draw() override;

private:
    ImageButtonLooks looks_;
};
