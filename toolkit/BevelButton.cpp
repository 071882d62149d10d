/*
 * Draws a raised push button in layers: face and bevel, then the label, then the focus marks,
 * after which the whole rectangle is marked dirty. Later layers paint over earlier ones, so their
 * order matters.
 */
#include "toolkit/BevelButton.h"

#include "toolkit/Paint.h"
#include "toolkit/Toolkit.h"

BevelButton::BevelButton(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                         const char* text)
    : ButtonBase(parent, x, y, width, height, text) {}

void BevelButton::DrawFaceAndBevel(bool darkOuterEdge) {
    // Both corners are inclusive: with x_ 10 and width_ 80 the right edge is pixel 89.
    const int32_t x2 = x_ + width_ - 1, y2 = y_ + height_ - 1;
    paint::Fill(x_, y_, x2, y2, ToolkitColours[16]);
    // The pressed look replaces the bevel with a flat frame shaded at the top and left, so
    // bevelWidth_ and darkOuterEdge have no effect on it.
    if (highlighted_ && !disabled_) {
        paint::Box(x_, y_, x2, y2, ToolkitColours[19]);
        paint::Line(x_ + 1, y2 - 1, x_ + 1, y_ + 1, ToolkitColours[18]);
        paint::Line(x_ + 1, y_ + 1, x2 - 1, y_ + 1, ToolkitColours[18]);
        return;
    }
    for (int32_t i = 0; i < bevelWidth_; ++i) {
        const uint32_t light = ToolkitColours[17];
        const uint32_t dark = (i == 0 && darkOuterEdge) ? ToolkitColours[19] : ToolkitColours[18];
        paint::Ring(x_ + i, y_ + i, x2 - i, y2 - i, light, dark);
    }
}

void BevelButton::Draw() {
    DrawFaceAndBevel(true);
    const int32_t x2 = x_ + width_ - 1, y2 = y_ + height_ - 1;
    const int32_t cx = x_ + (width_ - 1) / 2, cy = y_ + (height_ - 1) / 2;
    const int32_t shift = highlighted_ ? 1 : 0;
    if (disabled_) {
        // The light copy goes first, one pixel down and right, so that the second copy covers all
        // but an engraved edge.
        paint::Text(cx + 1, cy + 1, paint::JustCentre, paint::JustCentre, ToolkitColours[17],
                    text_);
        paint::Text(cx, cy, paint::JustCentre, paint::JustCentre, ToolkitColours[18], text_);
    } else {
        paint::Text(cx + shift, cy + shift, paint::JustCentre, paint::JustCentre,
                    ToolkitColours[20], text_);
    }
    if (!disabled_ && focus_ != FocusNone && !text_.empty()) {
        paint::DottedBox(x_ + bevelWidth_ + 2 + shift, cy - textHeight_ / 2 + shift,
                         x2 - bevelWidth_ - 2 + shift, cy + textHeight_ / 2 + shift,
                         ToolkitColours[19]);
        // On an unpressed button this paints over the outermost bevel ring, so it must follow
        // DrawFaceAndBevel.
        paint::Box(x_, y_, x2, y2, ToolkitColours[19]);
    }
    paint::Dirty(x_, y_, x2, y2);
}
