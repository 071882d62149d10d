#pragma once
// The rule settings of the stock-and-waste games that share one dialog design: how many cards a
// stock click turns, the filled-in foundations, the recycles and the starting card.

#include <memory>
#include <string>

#include "framework/RuleSettingsDialog.h"

class CheckBox;
class DropListBox;
class GroupBox;
class MultiLineLabel;
class RadioButton;
class RadioGroup;
class SpinBox;

class StockSettingsDialog : public RuleSettingsDialog {
public:
    static constexpr int kRecycleChoices = 6;
    static constexpr int32_t kRecycleValues[kRecycleChoices] = {0, 1, 2, 3, 4, 99999};

    // What a game gives the dialog besides its name (also its options key): its defaults.
    struct Defaults {
        int32_t filledIn = 0;
        int32_t recycles = 0;
        int32_t startCard = 12;
    };

    StockSettingsDialog(const std::string& gameName, const Defaults& defaults, bool restart);
    ~StockSettingsDialog() override;

    int32_t Show() override;

    CheckBox* FilledInBox() const { return filledInBox_.get(); }
    SpinBox* CardsDealtSpin() const { return cardsDealtSpin_.get(); }
    RadioButton* RecycleButton(int i) const { return recycleButtons_[i].get(); }
    DropListBox* StartCardList() const { return startCardList_.get(); }

protected:
    void WriteValues() override;

private:
    void ReadValues(const Defaults& defaults);
    int32_t PopulateStockSettings();
    int32_t CheckedRecycles() const;

    std::unique_ptr<CheckBox> filledInBox_;
    std::unique_ptr<SpinBox> cardsDealtSpin_;
    std::unique_ptr<GroupBox> recycleFrame_;
    std::unique_ptr<RadioGroup> recycleGroup_;
    std::unique_ptr<RadioButton> recycleButtons_[kRecycleChoices];
    int32_t cardsDealt_ = 1;
    int32_t filledIn_ = 0;
    int32_t recycles_ = 0;
    std::unique_ptr<MultiLineLabel> startCardLabel_;
    std::unique_ptr<DropListBox> startCardList_;
    int32_t startCard_ = 12;
    int32_t dontShowAgain_ = 0;
};
