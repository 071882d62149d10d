#pragma once
// A column of menu entries below its title, drawn over a picture strip: the body from the top of
// the skin, the entries, then a bottom strip. Up and Down walk the entries.

#include "toolkit/ControlGroup.h"

class MenuItem;

struct PopupSkin {
    int32_t skinX, skinY; // top-left of the body picture on the page
    int32_t width;
    int32_t topMargin;
    int32_t bottomX, bottomY, bottomWidth, bottomHeight;
    int32_t page;
};

class PopupMenu : public ControlGroup {
public:
    PopupMenu(MenuItem* title, const PopupSkin& skin);
    ~PopupMenu() override;

    int32_t Show() override;
    void Hide() override;
    void HandleInput() override;
    void Draw() override;

    // Deletes every entry that was added with AddEntry, leaving the popup empty.
    void DeleteItems();
    // Creates an entry with its fixed command id; the popup owns it until DeleteItems.
    MenuItem* AddEntry(const char* caption, int32_t commandId, bool checked = false);

    MenuItem* Title() const { return title_; }

private:
    void WalkEntries(bool forward);

    MenuItem* title_;
    PopupSkin skin_;
    std::vector<std::unique_ptr<MenuItem>> entries_;
};
