#pragma once
// The thirteen cards of one suit, Ace first, in rows of five, four and four: the player names the
// card a joker stands for. The Ace is chosen at the start; "OK" ends the dialog with DialogOk.
//
// Use: build it, RunModal, read ChosenCard, destroy it.

#include "games/stock/CardChoiceDialog.h"

class ChooseCardDialog : public CardChoiceDialog {
public:
    explicit ChooseCardDialog(int32_t suit);
};
