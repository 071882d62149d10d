/*
 * Lays out, draws and steers a drop-down column of entries. AddEntry fills entries_, which owns
 * them, while controls_ lists the same widgets for layout, input and drawing. Position is fixed at
 * construction, but the height is worked out at each Show, so entries may change between openings.
 * Show saves the screen beneath and Hide restores it.
 */
#include "toolkit/PopupMenu.h"

#include "toolkit/InputSteps.h"
#include "toolkit/MenuItem.h"
#include "toolkit/Paint.h"

PopupMenu::PopupMenu(MenuItem* title, const PopupSkin& skin)
    : ControlGroup(title, 0, 0, 0, 0), title_(title), skin_(skin) {
    if (title != RootWidget) {
        x_ = title->GetX();
        y_ = title->GetY() + title->GetHeight();
    }
    width_ = skin.width;
    height_ = 0;
    // Keeps the menu inside a screen 800 pixels wide: one 150 wide under a title at 700 moves left
    // to 650.
    if (x_ + width_ > 800) {
        x_ = 800 - width_;
    }
}

PopupMenu::~PopupMenu() {
    DeleteItems();
}

MenuItem* PopupMenu::AddEntry(const char* caption, int32_t commandId, bool checked) {
    auto entry = std::make_unique<MenuItem>(this, caption, MenuEntry);
    entry->SetId(commandId);
    entry->SetChecked(checked ? 1 : 0);
    entries_.push_back(std::move(entry));
    return entries_.back().get();
}

void PopupMenu::DeleteItems() {
    // Unlink first: the entries' own unlinking happens only while the toolkit is up.
    for (auto& entry : entries_) {
        controls_->Remove(entry.get());
    }
    entries_.clear();
}

int32_t PopupMenu::Show() {
    active_ = 1;
    if (!controls_->IsEmpty()) {
        controls_->First();
        controls_->SelectCurrent();
        // With a top margin of 4, three entries of 20 and a bottom strip of 6, the height is 70
        // and the entries stand 4, 24 and 44 below y_.
        height_ = skin_.bottomHeight + skin_.topMargin;
        int32_t nextY = y_ + skin_.topMargin;
        for (Widget* entry : controls_->Members()) {
            entry->SetFocus(FocusNone);
            entry->SetX(x_);
            entry->SetY(nextY);
            nextY += entry->GetHeight();
            height_ += entry->GetHeight();
        }
    }
    // Must follow the layout, which settles the height, and precede Draw, or the menu itself would
    // be saved as its own background.
    SaveUnder();
    Draw();
    dirty_ = 1;
    shown_ = 1;
    return 1;
}

void PopupMenu::Hide() {
    paint::Dirty(x_, y_, x_ + width_ - 1, y_ + height_ - 1);
    active_ = 0;
    RestoreUnder();
    dirty_ = 1;
    shown_ = 0;
}

void PopupMenu::WalkEntries(bool forward) {
    Widget* current = CurrentChild();
    if (current == nullptr) {
        return;
    }
    // When no entry has the focus yet, the first key press only lights one up; moving on starts
    // with the second press.
    if (current->GetFocus() != FocusNone) {
        current->SetFocus(FocusNone);
        current->Draw();
        current = forward ? controls_->NextOf(current) : controls_->PrevOf(current);
        // Just one separator is stepped over, so two must not stand next to each other.
        if (static_cast<MenuItem*>(current)->IsSeparator()) {
            current = forward ? controls_->NextOf(current) : controls_->PrevOf(current);
        }
    } else if (!forward) {
        current = controls_->LastMember(); // Up on a menu just opened starts from the bottom
    }
    MakeCurrent(current);
    current->SetFocus(FocusFocused);
    current->Draw();
    dirty_ = 1;
    CurrentEvent = 0; // the key is used up: its letter ('P', 'H') must not choose anything
    KeyKind = 0;
}

void PopupMenu::HandleInput() {
    if (disabled_) {
        return;
    }
    for (Widget* entry : controls_->Members()) {
        entry->HandleInput();
        if (CurrentEvent == 1 && CommandId == entry->GetId()) {
            OnChildCommand(entry);
        }
    }
    // The entry the pointer focused is where the arrow keys go on from.
    for (Widget* entry : controls_->Members()) {
        if (entry->GetFocus() != FocusNone) {
            MakeCurrent(entry);
            break;
        }
    }
    if (CurrentEvent == 9) {
        WalkEntries(true);
    } else if (CurrentEvent == 8) {
        WalkEntries(false);
    }
}

void PopupMenu::Draw() {
    // The body stops where the bottom strip begins: for height 70 and a strip of 6 it fills 64
    // rows, and the strip goes at y_ + 64. Entries are drawn after the body, which would otherwise
    // cover them.
    const int32_t bodyBottom = skin_.skinY + height_ - skin_.bottomHeight - 1;
    paint::Copy(skin_.page, skin_.skinX, skin_.skinY, skin_.skinX + width_ - 1, bodyBottom, x_, y_,
                true);
    DrawControls();
    paint::Copy(skin_.page, skin_.bottomX, skin_.bottomY, skin_.bottomX + skin_.bottomWidth - 1,
                skin_.bottomY + skin_.bottomHeight - 1, x_, y_ + height_ - skin_.bottomHeight,
                true);
    paint::Dirty(x_, y_, x_ + width_ - 1, y_ + height_ - 1);
}
