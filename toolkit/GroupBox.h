#pragma once
// A static frame with a caption drawn around a set of controls.

#include "toolkit/StaticControl.h"

inline constexpr int32_t GroupBoxDouble = 1;
inline constexpr int32_t GroupBoxEtched = 2;
inline constexpr int32_t GroupBoxReversed = 4;

class GroupBox : public StaticControl {
public:
    GroupBox(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height,
             const char* caption, int32_t style, int32_t keepCaptionBackground);

    void Draw() override;

private:
    void DrawOutline();
    void DrawCaption();

    int32_t style_;
    int32_t keepCaptionBackground_;
    int32_t captionBackgroundSaved_ = 0;
};
