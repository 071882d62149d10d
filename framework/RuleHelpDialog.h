#pragma once
// The Help menu's rules text: the current game's section of "HELP.TXT", page by page, with
// "<<" and ">>" when it has more than one page.

#include <memory>

#include "framework/HelpText.h"
#include "toolkit/Dialog.h"

class SkinButton;

class RuleHelpDialog : public Dialog {
public:
    explicit RuleHelpDialog(const std::string& gameTitle);
    ~RuleHelpDialog() override;

    int32_t Show() override { return ShowWithoutSetup(); }
    void Draw() override;
    void OnInput() override;

    // Reads the game's section of "HELP.TXT" again.
    void LoadSection();

    int32_t PageCount() const { return static_cast<int32_t>(pages_.size()); }
    int32_t CurrentPage() const { return page_; }
    SkinButton* OkButton() const { return ok_.get(); }
    SkinButton* PreviousButton() const { return previous_.get(); }
    SkinButton* NextButton() const { return next_.get(); }

private:
    void TurnTo(int32_t page);
    void DrawPage();

    std::string title_;
    std::vector<HelpPage> pages_;
    int32_t page_ = 0;
    std::unique_ptr<SkinButton> ok_;
    std::unique_ptr<SkinButton> previous_;
    std::unique_ptr<SkinButton> next_;
};
