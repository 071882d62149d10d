#pragma once
// One item of the menu system: a title on the menu bar (MenuTitle), owning its popup; an entry
// of a popup (MenuEntry), raising its fixed command id; or a separator picture. Entries show a
// check mark while checked.

#include "toolkit/ButtonBase.h"
#include "toolkit/Mnemonic.h"

class PopupMenu;
class MenuBar;

inline constexpr int32_t MenuTitle = 1;
inline constexpr int32_t MenuEntry = 2;
inline constexpr int32_t MenuSeparator = 8;
inline constexpr int32_t MenuEntryAlt = 0x10;

// Where a title's two looks lie on its picture page.
struct MenuTitleArt {
    int32_t srcX, srcY;   // closed look
    int32_t openX, openY; // open look
    int32_t pictureWidth, pictureHeight;
    int32_t page;
};

class MenuItem : public ButtonBase {
public:
    // An entry (or separator) of a popup; its fixed command id is given with SetId.
    MenuItem(PopupMenu* popup, const char* text, int32_t flags);
    // A title on the bar, at screen coordinates.
    MenuItem(MenuBar* bar, const MenuTitleArt& art, int32_t x, int32_t y, int32_t width,
             int32_t height, const char* text);
    ~MenuItem() override;

    void HandleInput() override;
    void Draw() override;
    void MoveBy(int32_t dx, int32_t dy) override;
    void MoveTo(int32_t x, int32_t y) override;
    void Centre() override;
    void CentreHorizontally() override;
    void CentreVertically() override;
    int32_t AddControl(Widget* popup) override;
    int32_t RemoveControl(Widget* popup) override;
    int32_t NeedsPresent() override;
    void ClearDirty() override;

    void OpenPopup();
    void ClosePopup();
    // Takes away a popup still shown after the menus closed (a title's letter closes them).
    void CloseIfStillShown();
    PopupMenu* Popup() const;
    bool IsTitle() const { return (flags_ & MenuTitle) != 0; }
    bool IsSeparator() const { return (flags_ & MenuSeparator) != 0; }

private:
    void TitleInput();
    void TitlePendingRequest();
    void TitleAltKey();
    void TitlePress();
    void TitleHeld();
    void TitleMove();
    void CloseTitle();
    void AskToOpen();
    void EntryInput();
    void EntryMouse();
    void LetterKey();
    bool BarAwake() const;
    MenuBar* Bar() const;
    bool PointerInBarStrict() const;
    bool PointerOutsideBar() const;
    bool PointerOutsidePopup() const;
    void DrawIfAwake();
    void HidePopupIfActive();

    // The popup registers itself from its base constructor, before it is a PopupMenu; it is
    // taken for one only once it is fully built.
    Widget* popupControl_ = nullptr;
    PopupMenu* ownerPopup_ = nullptr;
    int32_t popupRequest_ = 0;
    MenuTitleArt art_{};
    Mnemonic mnemonic_;
    bool altReleased_ = false;
    bool openedByKey_ = false;
};
