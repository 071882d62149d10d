/*
 * Carries the rows, the recycles and the don't-show choice from the store to the controls and
 * back. The constructor reads the values and builds the controls, Show sets the controls from
 * those values, and WriteValues stores what the controls hold in a single call.
 */
#include "games/removal/PyramidSettingsDialog.h"

#include <climits>

#include "games/removal/PyramidGame.h"
#include "toolkit/CheckBox.h"
#include "toolkit/GroupBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/RadioGroup.h"

namespace {

constexpr int32_t kNoWrap = 800;

} // namespace

// The stored recycles are read whole, so a value no button offers is kept when none is chosen.
PyramidSettingsDialog::PyramidSettingsDialog(bool restart)
    : RuleSettingsDialog(140, 320, "Pyramid Rule Settings", restart, PyramidGame::kOptionsKey) {
    sevenRowsValue_ = options_.ReadStored("SevenRows", 1, INT_MIN, INT_MAX);
    recyclesValue_ = options_.ReadStored("Recycles", 0, INT_MIN, INT_MAX);
    dontShowValue_ = options_.ReadStored("DontShowAgain", 0, INT_MIN, INT_MAX);
    rowsFrame_ = std::make_unique<GroupBox>(this, 30, 60, 340, 40, "Columns", GroupBoxDouble, 1);
    rowsGroup_ = std::make_unique<RadioGroup>(this, 30, 60);
    seven_ = std::make_unique<RadioButton>(rowsGroup_.get(), 10, 15, "&7", 1, kNoWrap);
    six_ = std::make_unique<RadioButton>(rowsGroup_.get(), 150, 15, "&6", 1, kNoWrap);
    recycles_ = std::make_unique<RecycleChoices>(this, 30, 120);
    AddClosingControls(240, 280);
}

PyramidSettingsDialog::~PyramidSettingsDialog() {
    // The buttons go before rowsGroup_, which they were built on.
    seven_.reset();
    six_.reset();
}

int32_t PyramidSettingsDialog::Show() {
    DontShowBox()->SetChecked(dontShowValue_ != 0 ? 1 : 0);
    const int32_t shown = Dialog::Show();
    // Any stored value but 0 selects seven rows, and saving then writes it as 1.
    RadioButton* rows = sevenRowsValue_ != 0 ? seven_.get() : six_.get();
    rowsGroup_->MakeCurrent(rows);
    rowsGroup_->OnChildCommand(rows);
    recycles_->Choose(recyclesValue_);
    return shown;
}

void PyramidSettingsDialog::WriteValues() {
    options_.WriteAll({
        {"SevenRows", seven_->IsChecked() != 0 ? 1 : 0},
        {"Recycles", recycles_->Chosen(recyclesValue_)},
        {"DontShowAgain", DontShowBox()->IsChecked() != 0 ? 1 : 0},
    });
}
