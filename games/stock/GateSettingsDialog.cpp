/*
 * Builds the dialog for Gate's options, fills it from the registry and writes the choices back.
 * The constructor reads the stored values and sets the rule check boxes at once, while the recycle
 * count, start card and don't-show flag wait in members until Show applies them. WriteValues saves
 * what the controls then hold, not those members, under the same option names.
 */
#include "games/stock/GateSettingsDialog.h"

#include <climits>

#include "framework/RecycleChoices.h"
#include "settings/RegistryRoutines.h"
#include "toolkit/CheckBox.h"
#include "toolkit/DropListBox.h"
#include "toolkit/MultiLineLabel.h"

namespace {

constexpr int32_t kNoWrap = 800;

} // namespace

GateSettingsDialog::GateSettingsDialog(bool restart)
    : RuleSettingsDialog(107, 385, "Gate Rule Settings", restart, "Gate") {
    int32_t filledIn = 0;
    int32_t fillFromWaste = 0;
    int32_t movePartial = 0;
    {
        // The inner block ends the key's lifetime before any control is built.
        const RegistryKey key = RegistryKey::Create(optionsKey_);
        // The full int range admits any stored number, and whatever is not 0 counts as on: a
        // stored 5 shows a checked box and is saved again as 1.
        filledIn = RegGetOption(key, "FilledIn", 0, INT_MIN, INT_MAX);
        recyclesValue_ = RegGetOption(key, "Recycles", 0, 0, RecycleChoices::kInfinite);
        startCardValue_ = RegGetOption(key, "StartCard", -1, -1, 12);
        fillFromWaste = RegGetOption(key, "FillFromWaste", 0, INT_MIN, INT_MAX);
        movePartial = RegGetOption(key, "MovePartial", 0, INT_MIN, INT_MAX);
        dontShowValue_ = RegGetOption(key, "DontShowAgain", 0, INT_MIN, INT_MAX);
    }
    movePartial_ = std::make_unique<CheckBox>(this, 30, 60, "Can move &partial rows.", 1, kNoWrap);
    filledIn_ =
        std::make_unique<CheckBox>(this, 30, 90, "&Foundation already filled in.", 1, kNoWrap);
    fillFromWaste_ = std::make_unique<CheckBox>(
        this, 30, 120, "&Use waste pile to fill in blank tableau.", 1, kNoWrap);
    recycles_ = std::make_unique<RecycleChoices>(this, 30, 150);
    startLabel_ = std::make_unique<MultiLineLabel>(this, 30, 250, 0, "Starting card:");
    startCard_ = std::make_unique<DropListBox>(this, 160, 245, 190, 20, 1);
    AddClosingControls(295, 335);
    movePartial_->SetChecked(movePartial != 0 ? 1 : 0);
    filledIn_->SetChecked(filledIn != 0 ? 1 : 0);
    fillFromWaste_->SetChecked(fillFromWaste != 0 ? 1 : 0);
}

// Defined here, where the control classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete one.
GateSettingsDialog::~GateSettingsDialog() = default;

int32_t GateSettingsDialog::Show() {
    AddRankItems(*startCard_, true);
    startCard_->SelectItem(ItemOfStartCard(startCardValue_));
    DontShowBox()->SetChecked(dontShowValue_ != 0 ? 1 : 0);
    const int32_t shown = Dialog::Show();
    recycles_->Select(recyclesValue_);
    return shown;
}

// A stored recycle count that no button offers is written back as none, the count the game
// plays it as.
void GateSettingsDialog::WriteValues() {
    const RegistryKey key = RegistryKey::Create(optionsKey_);
    RegSetDword(key, "FilledIn", filledIn_->IsChecked() != 0 ? 1 : 0);
    RegSetDword(key, "FillFromWaste", fillFromWaste_->IsChecked() != 0 ? 1 : 0);
    RegSetDword(key, "MovePartial", movePartial_->IsChecked() != 0 ? 1 : 0);
    RegSetDword(key, "Recycles", static_cast<uint32_t>(recycles_->CheckedValue(0)));
    // A start card of -1 is stored as 0xFFFFFFFF, which reads back as -1 in a signed 32-bit value.
    RegSetDword(key, "StartCard",
                static_cast<uint32_t>(StartCardOfItem(startCard_->SelectedIndex())));
    RegSetDword(key, "DontShowAgain", DontShowBox()->IsChecked() != 0 ? 1 : 0);
}
