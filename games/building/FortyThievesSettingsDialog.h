/*
 * Declares the dialog that edits the stored Forty Thieves rules. It holds two sets of state: plain
 * numbers loaded from the options, and the controls the player changes, which it owns. It
 * overrides AfterControlsInput to keep the controls consistent with each other and WriteValues to
 * save them.
 */
#pragma once
// "Forty Thieves Rule Settings": partial moves, automatic flips, filled-in foundations, the deal's
// rows, face-down rows and columns, the redeals and the start card.

#include <memory>

#include "framework/RecycleChoices.h"
#include "framework/RuleSettingsDialog.h"

class CheckBox;
class DropListBox;
class GroupBox;
class MultiLineLabel;
class RadioButton;
class RadioGroup;
class SpinBox;

class FortyThievesSettingsDialog : public RuleSettingsDialog {
public:
    static constexpr int kRecycleChoices = RecycleChoices::kChoices;

    explicit FortyThievesSettingsDialog(bool restart);
    // Defined in the source file, where the control classes declared above are complete types, as
    // unique_ptr needs to delete them.
    ~FortyThievesSettingsDialog() override;

    int32_t Show() override;

    // The pointers handed out here stay owned by the dialog and are valid only while it lives.
    CheckBox* MovePartialBox() const { return movePartial_.get(); }
    CheckBox* AutoFlipBox() const { return autoFlip_.get(); }
    CheckBox* FilledInBox() const { return filledIn_.get(); }
    SpinBox* FaceDownSpin() const { return faceDown_.get(); }
    SpinBox* RowsSpin() const { return rows_.get(); }
    SpinBox* ColumnsSpin() const { return columns_.get(); }
    RadioButton* RecycleButton(int choice) const { return recycles_->Button(choice); }
    DropListBox* StartCardList() const { return startCard_.get(); }

protected:
    void AfterControlsInput() override;
    void WriteValues() override;

private:
    // The values read when the dialog was built.
    int32_t filledInValue_ = 0;
    int32_t columnsValue_ = 10;
    int32_t rowsValue_ = 4;
    int32_t recycleValue_ = 0;
    int32_t faceDownValue_ = 0;
    int32_t startCardValue_ = 12;
    int32_t movePartialValue_ = 0;
    int32_t autoFlipValue_ = 0;
    int32_t dontShowValue_ = 0;
    // The row count AfterControlsInput compares with, so that it acts only on a change; it is not
    // itself an option.
    int32_t rowsShown_ = 4;

    std::unique_ptr<CheckBox> movePartial_;
    std::unique_ptr<CheckBox> autoFlip_;
    std::unique_ptr<CheckBox> filledIn_;
    std::unique_ptr<SpinBox> faceDown_;
    std::unique_ptr<SpinBox> rows_;
    std::unique_ptr<SpinBox> columns_;
    std::unique_ptr<RecycleChoices> recycles_;
    std::unique_ptr<MultiLineLabel> startLabel_;
    std::unique_ptr<DropListBox> startCard_;
};
