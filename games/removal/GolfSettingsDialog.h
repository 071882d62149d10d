/*
 * Declares a rule dialog that owns its controls through unique pointers and lends them out as raw
 * pointers, which stay valid no longer than the dialog itself.
 */
#pragma once
// "Golf Rule Settings": wrap-around, the first card turned at the deal and the layout.

#include <memory>

#include "framework/RuleSettingsDialog.h"

class CheckBox;
class GroupBox;
class RadioButton;
class RadioGroup;

class GolfSettingsDialog : public RuleSettingsDialog {
public:
    explicit GolfSettingsDialog(bool restart);
    // Defined out of line because the control classes are only forward-declared here, and a
    // unique_ptr needs the complete type to delete what it owns.
    ~GolfSettingsDialog() override;

    int32_t Show() override;

    CheckBox* WrapAroundBox() const { return wrapAround_.get(); }
    CheckBox* FlipFirstBox() const { return flipFirst_.get(); }
    RadioButton* SevenByFiveButton() const { return sevenByFive_.get(); }
    RadioButton* SixBySixButton() const { return sixBySix_.get(); }

protected:
    void WriteValues() override;

private:
    int32_t sevenByFiveValue_ = 1;
    int32_t dontShowValue_ = 0;

    std::unique_ptr<CheckBox> wrapAround_;
    std::unique_ptr<CheckBox> flipFirst_;
    std::unique_ptr<GroupBox> layoutFrame_;
    std::unique_ptr<RadioGroup> layoutGroup_;
    std::unique_ptr<RadioButton> sevenByFive_;
    std::unique_ptr<RadioButton> sixBySix_;
};
