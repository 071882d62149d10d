#pragma once
// The menu bar docked at the top of a container: it takes its height off the container's client
// area, holds the titles, and moves between them with Left and Right while a menu is open.

#include "toolkit/ControlGroup.h"

class MenuItem;

class MenuBar : public ControlGroup {
public:
    MenuBar(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height, int32_t menuArt);
    ~MenuBar() override;

    int32_t Show() override;
    void Hide() override;
    void HandleInput() override;
    void Draw() override;

    // A popup of the menu system is open (PopupMode above 0).
    static bool IsMenuOpen();
    bool IsAwake() const { return awake_ != 0; }
    // The menu art the bar was built with; its titles draw from it.
    int32_t MenuArt() const { return menuArt_; }
    // Edges included; the strict test is the widget's PointIn.
    bool PointInside(int32_t px, int32_t py) const;

private:
    bool Sleep();
    bool AnyTitleOpen() const;
    void MoveBetweenTitles(bool forward);
    MenuItem* TitleAfter(MenuItem* title, bool forward) const;

    int32_t menuArt_;
    int32_t awake_ = 1;
};

// Set once an arrow key was used inside an open popup; while set, pointer moves over the titles
// are ignored, so the keyboard keeps the menu it chose.
extern int32_t MenuKeyNavigation;
// Set after an item raised its command through its letter key, so the title that asked to open
// in the same step closes instead.
extern int32_t MenuMnemonicUsed;
