#pragma once
// A 21-pixel text field with an arrow that opens a list of strings below it; choosing a string
// copies it into the field. While the list is open PopupMode is -1 and every other control sits
// out.

#include "toolkit/ButtonBase.h"

class DropListBox : public ButtonBase {
public:
    static constexpr int32_t MaxItems = 1024;

    DropListBox(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t maxLength,
                int32_t saveBackground);
    ~DropListBox() override;

    void HandleInput() override;
    void Draw() override;
    void Hide() override;

    // Appends a copy (cut to the field's length); answers its index, -1 when the list is full.
    int32_t AddItem(const char* text);
    void SelectItem(int32_t index);

    const std::string& FieldText() const { return field_; }
    int32_t SelectedIndex() const { return selectedIndex_; }
    int32_t HoverIndex() const { return hoverIndex_; }
    int32_t ItemCount() const { return static_cast<int32_t>(items_.size()); }
    bool IsOpen() const { return open_ != 0; }

private:
    void Open();
    void Close();
    void SyncSelectionWithField();
    int32_t RowAt(int32_t py) const;
    bool PointerInField() const;
    bool PointerInList() const;
    void PressInput();
    void OpenListKeys();
    void DrawField();
    void DrawList();

    std::string field_;
    int32_t maxLength_;
    int32_t saveBackground_;
    int32_t backgroundSaved_ = 0;
    int32_t selectedIndex_ = -1;
    int32_t hoverIndex_ = -1;
    std::vector<std::string> items_;
    int32_t open_ = 0;
    std::vector<uint8_t> listBackground_;
    int32_t listX_ = 0, listY_ = 0, listWidth_ = 0, listHeight_ = 0;
};
