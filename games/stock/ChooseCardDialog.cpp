#include "games/stock/ChooseCardDialog.h"

#include <iterator>

namespace {

constexpr int32_t kColumnPitch = 82; // a card and the gap beside it
constexpr int32_t kLeft = 30;

struct Row {
    int32_t first; // index of the row's first card
    int32_t top;   // dialog-relative
};

// Rows of five, four and four cards.
constexpr Row kRows[] = {{0, 60}, {5, 82 + 80}, {9, 2 * 82 + 100}};

int32_t RowOf(int32_t index) {
    int32_t row = 0;
    while (row + 1 < static_cast<int32_t>(std::size(kRows)) && index >= kRows[row + 1].first) {
        ++row;
    }
    return row;
}

} // namespace

ChooseCardDialog::ChooseCardDialog(int32_t suit)
    : CardChoiceDialog(180, 90, 440, 420, "Choose a card") {
    for (int32_t i = 0; i < 13; ++i) {
        const Row& row = kRows[RowOf(i)];
        // Ace first, then Two .. King.
        const Card card(suit, i == 0 ? Card::kAce : i - 1);
        AddCard(card, true, kLeft + kColumnPitch * (i - row.first), row.top);
    }
}
