/*
 * Edits one line of text with a caret, a mouse selection and a label to the left of the box.
 * HandleInput takes the mouse first, then the keys if the box has the focus, then the label's
 * mnemonic, and last uses up the key so that later controls do not act on it. Positions count
 * characters from 0 to the length of content_, and both selection ends are -1 when nothing is
 * selected. Pointer tests and drawing share the same text origin, 6 pixels inside the box, and
 * must change together.
 */
#include "toolkit/EditBox.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/InputSteps.h"
#include "toolkit/Paint.h"
#include "toolkit/Toolkit.h"

EditBox::EditBox(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t /*ignored*/,
                 const char* label, int32_t saveBackground)
    : ButtonBase(parent, x, y, width, 21, label), saveBackground_(saveBackground) {
    mnemonic_ = Mnemonic::Take(text_);
}

void EditBox::SetText(const std::string& text) {
    // A text longer than MaxLength is ignored, not cut; the caret and selection are still reset to
    // suit whatever content_ then holds.
    if (static_cast<int32_t>(text.size()) <= MaxLength) {
        content_ = text;
    }
    caret_ = static_cast<int32_t>(content_.size());
    selectionStart_ = selectionEnd_ = -1;
    dirty_ = 1;
    // Drawing before the window is shown would paint into the screen its window is about to
    // save, leaving a remnant when it closes.
    if (shown_) {
        Draw();
    }
}

int32_t EditBox::PrefixWidth(int32_t count) const {
    // Measures the whole prefix, as it is drawn, so boundary k lies at x_ + 6 + PrefixWidth(k).
    return paint::TextWidth(std::string_view(content_).substr(0, static_cast<size_t>(count)));
}

// The caret goes to the character boundary nearest the pointer; the midpoints between
// neighbouring boundaries decide.
int32_t EditBox::BoundaryNearest(int32_t px) const {
    const int32_t length = static_cast<int32_t>(content_.size());
    for (int32_t k = 0; k < length; ++k) {
        // With x_ at 100 and two characters 8 wide, the midpoints are 110 and 118: pointer 109
        // gives 0, 112 gives 1 and 120 gives 2.
        const int32_t mid = x_ + 6 + (PrefixWidth(k) + PrefixWidth(k + 1)) / 2;
        if (px < mid) {
            return k;
        }
    }
    return length;
}

int32_t EditBox::BoundaryAtOrLeft(int32_t px) const {
    const int32_t length = static_cast<int32_t>(content_.size());
    // Searches from the right for the last boundary the pointer has reached. In the same example
    // the boundaries are 106, 114 and 122, so pointer 112 gives 0 here where BoundaryNearest gives
    // 1.
    for (int32_t k = length; k > 0; --k) {
        if (x_ + 6 + PrefixWidth(k) <= px) {
            return k;
        }
    }
    return 0;
}

void EditBox::PressInside() {
    dragging_ = 1;
    pressX_ = MouseX;
    pressY_ = MouseY;
    selectionStart_ = selectionEnd_ = -1;
    // This caret position becomes the fixed end of a drag that may follow.
    caret_ = BoundaryNearest(MouseX);
    focus_ = FocusFocused;
    highlighted_ = 0;
    Repaint();
    // Event 4 with this id tells an enclosing ControlGroup which child was pressed.
    CurrentEvent = 4;
    CommandId = id_;
}

void EditBox::DragSelect() {
    // Works on copies, so caret_ stays at the pressed end while the pointer may cross it: caret 5
    // with the pointer at 2 selects 2 to 5, and moving on to 7 selects 5 to 7.
    int32_t a = caret_, b = BoundaryAtOrLeft(MouseX);
    if (a > b) {
        std::swap(a, b);
    }
    if (a == b) {
        selectionStart_ = selectionEnd_ = -1;
    } else {
        selectionStart_ = a;
        selectionEnd_ = b;
    }
    Repaint();
}

void EditBox::RemoveSelection() {
    // Needs a selection: a start of -1 would become a huge position and make erase throw. The end
    // is exclusive, so 2 to 5 in "abcdef" leaves "abf" with the caret at 2.
    content_.erase(static_cast<size_t>(selectionStart_),
                   static_cast<size_t>(selectionEnd_ - selectionStart_));
    caret_ = selectionStart_;
    selectionStart_ = selectionEnd_ = -1;
}

// A selection goes whichever end the caret is at: a drag from the start of the text leaves the
// caret at 0, one from its end leaves it at the end.
void EditBox::Backspace() {
    if (HasSelection()) {
        RemoveSelection();
    } else if (caret_ > 0) {
        content_.erase(static_cast<size_t>(caret_ - 1), 1);
        --caret_;
    } else {
        // With nothing to the left of the caret the text is unchanged, so the redraw is skipped.
        return;
    }
    Repaint();
}

void EditBox::DeleteAtCaret() {
    if (HasSelection()) {
        RemoveSelection();
    } else if (caret_ < static_cast<int32_t>(content_.size())) {
        // The character to the right of the caret goes, so the caret keeps its position.
        content_.erase(static_cast<size_t>(caret_), 1);
    } else {
        return;
    }
    Repaint();
}

void EditBox::Insert(char c) {
    // The width test measures the text before the new character: in a box 100 wide, text of 79
    // pixels still takes one more and text of 80 does not.
    if (static_cast<int32_t>(content_.size()) >= MaxLength ||
        paint::TextWidth(content_) >= width_ - 20) {
        return;
    }
    if (HasSelection()) {
        const int32_t start = selectionStart_;
        RemoveSelection();
        caret_ = start;
    }
    // Relies on the caret lying between 0 and the length; the caret moves in EditKeys are limited
    // to that range.
    content_.insert(content_.begin() + caret_, c);
    ++caret_;
    Repaint();
}

void EditBox::EditKeys() {
    // Key 13 raises the command (event 1 with this id) and returns before any editing; the box
    // keeps its focus.
    if (KeyChar == 13) {
        highlighted_ = 0;
        CommandId = id_;
        CurrentEvent = 1;
        Repaint();
        return;
    }
    // A key already turned into one of events 8 to 17 belongs to the switch below and must not be
    // typed as a character as well.
    const bool navigation = CurrentEvent >= 8 && CurrentEvent <= 17;
    if (KeyKind == 1 && KeyChar != 9 && KeyChar != 15 && !navigation) {
        if (KeyChar == 8) {
            Backspace();
        } else if (KeyChar >= 32 && KeyChar <= 126) {
            Insert(static_cast<char>(KeyChar));
        }
    }
    const int32_t length = static_cast<int32_t>(content_.size());
    // Event 10 at the start and event 17 at the end leave the caret where it is, so it stays a
    // valid position for the next insert or erase.
    switch (CurrentEvent) {
    case 11:
        caret_ = 0;
        Repaint();
        break;
    case 12:
        caret_ = length;
        Repaint();
        break;
    case 10:
        caret_ = std::max(caret_ - 1, 0);
        Repaint();
        break;
    case 17:
        caret_ = std::min(caret_ + 1, length);
        Repaint();
        break;
    case 15:
        DeleteAtCaret();
        break;
    default:
        break;
    }
}

void EditBox::HandleInput() {
    if (disabled_) {
        return;
    }
    if (TakesInput()) {
        if (MouseEvent == 2 && PointerOver()) {
            // The caret is placed before EditKeys runs below, so a box that gains the focus in
            // this step edits from the new position.
            PressInside();
        } else if (MouseEvent == 2 && focus_ != FocusNone) {
            focus_ = FocusNone;
            highlighted_ = 0;
            Repaint();
        }
        // The drag ends wherever the pointer is, even outside the box.
        if (MouseEvent == 4) {
            dragging_ = 0;
        }
        if (MouseEvent == 3 && dragging_ && !content_.empty()) {
            DragSelect();
        }
        if (MouseEvent == 5 && PointerOver()) {
            CurrentEvent = 3;
            CommandId = id_;
        }
        if (focus_ != FocusNone) {
            EditKeys();
        }
    }
    // Only a box without the focus answers its mnemonic, and only while no event has been reported
    // in this step. EditKeys is already past and the test below clears KeyKind, so the mnemonic's
    // letter is not typed into the field.
    if (focus_ == FocusNone && CurrentEvent == 0 && KeyKind == 1 && mnemonic_.Matches(KeyChar)) {
        highlighted_ = 0;
        focus_ = FocusFocused;
        CurrentEvent = 4;
        CommandId = id_;
        Repaint();
    }
    // Must come last, because EditKeys and the mnemonic both test for KeyKind 1.
    if (focus_ != FocusNone && KeyChar != 9 && KeyChar != 15 && KeyChar != 27) {
        KeyKind = 0; // the focused field uses up every other key
    }
}

int32_t EditBox::LabelWidth() const {
    return text_.empty() ? 0 : paint::TextWidth(text_);
}

void EditBox::DrawLabel(int32_t labelWidth) {
    if (text_.empty()) {
        return;
    }
    // With a saved background, Draw has already wiped the old label by restoring it; otherwise the
    // label's area is filled here.
    if (!saveBackground_) {
        const uint32_t background =
            parent_ != nullptr ? parent_->GetBackgroundColour() : ToolkitColours[11];
        paint::Fill(x_ - labelWidth - 9, y_ + 4, x_ - 5, y_ + 16, background);
    }
    if (disabled_) {
        // Drawn twice, one pixel apart, the second colour over the first, which gives the disabled
        // label an embossed look.
        paint::Text(x_ - 8, y_ + 11, paint::JustRight, paint::JustCentre, ToolkitColours[17],
                    text_);
        paint::Text(x_ - 9, y_ + 10, paint::JustRight, paint::JustCentre, ToolkitColours[18],
                    text_);
    } else {
        paint::Text(x_ - 7, y_ + 10, paint::JustRight, paint::JustCentre, ToolkitColours[20],
                    text_);
        if (focus_ != FocusNone) {
            paint::DottedBox(x_ - labelWidth - 9, y_ + 3, x_ - 4, y_ + 17, ToolkitColours[16]);
        }
    }
    if (mnemonic_.index >= 0) {
        const std::string_view label(text_);
        // The underline runs between the widths before and through the mnemonic letter: with x_ at
        // 200, a label 40 wide and widths 7 and 14, it goes from 162 to 169.
        const int32_t from =
            x_ - labelWidth + paint::TextWidth(label.substr(0, mnemonic_.index)) - 5;
        const int32_t to =
            x_ - labelWidth + paint::TextWidth(label.substr(0, mnemonic_.index + 1)) - 5;
        paint::Line(from, y_ + 17, to, y_ + 17, ToolkitColours[20]);
    }
}

void EditBox::DrawContent() {
    const uint32_t colour = disabled_ ? ToolkitColours[23] : ToolkitColours[25];
    const int32_t right = x_ + width_ - 3;
    // The caret line is drawn only when no selection bar takes its place.
    if (focus_ != FocusNone && !HasSelection()) {
        const int32_t cx = x_ + 6 + PrefixWidth(caret_);
        paint::Line(cx, y_ + 15, cx, y_ + 5, colour);
    }
    paint::TextClipped(x_ + 6, y_ + 14, paint::JustLeft, paint::JustLeft, colour, content_, x_ + 2,
                       y_ + 2, right, y_ + 18);
    if (HasSelection()) {
        const int32_t left = x_ + 6 + PrefixWidth(selectionStart_);
        const int32_t barRight = std::min(x_ + 6 + PrefixWidth(selectionEnd_), right);
        // The bar is filled in the text colour and the whole text is drawn again from the same
        // origin in the box's enabled background colour, clipped to the bar. The selected letters
        // thus appear inverted exactly over the normal ones.
        paint::Fill(left, y_ + 3, barRight, y_ + 17, colour);
        paint::TextClipped(x_ + 6, y_ + 14, paint::JustLeft, paint::JustLeft, ToolkitColours[21],
                           content_, left, y_ + 3, barRight, y_ + 17);
    }
}

void EditBox::Draw() {
    const int32_t labelWidth = LabelWidth();
    // Includes the label, so saving, restoring and marking dirty cover it too: with x_ at 200 and
    // a label 40 wide this is 150, one pixel left of the focus box.
    const int32_t left = text_.empty() ? x_ : x_ - labelWidth - 10;
    const int32_t x2 = x_ + width_ - 1, y2 = y_ + 20;
    if (saveBackground_) {
        // Must precede all painting below, or the box itself would be saved as its background.
        SaveOnceThenRestore(backgroundSaved_, left, x2, y_, y2);
    }
    paint::Fill(x_, y_, x2, y2, disabled_ ? ToolkitColours[16] : ToolkitColours[21]);
    paint::SunkenFrame(x_, y_, x2, y2);
    DrawLabel(labelWidth);
    DrawContent();
    paint::Dirty(left, y_, x2, y2);
}
