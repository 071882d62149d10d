#pragma once
// Four cards side by side, of which the player chooses one.
//
// The suit form (no arguments), titled "Choose a suit", offers the four Aces (suits 3, 1, 2, 0);
// "OK" opens a ChooseCardDialog for the chosen Ace's suit, and the card named there is this
// dialog's chosen card. It names the card a joker stands for when the joker fixes the start rank.
//
// The card form, titled "Choose a card", offers four given cards of which only the enabled ones
// can be chosen (the others show as blanks); the first enabled card is chosen at the start and
// "OK" ends the dialog. It names the card a joker stands for when it comes into play.
//
// Both end with DialogOk. Use: build it, RunModal, read ChosenCard, destroy it.

#include "games/stock/CardChoiceDialog.h"

class ChooseSuitDialog : public CardChoiceDialog {
public:
    ChooseSuitDialog();
    ChooseSuitDialog(const Card cards[4], const bool enabled[4]);

    bool IsCardForm() const { return cardForm_; }

protected:
    void OnOk() override;

private:
    ChooseSuitDialog(const char* title, bool cardForm);
    void AddFour(const Card cards[4], const bool enabled[4]);

    bool cardForm_;
};
