#pragma once
// A text button composed from the button strip of the dialog art, with an "&" mnemonic (no Alt
// needed) and a hover colour: every text button of the dialogs and the message box.

#include "toolkit/HoverButton.h"
#include "toolkit/Mnemonic.h"

class SkinButton : public HoverButton {
public:
    SkinButton(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height, int32_t page,
               const char* text);

    int32_t Show() override;
    void Hide() override;
    void Draw() override;

protected:
    bool ShortcutKeyed() const override;

private:
    void DrawFace();
    void DrawLabel();

    int32_t page_;
    Mnemonic mnemonic_;
};
