/*
 * Composes a button from four cuts of one art page, then lays the label, the mnemonic underline
 * and the dotted focus box over it. Draw saves the screen beneath before the face first covers it,
 * and Hide puts that back. The pressed look selects a second face 206 columns further right in the
 * art.
 */
#include "toolkit/SkinButton.h"

#include "platform/kit/Kit.h"
#include "toolkit/InputSteps.h"
#include "toolkit/Paint.h"
#include "toolkit/Toolkit.h"

SkinButton::SkinButton(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t page, const char* text)
    : HoverButton(parent, x, y, width, height), page_(page) {
    if (text != nullptr && *text != 0) {
        text_ = text;
        mnemonic_ = Mnemonic::Take(text_);
    }
}

// Paints nothing; the face appears with the next Draw.
int32_t SkinButton::Show() {
    shown_ = 1;
    active_ = 1;
    return 1;
}

void SkinButton::Hide() {
    shown_ = 0;
    active_ = 0;
    if (backgroundSaved_ && SaveUnderWindows) {
        RestoreUnder();
        paint::Dirty(x_, y_, x_ + width_ - 1, y_ + height_ - 1);
    }
}

bool SkinButton::ShortcutKeyed() const {
    return CurrentEvent == 0 && KeyKind == 1 && mnemonic_.Matches(KeyChar);
}

// The face is cut from the button strip of the dialog art (rows 628..734) so that any size up to
// 206 x 107 can be composed: body, right edge, bottom edge and corner.
void SkinButton::DrawFace() {
    const int32_t body = highlighted_ ? 206 : 0;
    const int32_t edge = highlighted_ ? 404 : 198;
    const int32_t w = width_, h = height_;
    // The cuts include both end pixels and overlap by one, the later copy winning. At 100 x 30 the
    // body fills columns 0..92 and rows 0..21, the right edge columns 92..99 and the bottom edge
    // rows 21..29.
    paint::Copy(page_, body, 628, body + w - 8, h + 619, x_, y_, false);
    paint::Copy(page_, edge, 628, edge + 7, h + 619, x_ + w - 8, y_, false);
    paint::Copy(page_, body, 726, body + w - 8, 734, x_, y_ + h - 9, false);
    paint::Copy(page_, edge, 726, edge + 7, 734, x_ + w - 8, y_ + h - 9, false);
}

void SkinButton::DrawLabel() {
    if (text_.empty()) {
        return;
    }
    uint32_t colour = ThemeDialogTitleColour();
    int32_t cx = x_ + width_ / 2 - 2;
    int32_t cy = y_ + height_ / 2 - 1;
    // Pressed outranks disabled, and disabled outranks hover. Only the pressed look moves the
    // label, two pixels right and down.
    if (highlighted_) {
        colour = ThemeButtonTextColour();
        cx = x_ + width_ / 2;
        cy = y_ + height_ / 2 + 1;
    } else if (disabled_) {
        colour = MapRgb(127, 127, 127);
    } else if (hover_) {
        colour = ThemeButtonTextColour();
    }
    paint::TextClipped(cx, cy, paint::JustCentre, paint::JustCentre, colour, text_, x_, y_,
                       x_ + width_ - 1, y_ + height_ - 1);
    if (mnemonic_.index >= 0) {
        // Measures the text before the mnemonic and then the text including it: with index 2 the
        // line runs from the end of the second character to the end of the third.
        const int32_t left = x_ + width_ / 2 - paint::TextWidth(text_) / 2 - 2;
        const std::string_view label(text_);
        const int32_t from = left + paint::TextWidth(label.substr(0, mnemonic_.index));
        const int32_t to = left + paint::TextWidth(label.substr(0, mnemonic_.index + 1));
        paint::Line(from, y_ + height_ / 2 + 5, to, y_ + height_ / 2 + 5, colour);
    }
}

void SkinButton::Draw() {
    if (!backgroundSaved_ && SaveUnderWindows) {
        backgroundSaved_ = 1;
        SaveUnder();
    }
    DrawFace();
    DrawLabel();
    if (focus_ != FocusNone) {
        const int32_t shift = highlighted_ ? 1 : 0;
        paint::DottedBox(x_ + 7 + shift, y_ + 7 + shift, x_ + width_ - 8 + shift,
                         y_ + height_ - 10 + shift, ThemeDialogTitleColour());
        dirty_ = 1;
    }
    paint::Dirty(x_, y_, x_ + width_ - 1, y_ + height_ - 1);
}
