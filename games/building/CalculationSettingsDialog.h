/*
 * Holds the stored pattern and the launch flag in members until Show copies them into the
 * controls.
 */
#pragma once
// "Calculation Rule Settings": the starting-card pattern of the four foundations.

#include <memory>

#include "framework/RuleSettingsDialog.h"

class DropListBox;
class MultiLineLabel;

class CalculationSettingsDialog : public RuleSettingsDialog {
public:
    static constexpr const char* kOptionsKey = "Calculation";

    explicit CalculationSettingsDialog(bool restart);
    // Defined in the source file, where the controls' types are complete, as unique_ptr needs to
    // delete them.
    ~CalculationSettingsDialog() override;

    int32_t Show() override;

    DropListBox* PatternList() const { return pattern_.get(); }

protected:
    void WriteValues() override;

private:
    int32_t patternValue_ = 12;
    int32_t dontShowValue_ = 0;
    std::unique_ptr<MultiLineLabel> label_;
    std::unique_ptr<DropListBox> pattern_;
};
