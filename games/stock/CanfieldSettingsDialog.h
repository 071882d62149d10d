#pragma once
// "Canfield Rule Settings" (and the same dialog for Joker Canfield under its own key): partial
// moves, filling spaces from the reserve only, the cards turned per stock press and the recycles.

#include <memory>

#include "framework/RuleSettingsDialog.h"

class CheckBox;
class RecycleChoices;
class SpinBox;

class CanfieldSettingsDialog : public RuleSettingsDialog {
public:
    // game is "Canfield" or "Joker Canfield": it names the title, the store key and the
    // don't-show box.
    CanfieldSettingsDialog(bool restart, const char* game);
    ~CanfieldSettingsDialog() override;

    // Sets the don't-show box, shows the dialog, then the cards dealt and the recycles.
    int32_t Show() override;

    CheckBox* MovePartialBox() const { return movePartial_.get(); }
    CheckBox* FillFromStockBox() const { return fillFromStock_.get(); }
    SpinBox* CardsDealtSpin() const { return cardsDealt_.get(); }
    RecycleChoices& Recycles() const { return *recycles_; }

protected:
    void WriteValues() override;

private:
    // The values read when the dialog was built.
    int32_t cardsDealtValue_ = 1;
    int32_t recyclesValue_ = 0;
    int32_t dontShowValue_ = 0;

    std::unique_ptr<CheckBox> movePartial_;
    std::unique_ptr<CheckBox> fillFromStock_;
    std::unique_ptr<SpinBox> cardsDealt_;
    std::unique_ptr<RecycleChoices> recycles_;
};
