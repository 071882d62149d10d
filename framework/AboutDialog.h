#pragma once
// The Help menu's About box: the program's name, version, credits and notices.

#include <memory>

#include "toolkit/Dialog.h"

class SkinButton;

class AboutDialog : public Dialog {
public:
    AboutDialog();
    ~AboutDialog() override;

    int32_t Show() override { return ShowWithoutSetup(); }
    void Draw() override;
    void OnInput() override;

    SkinButton* OkButton() const { return ok_.get(); }

private:
    std::unique_ptr<SkinButton> ok_;
};
