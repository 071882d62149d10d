/*
 * Builds six radio buttons from one table and converts between a stored count and the checked
 * button. The constructor creates the buttons in table order, so a table row, a buttons_ slot and
 * the index the group reports all mean the same choice. Choose searches the table by value, and
 * Chosen goes back from index to value.
 */
#include "framework/RecycleChoices.h"

#include "toolkit/GroupBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/RadioGroup.h"

namespace {

constexpr int32_t kNoWrap = 800;

struct Choice {
    int32_t x;
    int32_t y;
    const char* caption;
    int32_t value;
};

// Reordering rows is harmless as long as caption, place and value move together, because nothing
// outside refers to a row except by Button's index.
constexpr Choice kChoiceTable[RecycleChoices::kChoices] = {
    {10, 15, "&None", 0}, {10, 35, "&1", 1},  {10, 55, "&2", 2},
    {150, 15, "&3", 3},   {150, 35, "&4", 4}, {150, 55, "&Infinite", RecycleChoices::kInfinite},
};

} // namespace

RecycleChoices::RecycleChoices(Widget* dialog, int32_t x, int32_t y)
    : frame_(std::make_unique<GroupBox>(dialog, x, y, 340, 80, "Recycles", GroupBoxDouble, 1)),
      group_(std::make_unique<RadioGroup>(dialog, x, y)) {
    for (int i = 0; i < kChoices; ++i) {
        const Choice& choice = kChoiceTable[i];
        buttons_[i] = std::make_unique<RadioButton>(group_.get(), choice.x, choice.y,
                                                    choice.caption, 1, kNoWrap);
    }
}

RecycleChoices::~RecycleChoices() {
    for (auto& button : buttons_) {
        button.reset();
    }
}

// The group checks a member when it is shown; a value no button stands for unchecks them all.
void RecycleChoices::Choose(int32_t value) {
    for (int i = 0; i < kChoices; ++i) {
        if (kChoiceTable[i].value == value) {
            group_->MakeCurrent(buttons_[i].get());
            group_->OnChildCommand(buttons_[i].get());
            return;
        }
    }
    // Reached only when no row matched, for example with 7.
    for (auto& button : buttons_) {
        button->SetChecked(0);
    }
}

// An index outside 0 to 5 yields whenNone; index 5 yields kInfinite.
int32_t RecycleChoices::Chosen(int32_t whenNone) const {
    const int32_t index = group_->CheckedIndex();
    return index >= 0 && index < kChoices ? kChoiceTable[index].value : whenNone;
}

RadioButton* RecycleChoices::Button(int choice) const {
    return choice >= 0 && choice < kChoices ? buttons_[choice].get() : nullptr;
}
