/*
 * Holds the option values read at construction beside the controls that edit them; Show fills the
 * rank list and selects the stored rank, and WriteValues stores what the controls then show.
 */
#pragma once
// "Auld Lang Syne Rule Settings": filled-in foundations and the start rank.

#include <memory>

#include "framework/RuleSettingsDialog.h"

class CheckBox;
class DropListBox;
class MultiLineLabel;

class AuldLangSyneSettingsDialog : public RuleSettingsDialog {
public:
    explicit AuldLangSyneSettingsDialog(bool restart);
    // Defined where the control types are complete, as destroying their unique_ptr members
    // requires.
    ~AuldLangSyneSettingsDialog() override;

    int32_t Show() override;

    CheckBox* FilledInBox() const { return filledIn_.get(); }
    DropListBox* StartCardList() const { return startCard_.get(); }

protected:
    void WriteValues() override;

private:
    int32_t filledInValue_ = 0;
    int32_t startCardValue_ = 12;
    int32_t dontShowValue_ = 0;
    std::unique_ptr<CheckBox> filledIn_;
    std::unique_ptr<MultiLineLabel> startLabel_;
    std::unique_ptr<DropListBox> startCard_;
};
