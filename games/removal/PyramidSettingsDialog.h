#pragma once
// "Pyramid Rule Settings": seven or six rows and the recycles. Both Pyramid games open it; it
// edits Pyramid I's rules, which Pyramid II does not play.

#include <memory>

#include "framework/RecycleChoices.h"
#include "framework/RuleSettingsDialog.h"

class GroupBox;
class RadioButton;
class RadioGroup;

class PyramidSettingsDialog : public RuleSettingsDialog {
public:
    explicit PyramidSettingsDialog(bool restart);
    ~PyramidSettingsDialog() override;

    int32_t Show() override;

    RadioButton* SevenRowsButton() const { return seven_.get(); }
    RadioButton* SixRowsButton() const { return six_.get(); }
    const RecycleChoices& Recycles() const { return *recycles_; }

protected:
    void WriteValues() override;

private:
    int32_t sevenRowsValue_ = 1;
    int32_t recyclesValue_ = 0;
    int32_t dontShowValue_ = 0;

    std::unique_ptr<GroupBox> rowsFrame_;
    std::unique_ptr<RadioGroup> rowsGroup_;
    std::unique_ptr<RadioButton> seven_;
    std::unique_ptr<RadioButton> six_;
    std::unique_ptr<RecycleChoices> recycles_;
};
