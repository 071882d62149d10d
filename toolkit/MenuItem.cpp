/*
 * Turns the input globals into opening and closing menus and into menu commands, and draws bar
 * titles, popup entries and separators. Input runs downward: a title first carries out the request
 * left from its previous input, then lets its active popup handle the step, then looks at Alt
 * keys, Esc, the mouse and its own letter. An entry answers by setting CurrentEvent to 1 and
 * CommandId to its id, which the title sees as soon as the popup returns and takes as the sign to
 * close. PopupMode, MenuKeyNavigation and MenuMnemonicUsed are shared by all items, so the order
 * of these stages matters.
 */
#include "toolkit/MenuItem.h"

#include "toolkit/InputSteps.h"
#include "toolkit/MenuBar.h"
#include "toolkit/Paint.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/Toolkit.h"

MenuItem::MenuItem(PopupMenu* popup, const char* text, int32_t flags)
    : ButtonBase(popup, 0, 0, 0, 0, text), ownerPopup_(popup) {
    // The popup must already have its width, because an entry copies it once here. With a text
    // height of 16 the entry becomes 24 high.
    flags_ = flags;
    mnemonic_ = Mnemonic::TakeMenuEntry(text_);
    if (flags & (MenuEntry | MenuEntryAlt)) {
        width_ = popup->GetWidth();
        height_ = paint::TextHeight(text_) + 8;
    }
}

MenuItem::MenuItem(MenuBar* bar, const MenuTitleArt& art, int32_t x, int32_t y, int32_t width,
                   int32_t height, const char* text)
    : ButtonBase(bar, 0, 0, 0, 0, text), art_(art) {
    // The base constructor gets zeros and the real rectangle is assigned afterwards, so x and y
    // stay the screen coordinates the caller gave.
    flags_ = MenuTitle;
    mnemonic_ = Mnemonic::Take(text_);
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
}

MenuItem::~MenuItem() = default;

// Holds one popup, and a second call replaces the first. The pointer is not owning: nothing in
// this class deletes the popup.
int32_t MenuItem::AddControl(Widget* popup) {
    popupControl_ = popup;
    return 1;
}

// The cast is unchecked, so nothing but a PopupMenu may be registered through AddControl.
PopupMenu* MenuItem::Popup() const {
    return static_cast<PopupMenu*>(popupControl_);
}

int32_t MenuItem::RemoveControl(Widget* popup) {
    // If popup B has replaced A, a late removal of A must leave B registered.
    if (popup == popupControl_) {
        popupControl_ = nullptr;
    }
    return 0;
}

// An attached popup shifts by the same distance, so it keeps its place relative to the title.
void MenuItem::MoveBy(int32_t dx, int32_t dy) {
    Control::MoveBy(dx, dy);
    if (Popup() != nullptr) {
        Popup()->MoveBy(dx, dy);
    }
}

void MenuItem::MoveTo(int32_t nx, int32_t ny) {
    Control::MoveTo(nx, ny);
    // Unlike MoveBy, this passes on the target itself, not the distance the title moved.
    if (Popup() != nullptr) {
        Popup()->MoveTo(nx, ny);
    }
}

void MenuItem::Centre() {
    Control::Centre();
    if (Popup() != nullptr) {
        Popup()->Centre();
    }
}

void MenuItem::CentreHorizontally() {
    Control::CentreHorizontally();
    if (Popup() != nullptr) {
        Popup()->CentreHorizontally();
    }
}

void MenuItem::CentreVertically() {
    Control::CentreVertically();
    if (Popup() != nullptr) {
        Popup()->CentreVertically();
    }
}

// A title answers for its popup too, so a change inside the menu is reported even when the title
// itself is unchanged. ClearDirty clears both for the same reason.
int32_t MenuItem::NeedsPresent() {
    return Widget::NeedsPresent() || (Popup() != nullptr && Popup()->NeedsPresent());
}

void MenuItem::ClearDirty() {
    Widget::ClearDirty();
    if (Popup() != nullptr) {
        Popup()->ClearDirty();
    }
}

// Valid for titles alone: an entry is built with a PopupMenu as its parent. The helpers that go
// through Bar() must therefore stay out of the entry code.
MenuBar* MenuItem::Bar() const {
    return static_cast<MenuBar*>(parent_);
}

bool MenuItem::BarAwake() const {
    return parent_ == nullptr || Bar()->IsAwake();
}

void MenuItem::DrawIfAwake() {
    if (BarAwake()) {
        Draw();
    }
}

bool MenuItem::PointerOutsideBar() const {
    return parent_ == nullptr || !Bar()->PointIn(MouseX, MouseY);
}

bool MenuItem::PointerInBarStrict() const {
    return parent_ != nullptr && Bar()->PointIn(MouseX, MouseY);
}

// A title tests the popup it opens, an entry the popup that contains it. Having no popup counts as
// outside.
bool MenuItem::PointerOutsidePopup() const {
    const PopupMenu* popup = IsTitle() ? Popup() : ownerPopup_;
    return popup == nullptr || !popup->PointIn(MouseX, MouseY);
}

void MenuItem::HidePopupIfActive() {
    if (Popup() != nullptr && Popup()->IsActive()) {
        Popup()->Hide();
    }
}

void MenuItem::HandleInput() {
    if (IsTitle()) {
        TitleInput();
    } else if (flags_ & (MenuEntry | MenuEntryAlt)) {
        // Entries of an inactive popup must not react, or their letters would raise commands while
        // the menu is closed.
        if (ownerPopup_ != nullptr && ownerPopup_->IsActive()) {
            EntryInput();
        }
    }
}

// A letter key raises the item's command and closes the menus. The key is used up, so a title
// later on the bar with the same letter does not take the command over. Arrow and other
// navigation keys translate to letters too (Right is 'M', Down 'P'); they are never taken as
// a letter, or Right in the Game menu would choose "Main Menu".
void MenuItem::LetterKey() {
    // Codes 6 to 17 run from Tab to Right; for example Right arrives as event 17 with 'M' in
    // KeyChar and is turned away here.
    const bool navigation = CurrentEvent >= 6 && CurrentEvent <= 17;
    if (KeyKind != 1 || navigation || !mnemonic_.Matches(KeyChar)) {
        return;
    }
    CurrentEvent = 1;
    // A title's command is known to no handler, but its id comes from the widget counter, which
    // in a long session reaches the entries' fixed command ids: it reports no id at all.
    CommandId = IsTitle() ? 0 : id_;
    highlighted_ = 0;
    focus_ = FocusNone;
    Repaint();
    // A title does not hide its popup here. The bar finds PopupMode at 0 after passing the input
    // on and calls CloseIfStillShown.
    PopupMode = 0;
    MenuMnemonicUsed = 1;
    popupRequest_ = 1;
    KeyKind = 0;
}

// Carries out what an earlier call asked for: request 1 opens the popup, 2 ends the menu mode.
// While MenuMnemonicUsed is set, request 1 closes instead, which is how a title's own letter ends:
// LetterKey sets both, and the last branch here resets both.
void MenuItem::TitlePendingRequest() {
    if (popupRequest_ == 1 && !MenuMnemonicUsed) {
        popupRequest_ = 0;
        PopupMode = 1;
        if (Popup() != nullptr) {
            Popup()->Show();
        }
        Draw();
    } else if (popupRequest_ == 2) {
        popupRequest_ = 0;
        PopupMode = 0;
        MenuMnemonicUsed = 0;
    } else if (popupRequest_ == 1) {
        popupRequest_ = 0;
        PopupMode = 0;
        highlighted_ = 0;
        focus_ = FocusNone;
        MenuMnemonicUsed = 0;
        Repaint();
    }
}

// Leaves PopupMode alone, so that while the user moves along the bar the menu mode stays on for
// the title that takes over.
void MenuItem::CloseTitle() {
    highlighted_ = 0;
    focus_ = FocusNone;
    DrawIfAwake();
    HidePopupIfActive();
    dirty_ = 1;
}

// The popup is not shown yet; TitlePendingRequest does that at the start of the next TitleInput.
// PopupMode rises at once, so the rest of the step already counts as having a menu open.
void MenuItem::AskToOpen() {
    highlighted_ = 1;
    focus_ = FocusFocused;
    DrawIfAwake();
    popupRequest_ = 1;
    dirty_ = 1;
    PopupMode = 1;
}

void MenuItem::TitleAltKey() {
    if (AltKeyEvent == 26) {
        altReleased_ = true;
        return;
    }
    if (AltKeyEvent != 25) {
        return;
    }
    // Any system key going down closes the active popup first. This clears highlighted_, so the
    // title's own letter passes the test below and opens the menu again.
    if (Popup() != nullptr && Popup()->IsActive()) {
        Popup()->Hide();
        openedByKey_ = false;
        PopupMode = 0;
        highlighted_ = 0;
        focus_ = FocusNone;
        Repaint();
    }
    if (mnemonic_.MatchesVirtualKey(static_cast<int32_t>(MessageParam)) && !disabled_ && !highlighted_) {
        openedByKey_ = true;
        highlighted_ = 1;
        focus_ = FocusFocused;
        DrawIfAwake();
        // PopupMode is raised when the request is carried out. Until then highlighted_ marks the
        // title as open. MenuMnemonicUsed must be cleared, or a leftover value would turn the
        // request into a close.
        popupRequest_ = 1;
        MenuMnemonicUsed = 0;
        MenuKeyNavigation = 0;
        PlayButtonSound();
    }
}

void MenuItem::TitlePress() {
    if (PointerOver()) {
        if (!disabled_ && !highlighted_) {
            highlighted_ = 1;
            focus_ = FocusFocused;
            Draw();
            popupRequest_ = 1;
            dirty_ = 1;
            PopupMode = 1;
            PlayButtonSound();
        }
        // A press on a title that is already open changes nothing, so a second click does not
        // close the menu.
        return;
    }
    const bool outsidePopup = PointerOutsidePopup();
    // A press inside the popup belongs to its entries. One elsewhere on the bar drops this title
    // but makes no request 2, since that would reset PopupMode under the title just pressed.
    if (PointerOutsideBar() && Popup() != nullptr && Popup()->IsShown() && outsidePopup) {
        popupRequest_ = 2;
    }
    if ((highlighted_ || focus_ != FocusNone || openedByKey_) && outsidePopup) {
        highlighted_ = 0;
        focus_ = FocusNone;
        Repaint();
        HidePopupIfActive();
    }
}

void MenuItem::TitleHeld() {
    if (PointerOver()) {
        if (PopupMode > 0 && !highlighted_ && !disabled_) {
            AskToOpen(); // dragging along the bar opens each title in turn
        }
        return;
    }
    // Dragging off the bar keeps the menu open, so the pointer can travel down to the entries.
    if (PopupMode > 0 && PointerInBarStrict() && PointerOutsidePopup() && highlighted_) {
        CloseTitle();
    }
}

void MenuItem::TitleMove() {
    if (PointerOver()) {
        if (highlighted_ || focus_ != FocusNone || disabled_) {
            return;
        }
        if (PopupMode <= 0) {
            focus_ = FocusFocused; // the hover look, which is the open picture
            Repaint();
        } else {
            AskToOpen(); // pointing at another title while a menu is open opens it
        }
        return;
    }
    if (PopupMode > 0) {
        if (PointerInBarStrict() && (highlighted_ || focus_ != FocusNone || openedByKey_)) {
            CloseTitle();
            openedByKey_ = false;
        }
    } else if (focus_ != FocusNone && !highlighted_) {
        // The hover ends. A highlighted title is not hovered but opening (Alt and its letter,
        // with the pointer elsewhere): it keeps its focus, which Right and Left move on from.
        focus_ = FocusNone;
        Repaint();
    }
}

void MenuItem::TitleInput() {
    // Runs first, so a popup requested in the previous step is already shown and gets this step's
    // input.
    TitlePendingRequest();
    if (Popup() != nullptr && Popup()->IsActive()) {
        Popup()->HandleInput();
        if (CurrentEvent == 1) {
            Popup()->Hide();
            PopupMode = 0;
            highlighted_ = 0;
            focus_ = FocusNone;
            // The menu closed through a command: a letter that raised it must not make the next
            // title opened with the mouse close again.
            MenuMnemonicUsed = 0;
            Repaint();
        }
    }
    TitleAltKey();
    if ((focus_ != FocusNone || highlighted_) && KeyChar == 27) {
        PopupMode = 0;
        highlighted_ = 0;
        focus_ = FocusNone;
        HidePopupIfActive();
        DrawIfAwake();
        dirty_ = 1;
    }
    // A release (4) has no branch: clicking a title and letting go leaves its menu open.
    if (MouseEvent == 2) {
        TitlePress();
    } else if (MouseEvent == 3) {
        TitleHeld();
    } else if (MouseEvent == 1 && !MenuKeyNavigation) {
        TitleMove();
    }
    // Comes last because the popup's entries have the first claim on a letter; one that takes it
    // sets KeyKind to 0, and this call then does nothing.
    LetterKey();
}

void MenuItem::EntryMouse() {
    const bool over = PointerOver();
    switch (MouseEvent) {
    case 2:
        MenuKeyNavigation = 0;
        // A press just highlights; the command waits for the release.
        if (over && !highlighted_) {
            highlighted_ = 1;
            focus_ = FocusFocused;
            Repaint();
            PlayButtonSound();
        } else if (!over && PointerOutsidePopup() && (focus_ != FocusNone || highlighted_)) {
            PopupMode = 0;
            focus_ = FocusNone;
            highlighted_ = 0;
            dirty_ = 1;
        }
        break;
    case 3:
        PopupMode = 1;
        MenuKeyNavigation = 0;
        if (over && !highlighted_ && focus_ == FocusNone && !disabled_) {
            highlighted_ = 1;
            focus_ = FocusFocused;
            Repaint();
        } else if (!over && (focus_ != FocusNone || highlighted_)) {
            highlighted_ = 0;
            focus_ = FocusNone;
            Repaint();
        }
        break;
    case 4:
        MenuKeyNavigation = 0;
        // The press need not have been on this entry: press a title, drag down and let go here,
        // and the command is raised. On a disabled entry or a separator the look is cleared but
        // PopupMode is kept.
        if (over) {
            highlighted_ = 0;
            focus_ = FocusNone;
            if (!disabled_ && !IsSeparator()) {
                CurrentEvent = 1;
                CommandId = id_;
                PopupMode = 0;
            }
        }
        break;
    default:
        // Hovering follows the pointer, except while the keyboard walks the entries.
        if (MenuKeyNavigation) {
            break;
        }
        if (over && focus_ == FocusNone) {
            focus_ = FocusFocused;
            Repaint();
        } else if (!over && focus_ != FocusNone) {
            focus_ = FocusNone;
            Repaint();
        }
        break;
    }
}

void MenuItem::EntryInput() {
    EntryMouse();
    // True when EntryMouse has just raised this entry's own command; the key handling is then
    // skipped.
    const bool released = MouseEvent == 4 && CurrentEvent == 1 && CommandId == id_;
    if (!released) {
        // Up, Down, Left and Right hand the menu to the keyboard. The flag stops EntryMouse from
        // pulling the focus back to a resting pointer.
        if (CurrentEvent == 8 || CurrentEvent == 9 || CurrentEvent == 10 || CurrentEvent == 17) {
            MenuKeyNavigation = 1;
            if (focus_ == FocusFocused) {
                Repaint();
            }
        } else if (!disabled_ && focus_ != FocusNone && KeyChar == 13) {
            // PopupMode is left to the owning title, which sees event 1 after the popup's turn and
            // closes the menu.
            CurrentEvent = 1;
            CommandId = id_;
            highlighted_ = 0;
            focus_ = FocusNone;
            MenuKeyNavigation = 0;
            KeyChar = 0; // one Enter raises one command
        }
    }
    LetterKey();
}

void MenuItem::Draw() {
    if (IsSeparator()) {
        paint::Copy(art_.page, art_.srcX, art_.srcY, art_.srcX + art_.pictureWidth,
                    art_.srcY + art_.pictureHeight - 1, x_ + 10, y_, true);
        paint::Dirty(x_ + 10, y_, x_ + 10 + art_.pictureWidth, y_ + art_.pictureHeight - 1);
        return;
    }
    if (IsTitle()) {
        const bool open = highlighted_ || focus_ != FocusNone;
        const int32_t sx = open ? art_.openX : art_.srcX;
        const int32_t sy = open ? art_.openY : art_.srcY;
        paint::Copy(art_.page, sx, sy, sx + art_.pictureWidth, sy + art_.pictureHeight, x_, y_,
                    false);
        paint::Dirty(x_, y_, x_ + art_.pictureWidth, y_ + art_.pictureHeight);
        return;
    }
    const uint32_t colour = (highlighted_ || focus_ != FocusNone) ? ThemeHighlightedMenuTextColour()
                                                                  : ThemeMenuTextColour();
    paint::Text(x_ + 10, y_ + 8, paint::JustLeft, paint::JustCentre, colour, text_);
    // A negative index means no letter to underline. The text starts at x_ + 10 and the line is
    // one pixel shorter at each end: if "O" is 9 wide and "Op" 17, underlining the "p" runs from
    // x_ + 20 to x_ + 26.
    if (mnemonic_.index >= 0) {
        const std::string_view caption(text_);
        const int32_t underline = y_ + height_ / 2 + 4;
        paint::Line(x_ + 11 + paint::TextWidth(caption.substr(0, mnemonic_.index)), underline,
                    x_ + 9 + paint::TextWidth(caption.substr(0, mnemonic_.index + 1)), underline,
                    colour);
    }
    if (checked_) {
        // The mark is 14 pixels wide at a fixed offset of 175, so it needs an entry at least 189
        // wide.
        paint::Copy(MenuPanelPage(), 201, 0, 215, 12, x_ + 175, y_ + 1, true);
    }
    paint::Dirty(x_, y_, x_ + width_ - 1, y_ + height_ - 1);
}

// Keeps PopupMode, because the OpenPopup that MoveBetweenTitles calls next does nothing unless it
// is above 0.
void MenuItem::ClosePopup() {
    if (PopupMode > 0 && (highlighted_ || focus_ != FocusNone)) {
        highlighted_ = 0;
        focus_ = FocusNone;
        DrawIfAwake();
        if (Popup() != nullptr) {
            Popup()->Hide();
        }
        dirty_ = 1;
    }
    HandleInput();
}

void MenuItem::CloseIfStillShown() {
    // The bar calls this for each title whenever no menu is open, so it must do nothing for a
    // hidden popup.
    if (Popup() != nullptr && Popup()->IsShown()) {
        CloseTitle();
    }
}

void MenuItem::OpenPopup() {
    if (PopupMode > 0 && !highlighted_ && !disabled_) {
        AskToOpen();
    }
    // Handling input right away carries out the request AskToOpen just made, so the popup appears
    // in this call and not a step later.
    HandleInput();
}
