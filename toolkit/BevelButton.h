#pragma once
// A classic raised grey button with a two-pixel bevel, drawn with lines: the base of the sprite
// button.

#include "toolkit/ButtonBase.h"

class BevelButton : public ButtonBase {
public:
    BevelButton(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                const char* text);

    void Draw() override;

protected:
    // Face and bevel; the sprite button draws every dark edge in the shadow colour.
    void DrawFaceAndBevel(bool darkOuterEdge);

    int32_t bevelWidth_ = 2;
};
