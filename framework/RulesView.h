#pragma once
// The pattern of every game's rules view: a small dialog that lists the game's current option
// settings, one fixed line per option, with one OK button.

#include <memory>
#include <string>

#include "toolkit/Dialog.h"

class SkinButton;

// The word for a rank as the rules views write it ("Two" .. "Ace"); empty for any other value.
std::string RankName(int32_t rank);

class RulesView : public Dialog {
public:
    RulesView(const char* title, int32_t y, int32_t height);
    ~RulesView() override;

    int32_t Show() override { return ShowWithoutSetup(); }
    void Draw() override;
    void OnInput() override { CloseRulesViewOnOk(); }

    // The input step of every rules view: OK ends it with 2000.
    bool CloseRulesViewOnOk();

    SkinButton* OkButton() const { return ok_.get(); }

protected:
    // Each game's view draws its lines with DrawRuleLine.
    virtual void DrawRules() = 0;
    // Line `row` of the view: at (x + 20, y + 60 + spacing * row), in the rules font.
    void DrawRuleLine(int32_t row, const std::string& text, int32_t spacing = 20);

private:
    std::unique_ptr<SkinButton> ok_;
};
