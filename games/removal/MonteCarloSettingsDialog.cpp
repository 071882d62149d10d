/*
 * Lets the player edit the stored Monte Carlo rules. The constructor reads the stored values and
 * builds the controls, Show puts the remaining values into them, and WriteValues stores what the
 * controls then hold.
 */
#include "games/removal/MonteCarloSettingsDialog.h"

#include <algorithm>
#include <climits>

#include "games/removal/MonteCarloGame.h"
#include "toolkit/CheckBox.h"
#include "toolkit/SpinBox.h"

namespace {

constexpr int32_t kNoWrap = 800;
// The stored value, the spin box and the value written back all use this lower limit, so they have
// to agree on it.
constexpr int32_t kFewestRows = 3;

} // namespace

MonteCarloSettingsDialog::MonteCarloSettingsDialog(bool restart)
    : RuleSettingsDialog(190, 220, "Monte Carlo Rule Settings", restart,
                         MonteCarloGame::kOptionsKey) {
    // Any stored integer is accepted because only zero or nonzero matters below.
    const int32_t shift = options_.ReadStored("ShiftAfterAllMoves", 1, INT_MIN, INT_MAX);
    rowsValue_ = options_.ReadStored("Rows", 5, kFewestRows, MonteCarloGame::kMaxRows);
    dontShowValue_ = options_.ReadStored("DontShowAgain", 0, INT_MIN, INT_MAX);
    shiftAfterAllMoves_ = std::make_unique<CheckBox>(
        this, 30, 60, "&Only shift cards after all possible moves.", 1, kNoWrap);
    rows_ = std::make_unique<SpinBox>(this, 83, 85, 20, "&Rows:", 1);
    rows_->SetRange(kFewestRows, MonteCarloGame::kMaxRows, 1);
    AddClosingControls(130, 170);
    shiftAfterAllMoves_->SetChecked(shift != 0 ? 1 : 0);
}

// Defined here because the header only declares CheckBox and SpinBox, and unique_ptr needs the
// complete types to delete them.
MonteCarloSettingsDialog::~MonteCarloSettingsDialog() = default;

int32_t MonteCarloSettingsDialog::Show() {
    DontShowBox()->SetChecked(dontShowValue_ != 0 ? 1 : 0);
    const int32_t shown = Dialog::Show();
    rows_->SetValue(rowsValue_);
    return shown;
}

// A value typed past the spin box's range is stored clamped: the grid holds five rows at most.
void MonteCarloSettingsDialog::WriteValues() {
    options_.WriteAll({
        {"Rows", std::clamp(rows_->GetValue(), kFewestRows, MonteCarloGame::kMaxRows)},
        {"ShiftAfterAllMoves", shiftAfterAllMoves_->IsChecked() != 0 ? 1 : 0},
        {"DontShowAgain", DontShowBox()->IsChecked() != 0 ? 1 : 0},
    });
}
