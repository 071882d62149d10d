#include "toolkit/MenuBar.h"

#include "toolkit/InputSteps.h"
#include "toolkit/MenuItem.h"

int32_t MenuKeyNavigation = 0;
int32_t MenuMnemonicUsed = 0;

namespace {

// Where the pointer was at the last step: a real move hands the menus back to the mouse after
// the keyboard walked them.
int32_t LastPointerX = -1;
int32_t LastPointerY = -1;

} // namespace

MenuBar::MenuBar(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                 int32_t menuArt)
    : ControlGroup(parent, x, y, width, height), menuArt_(menuArt) {
    x_ = x;
    y_ = y;
    flags_ = SkipOnTab;
    if (parent != nullptr) {
        parent->SetClientTop(parent->ClientTop() + height);
    }
}

MenuBar::~MenuBar() = default;

int32_t MenuBar::Show() {
    active_ = 1;
    Draw();
    shown_ = 1;
    return 1;
}

void MenuBar::Hide() {
    active_ = 0;
    shown_ = 0;
}

void MenuBar::Draw() {
    DrawControls();
}

bool MenuBar::IsMenuOpen() {
    return PopupMode > 0;
}

bool MenuBar::PointInside(int32_t px, int32_t py) const {
    return x_ <= px && px <= x_ + width_ && y_ <= py && py <= y_ + height_;
}

// The bar sleeps while the pointer is away with no menu open: titles keep their last look and
// redraw nothing until the pointer comes back. Answers whether the step ends here.
bool MenuBar::Sleep() {
    if (MouseEvent != 1) {
        return false;
    }
    const bool inside = PointInside(MouseX, MouseY);
    if (awake_ && PopupMode == 0 && !inside) {
        awake_ = 0;
        dirty_ = 1;
        return true;
    }
    if (!awake_ && inside) {
        awake_ = 1;
        dirty_ = 1;
        Draw();
        return true;
    }
    return false;
}

bool MenuBar::AnyTitleOpen() const {
    for (Widget* title : controls_->Members()) {
        if (title->IsHighlighted()) {
            return true;
        }
    }
    return false;
}

MenuItem* MenuBar::TitleAfter(MenuItem* title, bool forward) const {
    return static_cast<MenuItem*>(forward ? controls_->NextOf(title) : controls_->PrevOf(title));
}

void MenuBar::MoveBetweenTitles(bool forward) {
    auto* current = static_cast<MenuItem*>(CurrentChild());
    if (current == nullptr) {
        return;
    }
    const bool hadFocus = current->GetFocus() != FocusNone;
    current->ClosePopup();
    if (hadFocus) {
        current->SetFocus(FocusNone);
        current->Draw();
        current = TitleAfter(current, forward);
    } else if (!forward) {
        current = static_cast<MenuItem*>(controls_->LastMember());
    }
    MakeCurrent(current);
    current->SetFocus(FocusFocused);
    current->Draw();
    current->OpenPopup();
    CurrentEvent = 0;
}

void MenuBar::HandleInput() {
    if (MouseEvent == 1 && (MouseX != LastPointerX || MouseY != LastPointerY)) {
        MenuKeyNavigation = 0;
    }
    LastPointerX = MouseX;
    LastPointerY = MouseY;
    if (PopupMode > 0) {
        awake_ = 1; // a menu is in use, whatever the pointer does
    }
    if (Sleep() || disabled_) {
        return;
    }
    PassInputToChildren();
    // A title's letter closes the menus while the open popup has had its turn already; no popup
    // stays on screen once no menu is open.
    if (!IsMenuOpen()) {
        for (Widget* title : controls_->Members()) {
            static_cast<MenuItem*>(title)->CloseIfStillShown();
        }
    }
    if (awake_ && PopupMode == 0 && !PointInside(MouseX, MouseY) && !AnyTitleOpen()) {
        awake_ = 0;
        dirty_ = 1;
        return;
    }
    if (PopupMode > 0 && CurrentEvent == 17) {
        MoveBetweenTitles(true);
    } else if (PopupMode > 0 && CurrentEvent == 10) {
        MoveBetweenTitles(false);
    }
}
