/*
 * Builds one dialog from a Form that sets its texts, positions and optional scoring choice. The
 * constructor reads the stored values, Show puts them into the controls, and WriteValues stores
 * the controls' state under the form's game key. The scoring controls exist only if the form asks
 * for them, and the later steps test for the group before using its buttons.
 */
#include "games/removal/ReserveSettingsDialog.h"

#include <algorithm>

#include "settings/RuleOptions.h"
#include "toolkit/CheckBox.h"
#include "toolkit/GroupBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/SpinBox.h"

namespace {

constexpr int32_t kNoWrap = 800;
constexpr const char* kAmerican = "American";

} // namespace

// Without the scoring frame the closing controls sit 60 higher than in the Poker form, at 130 and
// 170 instead of 190 and 230.
const ReserveSettingsDialog::Form ReserveSettingsDialog::kCribbage = {
    .title = "Cribbage Solitaire II Rule Settings",
    .y = 210,
    .height = 230,
    .game = "Cribbage Solitaire",
    .cardsSpinX = 218,
    .choosesScoring = false,
    .dontShowY = 130,
    .buttonsY = 170,
    .alwaysStart = false,
};

const ReserveSettingsDialog::Form ReserveSettingsDialog::kPoker = {
    .title = "Poker Solitaire Rule Settings",
    .y = 160,
    .height = 280,
    .game = "Poker Solitaire",
    .cardsSpinX = 219,
    .choosesScoring = true,
    .dontShowY = 190,
    .buttonsY = 230,
    .alwaysStart = true,
};

// The form is kept by reference and read again when saving, so it must outlive the dialog, as the
// two static forms do. A form with alwaysStart passes false for restart to the base whatever the
// caller gave.
ReserveSettingsDialog::ReserveSettingsDialog(const Form& form, bool restart)
    : RuleSettingsDialog(form.y, form.height, form.title, restart && !form.alwaysStart, form.game),
      form_(form) {
    {
        const RuleOptions options(form.game, true);
        reservePilesValue_ = options.ReadStored("ReservePiles", 0, 0, kMaxReservePiles);
        cardsPerPileValue_ = options.ReadStored("CardsPerPile", 1, 1, kMaxCardsPerPile);
        dontShowValue_ = options.ReadFlag("DontShowAgain", false, false) ? 1 : 0;
        if (form.choosesScoring) {
            // Any text other than "American" leaves the English button chosen.
            americanValue_ = options.ReadText("Scoring", kAmerican, kAmerican) == kAmerican;
        }
    }
    reservePiles_ = std::make_unique<SpinBox>(this, 147, 60, 20, "&Reserve Piles:", 1);
    reservePiles_->SetRange(0, kMaxReservePiles, 1);
    cardsPerPile_ =
        std::make_unique<SpinBox>(this, form.cardsSpinX, 90, 20, "&Cards per Reserve Pile:", 1);
    cardsPerPile_->SetRange(1, kMaxCardsPerPile, 1);
    if (form.choosesScoring) {
        scoringFrame_ =
            std::make_unique<GroupBox>(this, 30, 130, 340, 40, "Scoring Method", GroupBoxDouble, 1);
        scoringGroup_ = std::make_unique<RadioGroup>(this, 30, 130);
        american_ =
            std::make_unique<RadioButton>(scoringGroup_.get(), 10, 15, "&American", 1, kNoWrap);
        english_ =
            std::make_unique<RadioButton>(scoringGroup_.get(), 150, 15, "&English", 1, kNoWrap);
    }
    AddClosingControls(form.dontShowY, form.buttonsY);
}

// The members are declared so that the buttons go before the group that holds them.
ReserveSettingsDialog::~ReserveSettingsDialog() = default;

int32_t ReserveSettingsDialog::Show() {
    DontShowBox()->SetChecked(dontShowValue_ != 0 ? 1 : 0);
    const int32_t shown = Dialog::Show();
    reservePiles_->SetValue(reservePilesValue_);
    cardsPerPile_->SetValue(cardsPerPileValue_);
    // Without a scoring choice the group and both buttons are null.
    if (scoringGroup_ != nullptr) {
        RadioButton* chosen = americanValue_ ? american_.get() : english_.get();
        scoringGroup_->MakeCurrent(chosen);
        scoringGroup_->OnChildCommand(chosen);
    }
    return shown;
}

// Digits typed into a spin box are not held to its range, so the values are brought into it
// here: the game's piles have room for no more.
void ReserveSettingsDialog::WriteValues() {
    const RuleOptions options(form_.game, true);
    options.WriteAll({
        {"ReservePiles", std::clamp(reservePiles_->GetValue(), 0, kMaxReservePiles)},
        {"CardsPerPile", std::clamp(cardsPerPile_->GetValue(), 1, kMaxCardsPerPile)},
        {"DontShowAgain", DontShowBox()->IsChecked() != 0 ? 1 : 0},
    });
    // The scoring is a text, so it is written apart from the numbers, and only when there are
    // buttons to ask.
    if (scoringGroup_ != nullptr) {
        options.WriteText("Scoring", american_->IsChecked() != 0 ? kAmerican : "English");
    }
}
