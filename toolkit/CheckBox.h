#pragma once
// A 12-pixel box with a label to its right; a click, Space or its mnemonic (with or without Alt)
// toggles it. Labels wider than maxWidth wrap onto two lines at a space.

#include "toolkit/ButtonBase.h"
#include "toolkit/Mnemonic.h"

// A label cut into at most two lines that fit a width.
struct WrappedLabel {
    std::string line1;
    std::string line2;
    bool wrapped() const { return !line2.empty(); }
};

class CheckBox : public ButtonBase {
public:
    CheckBox(Widget* parent, int32_t x, int32_t y, const char* text, int32_t saveBackground,
             int32_t maxWidth);

    void HandleInput() override;
    void Draw() override;

    // The cut of a label that fits maxWidth: at the last space that makes line 1 fit, else at
    // the first space, else not at all.
    static WrappedLabel Wrap(const std::string& label, int32_t maxWidth);

protected:
    // Shared with the radio button, which differs only in its mark and line centre.
    void DrawOptionControl(int32_t lineCentre, int32_t focusBottom, bool round);
    void PrepareBackground(const WrappedLabel& label);
    void DrawLabelLines(const WrappedLabel& label, int32_t lineCentre);
    void DrawFocusBox(const WrappedLabel& label, int32_t focusBottom);
    void DrawSquareMark();
    void DrawRoundMark();
    int32_t DirtyTop(const WrappedLabel& label) const;
    int32_t DirtyBottom(const WrappedLabel& label) const;
    bool MnemonicKeyed() const;
    // The control's letter was typed: it takes the focus, flips and raises event 4.
    void ToggleByMnemonic();

    int32_t saveBackground_;
    int32_t backgroundSaved_ = 0;
    int32_t maxWidth_;
    Mnemonic mnemonic_;
};
