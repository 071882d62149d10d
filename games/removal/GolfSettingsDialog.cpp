/*
 * Lets the player edit the stored rule options. The constructor reads them and builds the
 * controls, Show sets the layout choice and the "don't show" box, and WriteValues stores the
 * controls' states as 0 or 1.
 */
#include "games/removal/GolfSettingsDialog.h"

#include <climits>

#include "games/removal/GolfGame.h"
#include "toolkit/CheckBox.h"
#include "toolkit/GroupBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/RadioGroup.h"

namespace {

constexpr int32_t kNoWrap = 800;

} // namespace

GolfSettingsDialog::GolfSettingsDialog(bool restart)
    : RuleSettingsDialog(160, 280, "Golf Rule Settings", restart, GolfGame::kOptionsKey) {
    // The full int range is accepted, and any stored value other than 0 counts as on.
    const int32_t wrapAround = options_.ReadStored("WrapAround", 0, INT_MIN, INT_MAX);
    const int32_t flipFirst = options_.ReadStored("FlipFirst", 0, INT_MIN, INT_MAX);
    // This value and the next are kept in members because Show applies them later.
    sevenByFiveValue_ = options_.ReadStored("SevenByFive", 1, INT_MIN, INT_MAX);
    dontShowValue_ = options_.ReadStored("DontShowAgain", 0, INT_MIN, INT_MAX);
    wrapAround_ = std::make_unique<CheckBox>(this, 30, 60, "&Wrap around.", 1, kNoWrap);
    flipFirst_ = std::make_unique<CheckBox>(this, 30, 90, "&Flip first card.", 1, kNoWrap);
    layoutFrame_ = std::make_unique<GroupBox>(this, 30, 120, 340, 40, "Layout", GroupBoxDouble, 1);
    layoutGroup_ = std::make_unique<RadioGroup>(this, 30, 120);
    sevenByFive_ = std::make_unique<RadioButton>(layoutGroup_.get(), 10, 15, "&7X5", 1, kNoWrap);
    sixBySix_ = std::make_unique<RadioButton>(layoutGroup_.get(), 150, 15, "&6X6", 1, kNoWrap);
    AddClosingControls(190, 230);
    wrapAround_->SetChecked(wrapAround != 0 ? 1 : 0);
    flipFirst_->SetChecked(flipFirst != 0 ? 1 : 0);
}

GolfSettingsDialog::~GolfSettingsDialog() {
    // Both buttons were built with layoutGroup_ as their parent, so they are released here, before
    // the members are destroyed.
    sevenByFive_.reset();
    sixBySix_.reset();
}

int32_t GolfSettingsDialog::Show() {
    DontShowBox()->SetChecked(dontShowValue_ != 0 ? 1 : 0);
    const int32_t shown = Dialog::Show();
    RadioButton* layout = sevenByFiveValue_ != 0 ? sevenByFive_.get() : sixBySix_.get();
    layoutGroup_->MakeCurrent(layout);
    // The group is also told of the choice as a command from the button.
    layoutGroup_->OnChildCommand(layout);
    return shown;
}

// The 6X6 button needs no entry: an unchecked 7X5 button is stored as 0, which means six by six.
void GolfSettingsDialog::WriteValues() {
    options_.WriteAll({
        {"WrapAround", wrapAround_->IsChecked() != 0 ? 1 : 0},
        {"FlipFirst", flipFirst_->IsChecked() != 0 ? 1 : 0},
        {"SevenByFive", sevenByFive_->IsChecked() != 0 ? 1 : 0},
        {"DontShowAgain", DontShowBox()->IsChecked() != 0 ? 1 : 0},
    });
}
