/*
 * Supplies the selection rules for a row of thirteen single-card slots; the selection itself lives
 * in fields.selected. CanJoinSelection admits a card, then CompletesSet judges that card together
 * with those already selected, so its count is one short of the finished set. AnyMoveLeft applies
 * the same two rules to the whole row.
 */
#include "games/removal/SimpleAdditionGame.h"

namespace {

constexpr int kPairTotal = 10;
constexpr int kCourtSet = 4; // Ten, Jack, Queen and King of one suit

// Ace to Nine; the Ten and the picture cards are court cards here.
bool IsNumberCard(Card card) {
    return card.Value() >= 1 && card.Value() < 10;
}

} // namespace

SimpleAdditionGame::SimpleAdditionGame(GraphicsManager* graphicsManager, int32_t id)
    : ExposedCardsGame(graphicsManager, id,
                       {.columns = kSlots,
                        .places = 1,
                        .keepsUnmatched = true,
                        .lingerMilliseconds = 200,
                        .undoSound = UndoSound::Never}) {
    fanDx = 0;
    fanDy = 15;
}

Point SimpleAdditionGame::PlacePosition(int slot, int /*place*/) const {
    return {45 + 55 * slot, 180};
}

// Number cards pair only with number cards; court cards gather only with court cards of their
// own suit, up to the set of four.
bool SimpleAdditionGame::CanJoinSelection(int slot) const {
    const Card card = Exposed(slot);
    const int count = fields.selected.Count();
    if (count == 0) {
        return true;
    }
    if (count == 1 && IsNumberCard(card) && IsNumberCard(SelectedCard(0))) {
        return true;
    }
    if (count >= kCourtSet || IsNumberCard(card)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const Card other = SelectedCard(i);
        if (IsNumberCard(other) || other.GetSuit() != card.GetSuit()) {
            return false;
        }
    }
    return true;
}

// Suits are not compared here: CanJoinSelection has already kept a mixed selection from growing. A
// Seven against a selected Three gives 10 and completes the pair.
bool SimpleAdditionGame::CompletesSet(int slot) const {
    const int count = fields.selected.Count();
    const Card card = Exposed(slot);
    if (count == 1 && IsNumberCard(card)) {
        return SelectedCard(0).Value() + card.Value() == kPairTotal;
    }
    return count == kCourtSet - 1 && !IsNumberCard(card);
}

int SimpleAdditionGame::PointsForSet(int cards) const {
    return cards == kCourtSet ? 5 * kCourtSet : 10;
}

bool SimpleAdditionGame::AnyMoveLeft() const {
    int courts[4] = {};
    for (int a = 0; a < kSlots; ++a) {
        const Card card = Exposed(a);
        // An empty slot has no suit, so it must be skipped before the suit indexes courts.
        if (card == Card()) {
            continue;
        }
        if (!IsNumberCard(card)) {
            if (++courts[card.GetSuit()] == kCourtSet) {
                return true;
            }
            continue;
        }
        // Starting after a tests each pair once and keeps a Five from pairing with itself.
        for (int b = a + 1; b < kSlots; ++b) {
            if (IsNumberCard(Exposed(b)) && card.Value() + Exposed(b).Value() == kPairTotal) {
                return true;
            }
        }
    }
    return false;
}

// An empty row is no win while the stock still holds cards.
bool SimpleAdditionGame::IsCleared() const {
    return ExposedCardsGame::IsCleared() && deck.Remaining() == 0;
}
