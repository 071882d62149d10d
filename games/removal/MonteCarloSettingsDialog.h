#pragma once
// "Monte Carlo Rule Settings": when the grid closes up, and how many rows it has.

#include <memory>

#include "framework/RuleSettingsDialog.h"

class CheckBox;
class SpinBox;

class MonteCarloSettingsDialog : public RuleSettingsDialog {
public:
    explicit MonteCarloSettingsDialog(bool restart);
    ~MonteCarloSettingsDialog() override;

    int32_t Show() override;

    CheckBox* ShiftAfterAllMovesBox() const { return shiftAfterAllMoves_.get(); }
    SpinBox* RowsSpin() const { return rows_.get(); }

protected:
    void WriteValues() override;

private:
    int32_t rowsValue_ = 5;
    int32_t dontShowValue_ = 0;

    std::unique_ptr<CheckBox> shiftAfterAllMoves_;
    std::unique_ptr<SpinBox> rows_;
};
