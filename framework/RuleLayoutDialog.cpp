/*
 * Runs a settings dialog whose optional controls are picked by a layout row. The constructor reads
 * the stored values first and then builds the controls; check boxes take their state at once,
 * while Show fills in the rest. When the start button is raised, the base class calls WriteValues,
 * which takes the values back from the controls. A control the layout leaves out stays a null
 * pointer, and later steps test that pointer rather than the layout.
 */
#include "framework/RuleLayoutDialog.h"

#include <climits>
#include <iterator>

#include "framework/RulesView.h"
#include "platform/registry/Registry.h"
#include "settings/RegistryRoutines.h"
#include "toolkit/CheckBox.h"
#include "toolkit/DropListBox.h"
#include "toolkit/GroupBox.h"
#include "toolkit/MultiLineLabel.h"
#include "toolkit/RadioButton.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/SpinBox.h"
#include "toolkit/Toolkit.h"

namespace {

// List items 0 to 12 are the ranks themselves, so an item index below this count is stored
// unchanged.
constexpr int32_t kRanks = 13;
constexpr int32_t kNextCard = -1;

struct RecycleOption {
    const char* caption;
    int32_t x, y;
    int32_t value;
};

// The order matters: buttons are created in it, and ChosenRecycles uses the group's checked index
// as an index into this table.
constexpr RecycleOption kRecycleOptions[] = {
    {"&None", 10, 15, 0}, {"&1", 10, 35, 1},
    {"&2", 10, 55, 2},    {"&3", 150, 15, 3},
    {"&4", 150, 35, 4},   {"&Infinite", 150, 55, RuleLayoutDialog::kUnlimitedRecycles},
};

// Zero marks an absent control, so no optional control can be placed at row 0.
bool Has(int32_t y) {
    return y != RuleSettingsLayout::kNone;
}

} // namespace

// The layout is held by reference, so it must outlive the dialog. ReadValues has to come first,
// because BuildControls walks the checks_ entries it creates.
RuleLayoutDialog::RuleLayoutDialog(const RuleSettingsLayout& layout, bool restart)
    : RuleSettingsDialog(layout.top, layout.height, layout.title, restart, layout.game),
      layout_(layout) {
    ReadValues();
    BuildControls();
}

RuleLayoutDialog::~RuleLayoutDialog() = default;

void RuleLayoutDialog::ReadValues() {
    const RegistryKey key = RegistryKey::Create(optionsKey_);
    dontShowValue_ = RegGetOption(key, "DontShowAgain", 0, INT_MIN, INT_MAX);
    // Each entry keeps a pointer to its row, so the array behind the span must also live as long
    // as the dialog. The box stays null until BuildControls runs.
    for (const RuleCheckRow& row : layout_.checks) {
        checks_.push_back(
            {&row, RegGetOption(key, row.option, row.defaultValue, INT_MIN, INT_MAX), nullptr});
    }
    // Values of absent controls are not read; they keep their initial 0, which is never written
    // back.
    if (Has(layout_.cardsDealtY)) {
        cardsDealtValue_ = RegGetOption(key, "CardsDealt", layout_.cardsDealtDefault, 1, 3);
    }
    if (Has(layout_.recyclesY)) {
        recyclesValue_ =
            RegGetOption(key, "Recycles", layout_.recyclesDefault, 0, kUnlimitedRecycles);
    }
    if (Has(layout_.startCardY)) {
        startCardValue_ =
            RegGetOption(key, "StartCard", layout_.startCardDefault, kNextCard, kRanks - 1);
    }
}

void RuleLayoutDialog::BuildControls() {
    for (Check& check : checks_) {
        check.box = std::make_unique<CheckBox>(this, 30, check.row->y, check.row->caption, 1, 800);
        // Any non-zero value shows as checked, so a stored 5 is written back as 1 if the box is
        // left alone.
        check.box->SetChecked(check.value != 0 ? 1 : 0);
    }
    if (Has(layout_.cardsDealtY)) {
        cardsDealt_ =
            std::make_unique<SpinBox>(this, 133, layout_.cardsDealtY, 20, "&Cards Dealt:", 1);
        cardsDealt_->SetRange(1, 3, 1);
    }
    if (Has(layout_.recyclesY)) {
        BuildRecycles();
    }
    if (Has(layout_.startCardY)) {
        startCardLabel_ = std::make_unique<MultiLineLabel>(this, 30, layout_.startCardY + 5, -1,
                                                           layout_.startCardCaption);
        startCard_ = std::make_unique<DropListBox>(this, 160, layout_.startCardY, 190, 20, 1);
    }
    // Unlike the controls above, these are built for every layout; Show and WriteValues use the
    // don't-show box without a null test.
    AddClosingControls(layout_.dontShowY, layout_.buttonsY);
}

// The buttons hold the group as their parent. recycleButtons_ is declared after recycles_ in the
// class, so the buttons are destroyed before the group.
void RuleLayoutDialog::BuildRecycles() {
    recyclesFrame_ = std::make_unique<GroupBox>(this, 30, layout_.recyclesY, 340, 80, "Recycles",
                                                GroupBoxDouble, 1);
    recycles_ = std::make_unique<RadioGroup>(this, 30, layout_.recyclesY);
    for (const RecycleOption& option : kRecycleOptions) {
        recycleButtons_.push_back(std::make_unique<RadioButton>(recycles_.get(), option.x, option.y,
                                                                option.caption, 1, 800));
    }
}

// The vector is empty when the layout has no recycles group, so every index then gives null.
RadioButton* RuleLayoutDialog::RecyclesButton(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(recycleButtons_.size())) {
        return nullptr;
    }
    return recycleButtons_[static_cast<size_t>(index)].get();
}

// Names are compared by their text, and with duplicate names the first row wins.
CheckBox* RuleLayoutDialog::CheckFor(const std::string& option) const {
    for (const Check& check : checks_) {
        if (option == check.row->option) {
            return check.box.get();
        }
    }
    return nullptr;
}

// The items must exist before one can be selected. A stored 4 selects item 4, and a stored -1
// selects item 13, the one added after the ranks.
void RuleLayoutDialog::PopulateStartCard() {
    AddRankItems(*startCard_, layout_.nextCardItem);
    // Without the fourteenth item a stored -1 leaves the list without a selection.
    if (startCardValue_ != kNextCard || layout_.nextCardItem) {
        startCard_->SelectItem(ItemOfStartCard(startCardValue_));
    }
}

// A count such as 7 passes the range check in ReadValues but matches no option; the loop then ends
// without touching the group.
void RuleLayoutDialog::ChooseRecycles() {
    for (size_t i = 0; i < std::size(kRecycleOptions); ++i) {
        if (kRecycleOptions[i].value == recyclesValue_) {
            RadioButton* chosen = recycleButtons_[i].get();
            recycles_->MakeCurrent(chosen);
            recycles_->OnChildCommand(chosen);
            return;
        }
    }
}

// The group checks a member by itself when it is shown, so the stored recycle count is applied
// only after Dialog::Show; applied earlier, it could be replaced.
int32_t RuleLayoutDialog::Show() {
    if (startCard_ != nullptr) {
        PopulateStartCard();
    }
    DontShowBox()->SetChecked(dontShowValue_ != 0 ? 1 : 0);
    const int32_t shown = Dialog::Show();
    if (cardsDealt_ != nullptr) {
        cardsDealt_->SetValue(cardsDealtValue_);
    }
    if (recycles_ != nullptr) {
        ChooseRecycles();
    }
    return shown;
}

// The group always shows one option checked (its first when the stored count matches none), so
// what is written is what the player saw.
int32_t RuleLayoutDialog::ChosenRecycles() const {
    // With no usable index, the count read at construction is returned, so saving keeps the old
    // value.
    const int32_t index = recycles_->CheckedIndex();
    if (index < 0 || index >= static_cast<int32_t>(std::size(kRecycleOptions))) {
        return recyclesValue_;
    }
    return kRecycleOptions[index].value;
}

// Only values whose controls exist are written, apart from "DontShowAgain", which is written every
// time. Each name must match the one used in ReadValues, or the next dialog would not find the
// saved value.
void RuleLayoutDialog::WriteValues() {
    // One group: a failed write leaves the old values, never half of the new ones.
    Registry::Transaction group(Registry::Current());
    const RegistryKey key = RegistryKey::Create(optionsKey_);
    if (cardsDealt_ != nullptr) {
        RegSetDword(key, "CardsDealt", static_cast<uint32_t>(cardsDealt_->GetValue()));
    }
    for (const Check& check : checks_) {
        RegSetDword(key, check.row->option, check.box->IsChecked() != 0 ? 1 : 0);
    }
    RegSetDword(key, "DontShowAgain", DontShowBox()->IsChecked() != 0 ? 1 : 0);
    if (recycles_ != nullptr) {
        RegSetDword(key, "Recycles", static_cast<uint32_t>(ChosenRecycles()));
    }
    if (startCard_ != nullptr) {
        // No selection, or "Next card from deck": the start rank comes from the pack.
        const int32_t item = startCard_->SelectedIndex();
        // Item 4 is stored as 4, while item 13 and a missing selection (-1) both become -1.
        const int32_t startCard = item >= 0 && item < kRanks ? item : kNextCard;
        // The conversion to unsigned stores -1 as 4294967295.
        RegSetDword(key, "StartCard", static_cast<uint32_t>(startCard));
    }
}

// The don't-show flag is read by the constructor, so the dialog is built even when it is not going
// to be shown. The flag then short-circuits the test: RunModal is skipped, nothing is written, and
// the game starts with the stored options.
bool RuleLayoutDialog::RunAtLaunch(const RuleSettingsLayout& layout) {
    RuleLayoutDialog dialog(layout, false);
    return dialog.DontShowAgainRead() || dialog.RunModal() == kStarted;
}

// The result is passed on as it is, so the caller has to compare it with kStarted.
int32_t RuleLayoutDialog::RunFromMenu(const RuleSettingsLayout& layout) {
    return RuleLayoutDialog(layout, true).RunModal();
}
