/*
 * Shows one chosen string in a field and lets the user pick another from a list painted over
 * whatever lies below. Open saves the covered pixels, sets PopupMode and draws the list; Close
 * undoes all three, so the two must stay paired. While the list is open, the mouse moves
 * hoverIndex_ and the arrow events move selectedIndex_, but field_ changes only when a row is
 * pressed or key 13 confirms.
 */
#include "toolkit/DropListBox.h"

#include <algorithm>

#include "platform/kit/Kit.h"
#include "toolkit/InputSteps.h"
#include "toolkit/Paint.h"
#include "toolkit/Toolkit.h"

DropListBox::DropListBox(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t maxLength,
                         int32_t saveBackground)
    : ButtonBase(parent, x, y, width, 21, ""), maxLength_(std::max(maxLength, 0)),
      saveBackground_(saveBackground) {}

DropListBox::~DropListBox() {
    if (open_) {
        PopupMode = 0; // a list destroyed while open must not leave every control out of play
    }
}

int32_t DropListBox::AddItem(const char* text) {
    if (static_cast<int32_t>(items_.size()) >= MaxItems) {
        return -1;
    }
    // A null text is stored as an empty item, since a std::string must not be built from a null
    // pointer.
    std::string item = text != nullptr ? text : "";
    item.resize(std::min<size_t>(item.size(), static_cast<size_t>(maxLength_)));
    items_.push_back(std::move(item));
    return static_cast<int32_t>(items_.size()) - 1;
}

void DropListBox::SelectItem(int32_t index) {
    // An index outside the list leaves both the selection and the field as they were.
    if (index >= 0 && index < ItemCount()) {
        selectedIndex_ = index;
        field_ = items_[static_cast<size_t>(index)];
    }
}

void DropListBox::SyncSelectionWithField() {
    if (field_.empty()) {
        selectedIndex_ = -1;
        return;
    }
    // An index that still matches is kept, so with duplicate strings the chosen one does not jump
    // to the first. Otherwise the field decides: if it holds item 1 and the arrows left the index
    // at 3 before key 27 closed the list, the next Open puts it back to 1.
    if (selectedIndex_ >= 0 && selectedIndex_ < ItemCount() &&
        items_[static_cast<size_t>(selectedIndex_)] == field_) {
        return;
    }
    const auto found = std::find(items_.begin(), items_.end(), field_);
    selectedIndex_ = found == items_.end() ? -1 : static_cast<int32_t>(found - items_.begin());
}

void DropListBox::Open() {
    listX_ = x_;
    listY_ = y_ + 21 + 2;
    listWidth_ = width_;
    // Twelve pixels a row plus 8 for the edges: five items give 68. Close uses these stored values
    // again, so items added while the list is open do not change the area it restores.
    listHeight_ = ItemCount() * 12 + 8;
    SyncSelectionWithField();
    // The pixels must be saved before Draw paints the list over them.
    listBackground_ = paint::SaveBlock(listX_, listY_, listX_ + listWidth_, listY_ + listHeight_);
    open_ = 1;
    PopupMode = -1;
    Draw();
}

void DropListBox::Close() {
    // Hide calls this for closed lists too; returning here keeps it from clearing a PopupMode that
    // another list has set.
    if (!open_) {
        return;
    }
    paint::RestoreBlock(listBackground_, listX_, listY_, listX_ + listWidth_, listY_ + listHeight_);
    paint::Dirty(listX_, listY_, listX_ + listWidth_, listY_ + listHeight_);
    listBackground_.clear();
    open_ = 0;
    PopupMode = 0;
    Draw();
}

void DropListBox::Hide() {
    Close();
    ButtonBase::Hide();
}

int32_t DropListBox::RowAt(int32_t py) const {
    // With listY_ at 100, y 105 to 116 is row 0 and 117 is row 1. The clamp puts the edge pixels
    // on the first or last row, and its upper bound stays at 0 for an empty list because
    // std::clamp needs ordered bounds.
    const int32_t row = (py - listY_ - 5) / 12;
    return std::clamp(row, 0, std::max(ItemCount() - 1, 0));
}

bool DropListBox::PointerInField() const {
    return x_ < MouseX && MouseX < x_ + width_ && y_ < MouseY && MouseY < y_ + 20;
}

bool DropListBox::PointerInList() const {
    return listX_ < MouseX && MouseX < listX_ + listWidth_ && listY_ < MouseY &&
           MouseY < listY_ + listHeight_;
}

void DropListBox::PressInput() {
    // An empty list never opens; a press on it goes on to the focus handling below.
    if (ItemCount() > 0 && PointerInField()) {
        if (open_) {
            Close();
        } else {
            Open();
        }
        dirty_ = 1;
        return;
    }
    if (open_) {
        if (PointerInList()) {
            // The choice is stored before Close, whose Draw then paints the new text. A press
            // outside the list closes it without choosing.
            SelectItem(RowAt(MouseY));
        }
        Close();
        dirty_ = 1;
        MouseEvent = 0; // the press is used up
        return;
    }
    // Reached only with the list closed: a press on the control takes the focus and reports event
    // 4, a press elsewhere drops the focus and reports nothing.
    if (PointerOver() && focus_ == FocusNone) {
        focus_ = FocusFocused;
        highlighted_ = 0;
        Repaint();
        CurrentEvent = 4;
        CommandId = id_;
    } else if (!PointerOver() && focus_ != FocusNone) {
        focus_ = FocusNone;
        highlighted_ = 0;
        Repaint();
    }
}

void DropListBox::OpenListKeys() {
    if (CurrentEvent == 9) {
        // From no selection (-1) either arrow event leads to row 0; at the ends the index stays
        // where it is.
        selectedIndex_ = std::min(selectedIndex_ + 1, ItemCount() - 1);
        DrawList();
    } else if (CurrentEvent == 8) {
        selectedIndex_ = std::max(selectedIndex_ - 1, 0);
        DrawList();
    }
    if (KeyChar == 13) {
        if (selectedIndex_ != -1) {
            field_ = items_[static_cast<size_t>(selectedIndex_)];
        }
        Close();
    } else if (KeyChar == 27) {
        Close();
    }
}

void DropListBox::HandleInput() {
    if (disabled_) {
        return;
    }
    // An open list skips TakesInput, which would switch it off because of the PopupMode it set
    // itself.
    const bool takes = open_ ? true : TakesInput();
    if (takes) {
        if (MouseEvent == 2) {
            PressInput();
        }
        // Tested after the press, so a press that has just closed the list no longer moves the
        // hover row.
        if (open_ && PointerInList()) {
            hoverIndex_ = RowAt(MouseY);
            Repaint();
        }
        if (open_) {
            OpenListKeys();
        }
    }
    if (focus_ != FocusNone && KeyChar != 9 && KeyChar != 15 && KeyChar != 27 && KeyChar != 112) {
        KeyKind = 0; // a focused list uses up every other key
    }
}

void DropListBox::DrawField() {
    // For a width of 100 the field spans 0 to 82 and the arrow picture 81 to 97, painted last over
    // the field's edge.
    const int32_t x2f = x_ + width_ - 18;
    const int32_t y2 = y_ + 20;
    paint::Fill(x_, y_, x2f, y2, disabled_ ? ToolkitColours[16] : ToolkitColours[21]);
    paint::SunkenFrame(x_, y_, x2f, y2);
    const int32_t baseline = ToolkitFont != 0 ? y_ + 14 : y_ + 18;
    paint::TextClipped(x_ + 6, baseline, paint::JustLeft, paint::JustLeft,
                       disabled_ ? ToolkitColours[23] : ToolkitColours[25], field_, x_ + 6, y_ + 2,
                       x_ + width_ - 19, y_ + 18);
    const int32_t arrowX = open_ ? 67 : 48;
    paint::Copy(UpDownArtPage(), arrowX, 0, arrowX + 16, 20, x_ + width_ - 19, y_, true);
}

void DropListBox::DrawList() {
    const int32_t x2 = listX_ + listWidth_, y2 = listY_ + listHeight_;
    paint::Fill(listX_, listY_, x2, y2, ToolkitColours[21]);
    paint::SunkenFrame(listX_, listY_, x2, y2);
    for (int32_t i = 0; i < ItemCount(); ++i) {
        // The 12-pixel step must match Open's height and RowAt, or the pointer would pick a
        // different row from the one drawn.
        const int32_t rowTop = listY_ + 4 + 12 * i;
        uint32_t colour = ToolkitColours[8];
        if (i == hoverIndex_) {
            paint::Fill(listX_ + 6, rowTop, x2 - 4, rowTop + 12, ToolkitColours[9]);
            colour = ToolkitColours[10];
        }
        paint::TextClipped(listX_ + 6, rowTop + 10, paint::JustLeft, paint::JustLeft, colour,
                           items_[static_cast<size_t>(i)], listX_ + 6, listY_ + 2, x2 - 2, y2 - 2);
    }
    // The arrow events call DrawList without Draw, so it marks its own area.
    paint::Dirty(listX_, listY_, x2, y2);
}

void DropListBox::Draw() {
    if (saveBackground_) {
        // The first Draw saves what lies under the control and later ones put it back before
        // painting, so nothing of the control may be on the screen before that first call.
        if (!backgroundSaved_) {
            backgroundSaved_ = 1;
            SaveUnderInMemory();
        } else {
            RestoreUnderKeep();
        }
    }
    DrawField();
    if (open_) {
        DrawList();
    }
    paint::Dirty(x_, y_, x_ + width_ - 1, y_ + 20);
}
