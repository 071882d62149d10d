#include "games/building/AuldLangSyneSettingsDialog.h"

#include <climits>

#include "games/building/AuldLangSyneGame.h"
#include "toolkit/CheckBox.h"
#include "toolkit/DropListBox.h"
#include "toolkit/MultiLineLabel.h"

namespace {

constexpr int32_t kNoWrap = 800;

// The list item of a stored start rank: none for a start card taken from the pack (-1) or for a
// value that names no rank, so "&Start" keeps it out of the ranks unless the player picks one.
int32_t StartCardItem(int32_t stored) {
    return stored >= 0 && stored <= 12 ? stored : -1;
}

} // namespace

AuldLangSyneSettingsDialog::AuldLangSyneSettingsDialog(bool restart)
    : RuleSettingsDialog(190, 220, "Auld Lang Syne Rule Settings", restart,
                         AuldLangSyneGame::kOptionsKey) {
    filledInValue_ = options_.ReadStored("FilledIn", 0, INT_MIN, INT_MAX);
    startCardValue_ = StartCardItem(options_.ReadStored("StartCard", 12, INT_MIN, INT_MAX));
    dontShowValue_ = options_.ReadStored("DontShowAgain", 0, INT_MIN, INT_MAX);
    filledIn_ =
        std::make_unique<CheckBox>(this, 30, 60, "&Foundation already filled in.", 1, kNoWrap);
    startLabel_ = std::make_unique<MultiLineLabel>(this, 30, 90, -1, "Starting card");
    startCard_ = std::make_unique<DropListBox>(this, 160, 85, 130, 20, 1);
    AddClosingControls(130, 170, "&Cancel");
    filledIn_->SetChecked(filledInValue_ != 0 ? 1 : 0);
}

AuldLangSyneSettingsDialog::~AuldLangSyneSettingsDialog() = default;

// The list offers the thirteen ranks only.
int32_t AuldLangSyneSettingsDialog::Show() {
    AddRankItems(*startCard_, false);
    if (startCardValue_ >= 0) {
        startCard_->SelectItem(startCardValue_);
    }
    DontShowBox()->SetChecked(dontShowValue_ != 0 ? 1 : 0);
    return Dialog::Show();
}

void AuldLangSyneSettingsDialog::WriteValues() {
    options_.WriteAll({
        {"DontShowAgain", DontShowBox()->IsChecked() != 0 ? 1 : 0},
        {"FilledIn", filledIn_->IsChecked() != 0 ? 1 : 0},
        {"StartCard", startCard_->SelectedIndex()},
    });
}
