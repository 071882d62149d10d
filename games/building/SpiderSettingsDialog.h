#pragma once
// "Spider Rule Settings": whether only complete suits go home, automatic flips, the deal's
// face-down rows and the start card.

#include <memory>

#include "framework/RuleSettingsDialog.h"

class CheckBox;
class DropListBox;
class MultiLineLabel;
class SpinBox;

class SpiderSettingsDialog : public RuleSettingsDialog {
public:
    // The store key of Spider's rules, which the dialogs of all three games edit.
    static constexpr const char* kOptionsKey = "Spider";

    explicit SpiderSettingsDialog(bool restart);
    ~SpiderSettingsDialog() override;

    int32_t Show() override;

    CheckBox* SuitAssembledBox() const { return suitAssembled_.get(); }
    CheckBox* AutoFlipBox() const { return autoFlip_.get(); }
    SpinBox* FaceDownSpin() const { return faceDown_.get(); }
    DropListBox* StartCardList() const { return startCard_.get(); }

protected:
    void WriteValues() override;

private:
    int32_t suitAssembledValue_ = 1;
    int32_t faceDownValue_ = 5;
    int32_t startCardValue_ = 12;
    int32_t autoFlipValue_ = 0;
    int32_t dontShowValue_ = 0;

    std::unique_ptr<CheckBox> suitAssembled_;
    std::unique_ptr<CheckBox> autoFlip_;
    std::unique_ptr<SpinBox> faceDown_;
    std::unique_ptr<MultiLineLabel> startLabel_;
    std::unique_ptr<DropListBox> startCard_;
};
