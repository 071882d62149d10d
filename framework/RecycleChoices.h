#pragma once
// The "Recycles" frame of the rule-settings dialogs: six radio buttons offering none, one to four
// or infinitely many turns of the waste, in a 340 x 80 group box.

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

    // The frame and the group at (x, y) in the dialog.
    RecycleChoices(Widget* dialog, int32_t x, int32_t y);
    ~RecycleChoices();
    RecycleChoices(const RecycleChoices&) = delete;
    RecycleChoices& operator=(const RecycleChoices&) = delete;

    // Checks the button offering the value; a value none offers leaves every button unchecked.
    void Select(int32_t value);
    // The checked button's value; with none checked, the fallback.
    int32_t CheckedValue(int32_t fallback) const;

    RadioButton* Button(int choice) const { return buttons_[choice].get(); }

private:
    std::unique_ptr<GroupBox> frame_;
    std::unique_ptr<RadioGroup> group_;
    std::unique_ptr<RadioButton> buttons_[kChoices];
};
