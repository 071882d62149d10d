/*
 * Loads the stored Forty Thieves rules into fields, shows them in controls and writes the
 * controls' state back. The constructor reads the options, builds the controls and ticks the rule
 * check boxes; Show fills in the rest. After input, the face-down limit is brought into line with
 * the chosen rows. WriteValues reads the controls alone, so the fields keep what was loaded.
 */
#include "games/building/FortyThievesSettingsDialog.h"

#include <algorithm>
#include <climits>

#include "toolkit/CheckBox.h"
#include "toolkit/DropListBox.h"
#include "toolkit/MultiLineLabel.h"
#include "toolkit/SpinBox.h"

namespace {

constexpr int32_t kNoWrap = 800;

} // namespace

FortyThievesSettingsDialog::FortyThievesSettingsDialog(bool restart)
    : RuleSettingsDialog(77, 475, "Forty Thieves Rule Settings", restart, "Forty Thieves") {
    // The flags are read over the whole int range, as any value but 0 counts as on; WriteValues
    // stores them as 1 or 0.
    filledInValue_ = options_.ReadStored("FilledIn", 0, INT_MIN, INT_MAX);
    columnsValue_ = options_.ReadStored("Columns", 10, 5, 10);
    rowsValue_ = options_.ReadStored("Rows", 4, 1, 5);
    recycleValue_ = options_.ReadStored("Recycle", 0, 0, 99999);
    // Needs rowsValue_ to be read first, since at least one row stays face up: 4 rows allow 0 to 3
    // face down.
    faceDownValue_ = options_.ReadStored("RowsFaceDown", 0, 0, rowsValue_ - 1);
    startCardValue_ = options_.ReadStored("StartCard", 12, -1, 12);
    movePartialValue_ = options_.ReadStored("MovePartial", 0, INT_MIN, INT_MAX);
    autoFlipValue_ = options_.ReadStored("AutoFlip", 0, INT_MIN, INT_MAX);
    dontShowValue_ = options_.ReadStored("DontShowAgain", 0, INT_MIN, INT_MAX);
    movePartial_ = std::make_unique<CheckBox>(this, 30, 60, "Can &move partial rows.", 1, kNoWrap);
    autoFlip_ = std::make_unique<CheckBox>(this, 30, 90, "Flip face down cards when available.", 1,
                                           kNoWrap);
    filledIn_ =
        std::make_unique<CheckBox>(this, 30, 120, "&Foundation already filled in.", 1, kNoWrap);
    faceDown_ = std::make_unique<SpinBox>(this, 218, 145, 20, "Rows &Dealt Face Down:", 1);
    faceDown_->SetRange(0, rowsValue_ - 1, 1);
    rows_ = std::make_unique<SpinBox>(this, 83, 175, 20, "&Rows:", 1);
    rows_->SetRange(1, 5, 1);
    columns_ = std::make_unique<SpinBox>(this, 106, 205, 30, "&Columns:", 1);
    columns_->SetRange(5, 10, 1);
    recycles_ = std::make_unique<RecycleChoices>(this, 30, 240);
    startLabel_ = std::make_unique<MultiLineLabel>(this, 30, 340, -1, "Starting card");
    startCard_ = std::make_unique<DropListBox>(this, 160, 335, 190, 20, 1);
    AddClosingControls(385, 425);
    movePartial_->SetChecked(movePartialValue_ != 0 ? 1 : 0);
    autoFlip_->SetChecked(autoFlipValue_ != 0 ? 1 : 0);
    filledIn_->SetChecked(filledInValue_ != 0 ? 1 : 0);
}

FortyThievesSettingsDialog::~FortyThievesSettingsDialog() = default;

int32_t FortyThievesSettingsDialog::Show() {
    // The list needs its items before one can be selected. ItemOfStartCard turns the stored value,
    // -1 to 12, into a list position, and WriteValues turns the position back through
    // StartCardOfItem.
    AddRankItems(*startCard_, true);
    startCard_->SelectItem(ItemOfStartCard(startCardValue_));
    DontShowBox()->SetChecked(dontShowValue_ != 0 ? 1 : 0);
    const int32_t shown = Dialog::Show();
    faceDown_->SetValue(faceDownValue_);
    rows_->SetValue(rowsValue_);
    columns_->SetValue(columnsValue_);
    // Matches the value just put in the rows box, so AfterControlsInput sees no change until the
    // rows are altered.
    rowsShown_ = rowsValue_;
    recycles_->Choose(recycleValue_);
    return shown;
}

// Fewer rows leave fewer rows to deal face down: the face-down spin box follows the rows.
void FortyThievesSettingsDialog::AfterControlsInput() {
    const int32_t rows = rows_->GetValue();
    if (rows == rowsShown_) {
        return;
    }
    rowsShown_ = rows;
    // With 5 rows cut to 3 while 4 are face down, highest is 2: the value drops from 4 to 2 first,
    // then the range becomes 0 to 2, so the range never shrinks below the value the box holds.
    const int32_t highest = std::max(rows - 1, 0);
    if (faceDown_->GetValue() > highest) {
        faceDown_->SetValue(highest);
    }
    faceDown_->SetRange(0, highest, 1);
}

void FortyThievesSettingsDialog::WriteValues() {
    options_.WriteAll({
        {"FilledIn", FilledInBox()->IsChecked() != 0 ? 1 : 0},
        {"Columns", columns_->GetValue()},
        {"Rows", rows_->GetValue()},
        {"RowsFaceDown", faceDown_->GetValue()},
        {"MovePartial", movePartial_->IsChecked() != 0 ? 1 : 0},
        {"AutoFlip", autoFlip_->IsChecked() != 0 ? 1 : 0},
        // A stored value that matches no button leaves none checked; it is then written as no
        // redeals, the value the game plays it as.
        {"Recycle", recycles_->Chosen(0)},
        {"StartCard", StartCardOfItem(startCard_->SelectedIndex())},
        {"DontShowAgain", DontShowBox()->IsChecked() != 0 ? 1 : 0},
    });
}
