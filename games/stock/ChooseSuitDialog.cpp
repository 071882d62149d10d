/*
 * Lays four cards in a row and leaves clicking and drawing to the base class; the two forms differ
 * in what OK does. The suit form runs a second dialog inside OK and takes over its result and
 * card.
 */
#include "games/stock/ChooseSuitDialog.h"

#include "games/stock/ChooseCardDialog.h"

namespace {

constexpr int32_t kColumnPitch = 82;
constexpr int32_t kLeft = 30;
constexpr int32_t kTop = 60;

} // namespace

ChooseSuitDialog::ChooseSuitDialog(const char* title, bool cardForm)
    : CardChoiceDialog(220, 190, 360, 220, title), cardForm_(cardForm) {}

ChooseSuitDialog::ChooseSuitDialog() : ChooseSuitDialog("Choose a suit", false) {
    const Card aces[4] = {{3, Card::kAce}, {1, Card::kAce}, {2, Card::kAce}, {0, Card::kAce}};
    const bool all[4] = {true, true, true, true};
    AddFour(aces, all);
}

ChooseSuitDialog::ChooseSuitDialog(const Card cards[4], const bool enabled[4])
    : ChooseSuitDialog("Choose a card", true) {
    AddFour(cards, enabled);
}

void ChooseSuitDialog::AddFour(const Card cards[4], const bool enabled[4]) {
    for (int32_t i = 0; i < 4; ++i) {
        // With a pitch of 82 the cards start at 30, 112, 194 and 276.
        AddCard(cards[i], enabled[i], kLeft + kColumnPitch * i, kTop);
    }
}

void ChooseSuitDialog::OnOk() {
    if (cardForm_) {
        CardChoiceDialog::OnOk();
        return;
    }
    ChooseCardDialog cards(ChosenCard().GetSuit());
    result_ = cards.RunModal();
    if (result_ == DialogOk) {
        // Replaces the Ace, which only stood for its suit, with the card named in the second
        // dialog.
        SetChosenCard(cards.ChosenCard());
    }
}
