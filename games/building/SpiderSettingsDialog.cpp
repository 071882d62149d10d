/*
 * Lets the player edit Spider's stored rules. The constructor copies the stored values into plain
 * members and builds the controls, and Show fills in the start card, the closing check box and the
 * spin box. The members are not updated by the player's changes, so WriteValues takes every value
 * from the controls.
 */
#include "games/building/SpiderSettingsDialog.h"

#include <climits>

#include "games/building/SpiderGame.h"
#include "toolkit/CheckBox.h"
#include "toolkit/DropListBox.h"
#include "toolkit/MultiLineLabel.h"
#include "toolkit/SpinBox.h"

namespace {

constexpr int32_t kNoWrap = 800;

} // namespace

SpiderSettingsDialog::SpiderSettingsDialog(bool restart)
    : RuleSettingsDialog(172, 285, "Spider Rule Settings", restart, kOptionsKey) {
    {
        const SpiderGame::Rules rules = SpiderGame::StoredRules();
        suitAssembledValue_ = rules.suitAssembled ? 1 : 0;
        faceDownValue_ = rules.rowsFaceDown;
        startCardValue_ = rules.startCard;
        autoFlipValue_ = rules.autoFlip ? 1 : 0;
        // Read through options_ because it is not taken from the rules; WriteValues must store it
        // under the same name.
        dontShowValue_ = options_.ReadStored("DontShowAgain", 0, INT_MIN, INT_MAX);
    }
    suitAssembled_ = std::make_unique<CheckBox>(
        this, 30, 60, "Suit must be &assembled before discarding.", 1, kNoWrap);
    autoFlip_ = std::make_unique<CheckBox>(this, 30, 90, "Flip face down cards when available.", 1,
                                           kNoWrap);
    faceDown_ = std::make_unique<SpinBox>(this, 217, 115, 20, "&Rows Dealt Face Down:", 1);
    faceDown_->SetRange(0, 5, 1);
    startLabel_ = std::make_unique<MultiLineLabel>(this, 30, 150, -1, "Starting card");
    startCard_ = std::make_unique<DropListBox>(this, 160, 145, 190, 20, 1);
    AddClosingControls(195, 235);
    suitAssembled_->SetChecked(suitAssembledValue_ != 0 ? 1 : 0);
    autoFlip_->SetChecked(autoFlipValue_ != 0 ? 1 : 0);
}

// Defined here because the header only forward-declares the control classes, and unique_ptr needs
// the complete types to delete them.
SpiderSettingsDialog::~SpiderSettingsDialog() = default;

int32_t SpiderSettingsDialog::Show() {
    // The items must be in the list before one can be selected. ItemOfStartCard turns the stored
    // card into a list index, and WriteValues turns the index back with StartCardOfItem.
    AddRankItems(*startCard_, true);
    startCard_->SelectItem(ItemOfStartCard(startCardValue_));
    DontShowBox()->SetChecked(dontShowValue_ != 0 ? 1 : 0);
    const int32_t shown = Dialog::Show();
    faceDown_->SetValue(faceDownValue_);
    return shown;
}

void SpiderSettingsDialog::WriteValues() {
    options_.WriteAll({
        {"SuitAssembled", suitAssembled_->IsChecked() != 0 ? 1 : 0},
        {"RowsFaceDown", faceDown_->GetValue()},
        {"AutoFlip", autoFlip_->IsChecked() != 0 ? 1 : 0},
        {"DontShowAgain", DontShowBox()->IsChecked() != 0 ? 1 : 0},
        {"StartCard", StartCardOfItem(startCard_->SelectedIndex())},
    });
}
