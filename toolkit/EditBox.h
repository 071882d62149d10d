#pragma once
// A single-line text field, 21 pixels high, with its label to its left, a caret, mouse selection
// and at most 100 printable characters.

#include "toolkit/ButtonBase.h"
#include "toolkit/Mnemonic.h"

class EditBox : public ButtonBase {
public:
    static constexpr int32_t MaxLength = 100;

    EditBox(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t ignored, const char* label,
            int32_t saveBackground);

    void HandleInput() override;
    void Draw() override;

    // The content; a text longer than MaxLength leaves the content as it was.
    void SetText(const std::string& text) override;
    const std::string& GetText() const override { return content_; }
    int32_t GetTextLength() const override { return static_cast<int32_t>(content_.size()); }

    int32_t Caret() const { return caret_; }
    int32_t SelectionStart() const { return selectionStart_; }
    int32_t SelectionEnd() const { return selectionEnd_; }

private:
    void PressInside();
    void DragSelect();
    void EditKeys();
    void Backspace();
    void DeleteAtCaret();
    void Insert(char c);
    bool HasSelection() const { return selectionStart_ >= 0; }
    void RemoveSelection();
    int32_t BoundaryNearest(int32_t px) const;
    int32_t BoundaryAtOrLeft(int32_t px) const;
    int32_t PrefixWidth(int32_t count) const;
    int32_t LabelWidth() const;
    void DrawLabel(int32_t labelWidth);
    void DrawContent();

    std::string content_;
    int32_t caret_ = 0;
    int32_t saveBackground_;
    int32_t backgroundSaved_ = 0;
    int32_t pressX_ = 0, pressY_ = 0;
    int32_t selectionStart_ = -1, selectionEnd_ = -1;
    int32_t dragging_ = 0;
    Mnemonic mnemonic_;
};
