#pragma once
// "Gate Rule Settings": partial moves, filled-in foundations, filling spaces from the waste, the
// recycles and the starting card.

#include <memory>

#include "framework/RuleSettingsDialog.h"

class CheckBox;
class DropListBox;
class MultiLineLabel;
class RecycleChoices;

class GateSettingsDialog : public RuleSettingsDialog {
public:
    explicit GateSettingsDialog(bool restart);
    ~GateSettingsDialog() override;

    int32_t Show() override;

    CheckBox* MovePartialBox() const { return movePartial_.get(); }
    CheckBox* FilledInBox() const { return filledIn_.get(); }
    CheckBox* FillFromWasteBox() const { return fillFromWaste_.get(); }
    RecycleChoices& Recycles() const { return *recycles_; }
    DropListBox* StartCardList() const { return startCard_.get(); }

protected:
    void WriteValues() override;

private:
    // The values read when the dialog was built.
    int32_t recyclesValue_ = 0;
    int32_t startCardValue_ = -1;
    int32_t dontShowValue_ = 0;

    std::unique_ptr<CheckBox> movePartial_;
    std::unique_ptr<CheckBox> filledIn_;
    std::unique_ptr<CheckBox> fillFromWaste_;
    std::unique_ptr<RecycleChoices> recycles_;
    std::unique_ptr<MultiLineLabel> startLabel_;
    std::unique_ptr<DropListBox> startCard_;
};
