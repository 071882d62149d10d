/*
 * Lets the player choose the starting-card pattern and whether the dialog shows again. Values go
 * from the stored options into members in the constructor, from there into the controls in Show,
 * and from the controls back to the store in WriteValues.
 */
#include "games/building/CalculationSettingsDialog.h"

#include <algorithm>
#include <climits>

#include "games/building/CalculationGame.h"
#include "toolkit/CheckBox.h"
#include "toolkit/DropListBox.h"
#include "toolkit/MultiLineLabel.h"

CalculationSettingsDialog::CalculationSettingsDialog(bool restart)
    : RuleSettingsDialog(225, 190, "Calculation Rule Settings", restart, kOptionsKey) {
    patternValue_ = options_.ReadStored("StartingCard", 12, 0, CalculationGame::kPatterns - 1);
    // The full integer range is accepted because Show treats every value but 0 as ticked.
    dontShowValue_ = options_.ReadStored("DontShowAgain", 0, INT_MIN, INT_MAX);
    label_ = std::make_unique<MultiLineLabel>(this, 30, 60, -1, "Starting cards");
    pattern_ = std::make_unique<DropListBox>(this, 160, 55, 130, 20, 1);
    AddClosingControls(100, 140);
}

CalculationSettingsDialog::~CalculationSettingsDialog() = default;

int32_t CalculationSettingsDialog::Show() {
    // Items are added in pattern order, so a list index is the pattern number itself; SelectItem
    // and WriteValues rely on that.
    for (int k = 0; k < CalculationGame::kPatterns; ++k) {
        pattern_->AddItem(CalculationGame::PatternLabel(k).c_str());
    }
    pattern_->SelectItem(patternValue_);
    DontShowBox()->SetChecked(dontShowValue_ != 0 ? 1 : 0);
    return Dialog::Show();
}

// The list offers only the thirteen patterns; with nothing selected the default is kept.
void CalculationSettingsDialog::WriteValues() {
    const int32_t selected = pattern_->SelectedIndex();
    const int32_t pattern = selected >= 0 && selected < CalculationGame::kPatterns ? selected : 12;
    options_.WriteAll({
        {"StartingCard", pattern},
        {"DontShowAgain", DontShowBox()->IsChecked() != 0 ? 1 : 0},
    });
}
