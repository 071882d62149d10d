/*
 * Lets the player edit the rules of a stock game and keeps them in the registry under the game's
 * options key. The constructor reads the stored values first and then builds the controls;
 * WriteValues later takes the values from the controls, not from the fields, and stores them. Both
 * ends use the same value names and ranges, so a change to one needs the same change in the other.
 */
#include "games/stock/StockSettingsDialog.h"

#include <algorithm>
#include <climits>

#include "settings/RegistryRoutines.h"
#include "toolkit/CheckBox.h"
#include "toolkit/DropListBox.h"
#include "toolkit/GroupBox.h"
#include "toolkit/MultiLineLabel.h"
#include "toolkit/RadioButton.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/SpinBox.h"

namespace {

constexpr int32_t kHeight = 360;
constexpr int32_t kNoWrap = 800;

struct RecyclePlace {
    int32_t x, y;
    const char* caption;
};

// Entry i labels the button for kRecycleValues[i], so the two tables must keep the same order:
// entry 5, Infinite, goes with 99999.
constexpr RecyclePlace kRecyclePlaces[StockSettingsDialog::kRecycleChoices] = {
    {10, 15, "&None"}, {10, 35, "&1"},  {10, 55, "&2"},
    {150, 15, "&3"},   {150, 35, "&4"}, {150, 55, "&Infinite"},
};

bool IsRecycleChoice(int32_t value) {
    return std::find(std::begin(StockSettingsDialog::kRecycleValues),
                     std::end(StockSettingsDialog::kRecycleValues),
                     value) != std::end(StockSettingsDialog::kRecycleValues);
}

} // namespace

StockSettingsDialog::StockSettingsDialog(const std::string& gameName, const Defaults& defaults,
                                         bool restart)
    : RuleSettingsDialog(120, kHeight, (gameName + " Rule Settings").c_str(), restart,
                         gameName.c_str()) {
    ReadValues(defaults);
    filledInBox_ =
        std::make_unique<CheckBox>(this, 30, 60, "&Foundation already filled in.", 1, kNoWrap);
    cardsDealtSpin_ = std::make_unique<SpinBox>(this, 133, 90, 20, "&Cards Dealt:", 1);
    cardsDealtSpin_->SetRange(1, 3, 1);
    recycleFrame_ =
        std::make_unique<GroupBox>(this, 30, 125, 340, 80, "Recycles", GroupBoxDouble, 1);
    // The radio buttons below take this group as their parent, so it has to exist before the loop.
    recycleGroup_ = std::make_unique<RadioGroup>(this, 30, 125);
    for (int i = 0; i < kRecycleChoices; ++i) {
        const RecyclePlace& place = kRecyclePlaces[i];
        recycleButtons_[i] = std::make_unique<RadioButton>(recycleGroup_.get(), place.x, place.y,
                                                           place.caption, 1, kNoWrap);
    }
    startCardLabel_ = std::make_unique<MultiLineLabel>(this, 30, 225, 0, "Starting card:");
    startCardList_ = std::make_unique<DropListBox>(this, 160, 220, 190, 20, 1);
    AddClosingControls(270, 310);
    filledInBox_->SetChecked(filledIn_ != 0 ? 1 : 0);
}

// The radio buttons are members after their group, so they go first.
StockSettingsDialog::~StockSettingsDialog() = default;

// Every value goes through the range check: a value the controls cannot show acts as the
// default, so a radio button is always checked and the spin box never shows a count the game
// cannot deal.
void StockSettingsDialog::ReadValues(const Defaults& defaults) {
    const RegistryKey key = RegistryKey::Create(optionsKey_);
    cardsDealt_ = RegGetOption(key, "CardsDealt", 1, 1, 3);
    filledIn_ = RegGetOption(key, "FilledIn", defaults.filledIn, INT_MIN, INT_MAX) != 0 ? 1 : 0;
    recycles_ = RegGetOption(key, "Recycles", defaults.recycles, 0, 99999);
    // The range 0 to 99999 also admits counts that have no button. A stored 7 passes it, is not
    // found in kRecycleValues and gives way to the game's default.
    if (!IsRecycleChoice(recycles_)) {
        recycles_ = defaults.recycles;
    }
    startCard_ = RegGetOption(key, "StartCard", defaults.startCard, -1, 12);
    dontShowAgain_ = RegGetOption(key, "DontShowAgain", 0, INT_MIN, INT_MAX) != 0 ? 1 : 0;
}

int32_t StockSettingsDialog::Show() {
    return PopulateStockSettings();
}

int32_t StockSettingsDialog::PopulateStockSettings() {
    // The list needs its items before the stored start card can be selected.
    AddRankItems(*startCardList_, true);
    startCardList_->SelectItem(ItemOfStartCard(startCard_));
    DontShowBox()->SetChecked(dontShowAgain_);
    const int32_t shown = Dialog::Show();
    cardsDealtSpin_->SetValue(cardsDealt_);
    for (int i = 0; i < kRecycleChoices; ++i) {
        if (kRecycleValues[i] == recycles_) {
            recycleGroup_->MakeCurrent(recycleButtons_[i].get());
            recycleGroup_->OnChildCommand(recycleButtons_[i].get());
        }
    }
    return shown;
}

// Maps the checked button's position to its recycle count, so button 5 gives 99999. With no button
// checked it returns the count read at construction, and saving then leaves that setting as it
// was.
int32_t StockSettingsDialog::CheckedRecycles() const {
    for (int i = 0; i < kRecycleChoices; ++i) {
        if (recycleButtons_[i]->IsChecked() != 0) {
            return kRecycleValues[i];
        }
    }
    return recycles_;
}

void StockSettingsDialog::WriteValues() {
    const RegistryKey key = RegistryKey::Create(optionsKey_);
    // Clamped to the range ReadValues accepts, so the stored count is one it can read back.
    const int32_t cardsDealt = std::clamp(cardsDealtSpin_->GetValue(), 1, 3);
    const int32_t item = startCardList_->SelectedIndex();
    // An index below 0 or past kNextCardItem has no start card to convert, so 12 is stored
    // instead.
    const int32_t startCard = item >= 0 && item <= kNextCardItem ? StartCardOfItem(item) : 12;
    RegSetDword(key, "CardsDealt", static_cast<uint32_t>(cardsDealt));
    RegSetDword(key, "FilledIn", filledInBox_->IsChecked() != 0 ? 1 : 0);
    RegSetDword(key, "Recycles", static_cast<uint32_t>(CheckedRecycles()));
    // The cast keeps the bits of a negative value: -1 would be stored as 0xFFFFFFFF.
    RegSetDword(key, "StartCard", static_cast<uint32_t>(startCard));
    RegSetDword(key, "DontShowAgain", DontShowBox()->IsChecked() != 0 ? 1 : 0);
}
