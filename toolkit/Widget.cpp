/*
 * Keeps what widgets share: state flags, the pixels saved from under them and the walks over their
 * members. SetFocus, SetHighlighted and SetChecked raise the dirty flag, which NeedsPresent looks
 * for down through controls and child windows and ClearDirty lowers. SaveRect fills the one save
 * block a widget has, and saveMode_ tells the restoring methods whether it is held (0) or not
 * (-1).
 */
#include "toolkit/Widget.h"

#include "toolkit/InputSteps.h"
#include "toolkit/Paint.h"
#include "toolkit/Toolkit.h"

int32_t WidgetIdCounter = 0;

// The counter starts at 0 and is raised before it is read, so the first id is 1. The parent is
// only stored; its lists are not touched here.
Widget::Widget(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height)
    : parent_(parent), id_(++WidgetIdCounter), x_(x), y_(y), width_(width), height_(height) {
    paint::SelectDrawPage();
}

Widget::~Widget() = default;

void Widget::SetFocus(int32_t state) {
    focus_ = state;
    dirty_ = 1;
}

void Widget::SetDisabled(int32_t b) {
    disabled_ = b != 0;
    focus_ = FocusNone;
}

void Widget::SetHighlighted(int32_t b) {
    highlighted_ = b != 0;
    dirty_ = 1;
}

void Widget::SetChecked(int32_t b) {
    checked_ = b != 0;
    dirty_ = 1;
}

uint32_t Widget::GetBackgroundColour() const {
    return ToolkitColours[11];
}

bool Widget::PointerOver() const {
    return PointIn(MouseX, MouseY);
}

void Widget::SaveRect(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    // The parameters pair the x values first, but paint takes whole corners: x1, y1, then x2, y2.
    saveBlock_ = paint::SaveBlock(x1, y1, x2, y2);
    savedX1_ = x1;
    savedX2_ = x2;
    savedY1_ = y1;
    savedY2_ = y2;
    saveMode_ = 0;
}

void Widget::PutRect(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    paint::RestoreBlock(saveBlock_, x1, y1, x2, y2);
}

void Widget::FreeSaveBlock() {
    saveBlock_.clear();
    // clear alone would keep the capacity; this asks for the memory back.
    saveBlock_.shrink_to_fit();
    saveMode_ = -1;
}

// The coordinates count only while saved is 0; later calls restore to the place SaveRect
// remembered.
void Widget::SaveOnceThenRestore(int32_t& saved, int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    if (!saved) {
        saved = 1;
        SaveRect(x1, x2, y1, y2);
    } else {
        RestoreUnderKeep();
    }
}

void Widget::SaveUnder() {
    // Both corners are inclusive: x_ 10 and width_ 5 save columns 10 to 14.
    SaveRect(x_, x_ + width_ - 1, y_, y_ + height_ - 1);
}

void Widget::RestoreUnder() {
    if (saveMode_ != 0) {
        return;
    }
    PutRect(savedX1_, savedX2_, savedY1_, savedY2_);
    FreeSaveBlock();
}

void Widget::SaveUnderInMemory() {
    SaveRect(x_, x_ + width_, y_, y_ + height_);
}

void Widget::RestoreUnderKeep() {
    if (saveMode_ == 0) {
        PutRect(savedX1_, savedX2_, savedY1_, savedY2_);
    }
}

// NeedsPresent and ClearDirty run after every input step: they follow the members' links rather
// than taking a copy of each list, as they only read and clear flags and no member joins or
// leaves meanwhile.
Widget* Widget::FirstOf(const WidgetList* list) {
    return list != nullptr ? list->FirstMember() : nullptr;
}

int32_t Widget::NeedsPresent() {
    if (dirty_) {
        return 1;
    }
    for (const WidgetList* list : {controls_.get(), childWindows_.get()}) {
        for (Widget* w = FirstOf(list); w != nullptr; w = w->next_) {
            if (w->NeedsPresent()) {
                return 1;
            }
        }
    }
    return 0;
}

void Widget::ClearDirty() {
    // Lowering a flag leaves DirtyFlag's count as it is.
    dirty_ = 0;
    for (const WidgetList* list : {controls_.get(), childWindows_.get()}) {
        for (Widget* w = FirstOf(list); w != nullptr; w = w->next_) {
            w->ClearDirty();
        }
    }
}

void Widget::DrawControls() {
    if (controls_ == nullptr) {
        return;
    }
    for (Widget* w : controls_->Members()) {
        w->Draw();
    }
}
