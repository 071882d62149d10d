/*
 * Implements a toggling option with a label of one or two lines, and the drawing it shares with
 * round-marked options. HandleInput flips checked_ on a click, Space or the mnemonic and reports
 * it through CurrentEvent and CommandId. Each draw cuts the label afresh with Wrap and passes that
 * one cut to every step, so background, text, focus box and dirty area agree on the height.
 */
#include "toolkit/CheckBox.h"

#include <algorithm>

#include "toolkit/InputSteps.h"
#include "toolkit/Paint.h"
#include "toolkit/Toolkit.h"

CheckBox::CheckBox(Widget* parent, int32_t x, int32_t y, const char* text, int32_t saveBackground,
                   int32_t maxWidth)
    : ButtonBase(parent, x, y, 0, 16, text), saveBackground_(saveBackground), maxWidth_(maxWidth) {
    // Take works on text_ itself, so it has to run before the label is measured.
    mnemonic_ = Mnemonic::Take(text_);
    // Text 60 wide under a maxWidth_ of 100 gives a control 79 wide, while text 140 wide gives 119
    // and relies on wrapping and clipping.
    width_ = std::min(paint::TextWidth(text_), maxWidth_) + 19;
}

WrappedLabel CheckBox::Wrap(const std::string& label, int32_t maxWidth) {
    if (paint::TextWidth(label) <= maxWidth) {
        return {label, ""};
    }
    const size_t firstSpace = label.find(' ');
    if (firstSpace == std::string::npos) {
        return {label, ""};
    }
    for (size_t at = label.rfind(' '); at != std::string::npos && at >= firstSpace;) {
        if (paint::TextWidth(std::string_view(label).substr(0, at)) <= maxWidth) {
            return {label.substr(0, at), label.substr(at + 1)};
        }
        // For a space at index 0, at - 1 would wrap round to the largest size_t and the search
        // would start again from the end, without finishing.
        if (at == 0) {
            break;
        }
        at = label.rfind(' ', at - 1);
    }
    return {label.substr(0, firstSpace), label.substr(firstSpace + 1)};
}

bool CheckBox::MnemonicKeyed() const {
    // A plain letter counts only while no event is pending, so a click or Space handled earlier in
    // the same call is not followed by a second toggle. The Alt form has no such condition.
    return (CurrentEvent == 0 && KeyKind == 1 && mnemonic_.Matches(KeyChar)) ||
           (AltKeyEvent == 25 && mnemonic_.MatchesVirtualKey(static_cast<int32_t>(MessageParam)));
}

void CheckBox::HandleInput() {
    if (!TakesInput() || !shown_) {
        return;
    }
    const PressOutcome out = StepPress();
    if (out.event == 1) {
        // Flipped ahead of Repaint so that the redraw already shows the new mark.
        checked_ = !checked_;
    }
    if (out.redraw) {
        Repaint();
    }
    if (focus_ != FocusNone && KeyChar == 32) {
        checked_ = !checked_;
        focus_ = FocusFocused;
        highlighted_ = 0;
        CurrentEvent = 1;
        CommandId = id_;
        Repaint();
    }
    if (MnemonicKeyed()) {
        ToggleByMnemonic();
    }
}

void CheckBox::ToggleByMnemonic() {
    highlighted_ = 0;
    focus_ = FocusFocused;
    // Event 4, unlike the 1 raised by Space, makes Container::HandleInput call TakePressedControl,
    // which selects this control and takes the focus from the others.
    CurrentEvent = 4;
    CommandId = id_;
    checked_ = !checked_;
    Repaint();
}

// The control's whole area: what it saves, fills and marks dirty, and the only place it draws.
// A wrapped label reaches 7 pixels above and below the box.
int32_t CheckBox::DirtyTop(const WrappedLabel& label) const {
    return label.wrapped() ? y_ - 7 : y_;
}

int32_t CheckBox::DirtyBottom(const WrappedLabel& label) const {
    return label.wrapped() ? y_ + 22 : y_ + 15;
}

// Has to run before the mark and label are drawn, since it covers the control's whole area,
// including the extra rows of a wrapped label.
void CheckBox::PrepareBackground(const WrappedLabel& label) {
    const int32_t top = DirtyTop(label), bottom = DirtyBottom(label);
    const int32_t right = x_ + width_ - 1;
    if (!saveBackground_) {
        paint::Fill(x_, top, right, bottom, ToolkitColours[16]);
        return;
    }
    SaveOnceThenRestore(backgroundSaved_, x_, right, top, bottom);
}

void CheckBox::DrawLabelLines(const WrappedLabel& label, int32_t lineCentre) {
    const int32_t top = DirtyTop(label), bottom = DirtyBottom(label);
    const int32_t right = x_ + width_ - 1;
    // Two lines sit 14 pixels apart around the centre: for a lineCentre of y_ + 6 they are at y_ -
    // 1 and y_ + 13. An unwrapped label leaves the second pass an empty string.
    const int32_t first = label.wrapped() ? lineCentre - 7 : lineCentre;
    const std::string* lines[2] = {&label.line1, &label.line2};
    for (int32_t i = 0; i < 2; ++i) {
        const int32_t line = first + 14 * i;
        if (disabled_) {
            paint::TextClipped(x_ + 18, line + 1, paint::JustLeft, paint::JustCentre,
                               ToolkitColours[17], *lines[i], x_, top, right, bottom);
            paint::TextClipped(x_ + 17, line, paint::JustLeft, paint::JustCentre,
                               ToolkitColours[18], *lines[i], x_, top, right, bottom);
        } else {
            paint::TextClipped(x_ + 17, line, paint::JustLeft, paint::JustCentre,
                               ToolkitColours[20], *lines[i], x_, top, right, bottom);
        }
    }
    if (mnemonic_.index < 0) {
        return;
    }
    const bool onFirst = mnemonic_.index < static_cast<int32_t>(label.line1.size());
    const std::string& holder = onFirst ? label.line1 : label.line2;
    const int32_t at =
        onFirst ? mnemonic_.index : mnemonic_.index - static_cast<int32_t>(label.line1.size()) - 1;
    // An index on the dropped space itself comes out as -1 and gets no underline.
    if (at < 0 || at >= static_cast<int32_t>(holder.size())) {
        return;
    }
    const std::string_view view(holder);
    const int32_t underline = (onFirst ? first : first + 14) + 7;
    // Text starts at x_ + 17, so the underline begins two pixels into the letter: a first letter 8
    // wide is underlined from x_ + 19 to x_ + 25. Both ends stop at the right edge, like the
    // clipped text.
    const int32_t from = std::min(x_ + 19 + paint::TextWidth(view.substr(0, at)), right);
    const int32_t to = std::min(x_ + 17 + paint::TextWidth(view.substr(0, at + 1)), right);
    paint::Line(from, underline, to, underline, ToolkitColours[20]);
}

void CheckBox::DrawFocusBox(const WrappedLabel& label, int32_t focusBottom) {
    if (disabled_ || focus_ == FocusNone || text_.empty()) {
        return;
    }
    const int32_t reach = label.wrapped() ? 7 : 0;
    paint::DottedBox(x_ + 15, y_ - reach, x_ + width_ - 1, focusBottom + reach, ToolkitColours[17]);
}

void CheckBox::DrawOptionControl(int32_t lineCentre, int32_t focusBottom, bool round) {
    const WrappedLabel label = Wrap(text_, maxWidth_);
    PrepareBackground(label);
    if (round) {
        DrawRoundMark();
    } else {
        DrawSquareMark();
    }
    DrawLabelLines(label, lineCentre);
    DrawFocusBox(label, focusBottom);
    paint::Dirty(x_, DirtyTop(label), x_ + width_ - 1, DirtyBottom(label));
}

void CheckBox::DrawSquareMark() {
    const uint32_t face = (highlighted_ || disabled_) ? ToolkitColours[16] : ToolkitColours[21];
    const int32_t x2 = x_ + 12, y2 = y_ + 12;
    paint::Fill(x_, y_, x2, y2, face);
    paint::Ring(x_, y_, x2, y2, ToolkitColours[18], ToolkitColours[17]);
    paint::Ring(x_ + 1, y_ + 1, x2 - 1, y2 - 1, ToolkitColours[19], ToolkitColours[16]);
    if (checked_) {
        // Three copies of the same two strokes, each a pixel lower, make a thick tick that stays
        // inside both rings.
        for (int32_t i = 0; i < 3; ++i) {
            paint::Line(x_ + 3, y_ + 6 + i, x_ + 5, y_ + 7 + i, ToolkitColours[19]);
            paint::Line(x_ + 5, y_ + 7 + i, x_ + 9, y_ + 3 + i, ToolkitColours[19]);
        }
    }
}

// The round mark, pixel by pixel: O the outer ring, I the inner ring, . the interior. Pixels
// above the anti-diagonal take the upper-left colours of each ring, the others the lower-right.
void CheckBox::DrawRoundMark() {
    static constexpr const char* Mark[12] = {
        "    OOOO    ", "  OOIIIIOO  ", " OII....IIO ", " OI......IO ",
        "OI........IO", "OI........IO", "OI........IO", "OI........IO",
        " OI......IO ", " OII....IIO ", "  OOIIIIOO  ", "    OOOO    ",
    };
    const uint32_t face = (highlighted_ || disabled_) ? ToolkitColours[16] : ToolkitColours[21];
    for (int32_t r = 0; r < 12; ++r) {
        for (int32_t c = 0; c < 12; ++c) {
            const bool upperLeft = c + r < 11;
            switch (Mark[r][c]) {
            case 'O':
                paint::Pixel(x_ + c, y_ + r, upperLeft ? ToolkitColours[18] : ToolkitColours[17]);
                break;
            case 'I':
                paint::Pixel(x_ + c, y_ + r, upperLeft ? ToolkitColours[19] : ToolkitColours[16]);
                break;
            case '.':
                paint::Pixel(x_ + c, y_ + r, face);
                break;
            // Blanks outside the circle keep the background that PrepareBackground left.
            default:
                break;
            }
        }
    }
    if (checked_) {
        // The three fills form a 4 x 4 dot without its corner pixels, centred in the 12 x 12 mark.
        paint::Fill(x_ + 4, y_ + 5, x_ + 7, y_ + 6, ToolkitColours[19]);
        paint::Fill(x_ + 5, y_ + 4, x_ + 6, y_ + 4, ToolkitColours[19]);
        paint::Fill(x_ + 5, y_ + 7, x_ + 6, y_ + 7, ToolkitColours[19]);
    }
}

void CheckBox::Draw() {
    DrawOptionControl(y_ + 6, y_ + 12, false);
}
