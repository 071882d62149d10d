/*
 * Copies the given lines at construction, so the caller's strings need not outlive the label, and
 * draws and erases them through one routine, so both hit the same pixels.
 */
#include "toolkit/MultiLineLabel.h"

#include "toolkit/Paint.h"
#include "toolkit/Toolkit.h"

MultiLineLabel::MultiLineLabel(Widget* parent, int32_t x, int32_t y, int32_t justify,
                               const char* line1, const char* line2, const char* line3,
                               const char* line4, const char* line5)
    : StaticControl(parent, x, y, 0, 0), justify_(justify), colour_(ToolkitColours[20]) {
    const char* given[5] = {line1, line2, line3, line4, line5};
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (given[i] != nullptr) {
            lines_[i] = given[i];
            present_[i] = true;
        }
    }
}

void MultiLineLabel::DrawLines(uint32_t colour) {
    for (size_t i = 0; i < lines_.size(); ++i) {
        // A null line still keeps its slot: with only the first and third given, they stand at y_
        // and y_ + 28.
        if (present_[i]) {
            paint::Text(x_, y_ + 14 * static_cast<int32_t>(i), justify_, paint::JustRight, colour,
                        lines_[i]);
        }
    }
}

void MultiLineLabel::Draw() {
    DrawLines(colour_);
}

void MultiLineLabel::Erase() {
    // Read as signed, a background colour with its top bit set is negative and nothing is erased.
    if (parent_ != nullptr && static_cast<int32_t>(parent_->GetBackgroundColour()) >= 0) {
        DrawLines(parent_->GetBackgroundColour());
    }
}
