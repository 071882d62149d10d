#pragma once
// The "Recycles" choice of the rule-settings dialogs: a framed group of six radio buttons for
// none, one to four and infinitely many passes through the waste.

#include <cstdint>
#include <memory>

class GroupBox;
class RadioButton;
class RadioGroup;
class Widget;

class RecycleChoices {
public:
    static constexpr int kChoices = 6;
    static constexpr int32_t kInfinite = 99999;

    // The 340 x 80 frame and its buttons with their top-left corner at (x, y) in the dialog.
    RecycleChoices(Widget* dialog, int32_t x, int32_t y);
    // The buttons go before the group that holds them.
    ~RecycleChoices();
    RecycleChoices(const RecycleChoices&) = delete;
    RecycleChoices& operator=(const RecycleChoices&) = delete;

    // Checks the button of the value; a value no button stands for leaves none checked.
    void Choose(int32_t value);
    // The checked button's value, or whenNone when no button is checked.
    int32_t Chosen(int32_t whenNone) const;
    RadioButton* Button(int choice) const;

private:
    std::unique_ptr<GroupBox> frame_;
    std::unique_ptr<RadioGroup> group_;
    std::unique_ptr<RadioButton> buttons_[kChoices];
};
