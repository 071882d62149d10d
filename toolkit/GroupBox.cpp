/*
 * Draws a frame with a caption at its top edge. Draw first saves the strip behind the caption, if
 * asked to, then draws the outline, then the caption, and last marks the control's rectangle
 * dirty. That order matters for the double style, whose caption strip must cut a gap in the
 * outline just drawn.
 */
#include "toolkit/GroupBox.h"

#include "toolkit/Paint.h"
#include "toolkit/Toolkit.h"

GroupBox::GroupBox(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                   const char* caption, int32_t style, int32_t keepCaptionBackground)
    : StaticControl(parent, x, y, width, height), style_(style),
      keepCaptionBackground_(keepCaptionBackground) {
    if (caption != nullptr) {
        text_ = caption;
    }
}

void GroupBox::DrawOutline() {
    const int32_t x2 = x_ + width_ - 1, y2 = y_ + height_ - 1;
    if (style_ == GroupBoxDouble) {
        paint::Box(x_ + 1, y_ + 1, x2 + 1, y2 + 1, ToolkitColours[20]);
        paint::Box(x_, y_, x2, y2, ToolkitColours[18]);
        return;
    }
    const uint32_t first = style_ == GroupBoxReversed ? ToolkitColours[17] : ToolkitColours[18];
    const uint32_t second = style_ == GroupBoxReversed ? ToolkitColours[18] : ToolkitColours[17];
    paint::Line(x_, y2, x_, y_, first);
    paint::Line(x_, y_, x2, y_, first);
    paint::Line(x2, y_, x2, y2, second);
    paint::Line(x2, y2, x_, y2, second);
}

void GroupBox::DrawCaption() {
    if (text_.empty()) {
        return;
    }
    const int32_t stripRight = x_ + paint::TextWidth(text_) + 20;
    if (style_ == GroupBoxDouble) {
        // Putting back the strip saved before the outline was drawn breaks the line behind the
        // text and keeps the backdrop visible; the fill makes the same gap in a plain colour.
        if (keepCaptionBackground_ && captionBackgroundSaved_) {
            RestoreUnderKeep();
        } else {
            paint::Fill(x_ + 10, y_ - 4, stripRight, y_ + 4, ToolkitColours[11]);
        }
        paint::Text(x_ + 15, y_, paint::JustLeft, paint::JustCentre, ToolkitColours[20], text_);
    } else {
        paint::Text(x_ + 15, y_ - 3, paint::JustLeft, paint::JustLeft, ToolkitColours[20], text_);
    }
}

void GroupBox::Draw() {
    // Saved once, at the first Draw with a caption, before the outline can get into it.
    if (keepCaptionBackground_ && !captionBackgroundSaved_ && !text_.empty()) {
        SaveRect(x_ + 10, x_ + paint::TextWidth(text_) + 20, y_ - 4, y_ + 4);
        captionBackgroundSaved_ = 1;
    }
    DrawOutline();
    DrawCaption();
    paint::Dirty(x_, y_, x_ + width_ - 1, y_ + height_ - 1);
}
