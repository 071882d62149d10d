/*
 * Moves the Canfield options between one registry key and the dialog's controls. The constructor
 * reads the stored options, builds the controls and sets the two rule check boxes at once, while
 * the other three values wait in members until Show puts them into their controls. WriteValues
 * takes the state of the controls, not those members, back to the same key, so Show has to run
 * before it.
 */
#include "games/stock/CanfieldSettingsDialog.h"

#include <climits>
#include <string>

#include "framework/RecycleChoices.h"
#include "settings/RegistryRoutines.h"
#include "toolkit/CheckBox.h"
#include "toolkit/SpinBox.h"

namespace {

constexpr int32_t kNoWrap = 800;

std::string TitleFor(const char* game) {
    return std::string(game) + " Rule Settings";
}

} // namespace

CanfieldSettingsDialog::CanfieldSettingsDialog(bool restart, const char* game)
    : RuleSettingsDialog(130, 340, TitleFor(game).c_str(), restart, game) {
    int32_t movePartial = 0;
    int32_t fillFromStock = 1;
    {
        // The inner scope releases this key object before any control is built.
        const RegistryKey key = RegistryKey::Create(optionsKey_);
        // The limits 1 and 3 are also the spin box's range below, so the two must change together.
        cardsDealtValue_ = RegGetOption(key, "CardsDealt", 1, 1, 3);
        // The full integer range is let through because any value but 0 means checked: a stored 7
        // ticks the box and is written back as 1.
        fillFromStock = RegGetOption(key, "FillFromStock", 1, INT_MIN, INT_MAX);
        recyclesValue_ = RegGetOption(key, "Recycles", 0, 0, RecycleChoices::kInfinite);
        movePartial = RegGetOption(key, "MovePartial", 0, INT_MIN, INT_MAX);
        dontShowValue_ = RegGetOption(key, "DontShowAgain", 0, INT_MIN, INT_MAX);
    }
    movePartial_ = std::make_unique<CheckBox>(this, 30, 60, "Can move &partial rows.", 1, kNoWrap);
    fillFromStock_ = std::make_unique<CheckBox>(this, 30, 90, "&Fill from stock only.", 1, kNoWrap);
    cardsDealt_ = std::make_unique<SpinBox>(this, 133, 115, 20, "&Cards Dealt:", 1);
    cardsDealt_->SetRange(1, 3, 1);
    recycles_ = std::make_unique<RecycleChoices>(this, 30, 150);
    AddClosingControls(250, 290);
    movePartial_->SetChecked(movePartial != 0 ? 1 : 0);
    fillFromStock_->SetChecked(fillFromStock != 0 ? 1 : 0);
}

// Defined here, where the control classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete its object.
CanfieldSettingsDialog::~CanfieldSettingsDialog() = default;

int32_t CanfieldSettingsDialog::Show() {
    DontShowBox()->SetChecked(dontShowValue_ != 0 ? 1 : 0);
    const int32_t shown = Dialog::Show();
    cardsDealt_->SetValue(cardsDealtValue_);
    recycles_->Select(recyclesValue_);
    return shown;
}

// A stored recycle count that no button offers is written back as none, the count the game
// plays it as.
void CanfieldSettingsDialog::WriteValues() {
    const RegistryKey key = RegistryKey::Create(optionsKey_);
    RegSetDword(key, "CardsDealt", static_cast<uint32_t>(cardsDealt_->GetValue()));
    RegSetDword(key, "FillFromStock", fillFromStock_->IsChecked() != 0 ? 1 : 0);
    RegSetDword(key, "MovePartial", movePartial_->IsChecked() != 0 ? 1 : 0);
    RegSetDword(key, "Recycles", static_cast<uint32_t>(recycles_->CheckedValue(0)));
    RegSetDword(key, "DontShowAgain", DontShowBox()->IsChecked() != 0 ? 1 : 0);
}
