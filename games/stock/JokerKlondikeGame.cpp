#include "games/stock/JokerKlondikeGame.h"

#include <algorithm>

#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "games/stock/ChooseSuitDialog.h"
#include "toolkit/Dialog.h"

namespace {

// The order in which empty foundations are offered a suit.
constexpr int32_t kOfferedSuits[] = {3, 1, 2, 0};

bool IsJoker(Card card) {
    return card == JokerKlondikeGame::kJoker;
}

} // namespace

JokerKlondikeGame::JokerKlondikeGame(GraphicsManager* graphicsManager, int32_t id)
    : KlondikeGame(graphicsManager, id) {}

// ---- The pack and the start card ---------------------------------------------------------------

void JokerKlondikeGame::FillPack() {
    jokerCard = Card();
    jokerFoundation = -1;
    deck.Reset(1);
    deck.AddStandardCards();
    deck.AddRank(Card::kJokerRank);
    deck.Shuffle();
}

void JokerKlondikeGame::TakeStartCard() {
    Card first = deck.NextCard();
    if (IsJoker(first)) {
        bool named = false;
        RunDialogCommand([&] {
            ChooseSuitDialog dialog;
            if (dialog.RunModal() == DialogOk && IsCard(dialog.ChosenCard())) {
                first = dialog.ChosenCard();
                named = true;
            }
        });
        if (!named) {
            first = Card(3, Card::kAce);
        }
        // The start cards that fill the foundations take the place of the named card, and the
        // joker goes back into the pack with them: it then stands for nothing until it is next
        // played, so a deal never waits for a card that is already home.
        if (!GetFilledIn()) {
            jokerCard = first;
            jokerFoundation = 0;
        }
    }
    piles.foundations[0] = first;
    startRank = first.GetRank();
}

// ---- Card rules --------------------------------------------------------------------------------

bool JokerKlondikeGame::FoundationComplete(int f) const {
    const Card top = piles.foundations[f];
    return top != Card() && (top.GetRank() + 1) % 13 == startRank;
}

bool JokerKlondikeGame::FitsOn(Card card, Card below, bool toFoundation) const {
    if (card.GetRank() == startRank || card == Card()) {
        return false;
    }
    if (!toFoundation) {
        return KlondikeGame::FitsOn(card, below, false);
    }
    if (below == Card()) {
        return IsJoker(card);
    }
    // The card the joker stands for belongs under the foundation's top, however high that has
    // been built: even a complete foundation takes it, freeing the joker.
    if (jokerCard != Card() && card == jokerCard) {
        return card.GetSuit() == below.GetSuit();
    }
    // Nothing else goes on a complete foundation, the joker included.
    if ((below.GetRank() + 1) % 13 == startRank) {
        return false;
    }
    if (IsJoker(card)) {
        return true;
    }
    return card.GetRank() == (below.GetRank() + 1) % 13 && card.GetSuit() == below.GetSuit();
}

// A start card opens an empty foundation only for a suit that no foundation shows (the joker may
// stand for a card of it); the card the joker stands for goes to its own suit's foundation.
bool JokerKlondikeGame::FoundationTakes(int f, Card card) const {
    const Card top = piles.foundations[f];
    if (card.GetRank() == startRank && top == Card()) {
        return std::none_of(
            std::begin(piles.foundations), std::end(piles.foundations),
            [card](Card t) { return t != Card() && t.GetSuit() == card.GetSuit(); });
    }
    if (card.GetRank() == startRank && card == jokerCard) {
        return top != Card() && top.GetSuit() == card.GetSuit();
    }
    return FitsOn(card, top, true);
}

// ---- Moves -------------------------------------------------------------------------------------

void JokerKlondikeGame::DropOnFoundation(int f) {
    const Card card = piles.hand[0];
    if (!IsJoker(card)) {
        points += handSource == kFromWaste ? 10 : 5;
    }
    const bool replacesJoker = jokerCard != Card() && card == jokerCard && f == jokerFoundation;
    // The real card takes the joker's place: where the joker still shows as that card the real
    // card now shows, else the foundation keeps its top with the real card under it.
    if (!replacesJoker || piles.foundations[f] == jokerCard) {
        piles.foundations[f] = card;
    }
    EmptyHand();
    DrawFoundations(true, f);
    PresentDirty();
    PlayEffect("foundation.wav");
    if (replacesJoker) {
        jokerCard = Card();
        jokerFoundation = -1;
        PlayJoker(f);
    }
}

void JokerKlondikeGame::Drop(DragSource* heldRun, DropTarget* target) {
    const int f = target != nullptr ? FoundationIndexAt(*target) : -1;
    if (f < 0 || heldRun == nullptr || handCount != 1 || heldRun->cards[0] != piles.hand[0]) {
        KlondikeGame::Drop(heldRun, target);
        return;
    }
    DropOnFoundation(f);
    PlayExposedCards();
    CheckGameOver();
}

// ---- The joker ---------------------------------------------------------------------------------

void JokerKlondikeGame::NextNeededCards(Card cards[kFoundations],
                                        bool enabled[kFoundations]) const {
    bool offered[4] = {};
    for (int f = 0; f < kFoundations; ++f) {
        cards[f] = Card();
        enabled[f] = false;
    }
    for (int f = 0; f < kFoundations; ++f) {
        const Card top = piles.foundations[f];
        if (top == Card()) {
            enabled[f] = true;
            continue;
        }
        if (top.GetSuit() < 0 || top.GetSuit() > 3) {
            continue;
        }
        // A complete suit is taken as offered, so no empty foundation is offered it again.
        offered[top.GetSuit()] = true;
        if (!FoundationComplete(f)) {
            cards[f] = Card(top.GetSuit(), (top.GetRank() + 1) % 13);
            enabled[f] = true;
        }
    }
    for (int f = 0; f < kFoundations; ++f) {
        if (!enabled[f] || cards[f] != Card()) {
            continue;
        }
        enabled[f] = false;
        for (const int32_t suit : kOfferedSuits) {
            if (!offered[suit]) {
                offered[suit] = true;
                cards[f] = Card(suit, startRank);
                enabled[f] = true;
                break;
            }
        }
    }
}

int JokerKlondikeGame::FoundationFor(Card named) const {
    for (int f = 0; f < kFoundations; ++f) {
        const Card top = piles.foundations[f];
        if (top != Card() && top.GetSuit() == named.GetSuit()) {
            return FoundationComplete(f) ? -1 : f;
        }
    }
    for (int f = 0; f < kFoundations; ++f) {
        if (piles.foundations[f] == Card()) {
            return f;
        }
    }
    return -1;
}

Card JokerKlondikeGame::ChooseJokerCard(const Card cards[kFoundations],
                                        const bool enabled[kFoundations]) {
    Card chosen;
    RunDialogCommand([&] {
        ChooseSuitDialog dialog(cards, enabled);
        if (dialog.RunModal() == DialogOk) {
            chosen = dialog.ChosenCard();
        }
    });
    // Only an offered card can be named.
    for (int f = 0; f < kFoundations; ++f) {
        if (enabled[f] && cards[f] == chosen) {
            return chosen;
        }
    }
    return Card();
}

void JokerKlondikeGame::PlayJoker(int source) {
    Card cards[kFoundations];
    bool enabled[kFoundations];
    NextNeededCards(cards, enabled);
    if (std::none_of(enabled, enabled + kFoundations, [](bool on) { return on; })) {
        CheckGameOver();
        return;
    }
    const Card named = ChooseJokerCard(cards, enabled);
    const int f = named == Card() ? -1 : FoundationFor(named);
    if (f < 0) {
        CheckGameOver();
        return;
    }
    if (source == kFromWasteTop && piles.wasteCount > 0 &&
        IsJoker(piles.waste[piles.wasteCount - 1])) {
        piles.waste[--piles.wasteCount] = Card();
        fannedCount = std::max(fannedCount - 1, 0);
        DrawWaste(true);
    } else if (source >= kFromColumn && source < kFromColumn + kColumns) {
        const int c = source - kFromColumn;
        const int n = piles.columnCount[c];
        if (n == 0 || !IsJoker(piles.columns[c][n - 1])) {
            CheckGameOver();
            return;
        }
        piles.columns[c][n - 1] = Card();
        --piles.columnCount[c];
        piles.faceDownCount[c] = std::min(piles.faceDownCount[c], piles.columnCount[c]);
        DrawColumns(true, c);
    }
    jokerCard = named;
    jokerFoundation = f;
    piles.foundations[f] = named;
    EmptyHand();
    DrawFoundations(true, f);
    PresentDirty();
    PlayEffect("foundation.wav");
    CheckGameOver();
}

// A joker that turned up is played at once: on the waste's top, or face up on a column's top.
void JokerKlondikeGame::PlayExposedCards() {
    if (piles.wasteCount > 0 && IsJoker(piles.waste[piles.wasteCount - 1])) {
        PlayJoker(kFromWasteTop);
    }
    for (int c = 0; c < kColumns; ++c) {
        const int n = piles.columnCount[c];
        if (n > piles.faceDownCount[c] && IsJoker(piles.columns[c][n - 1])) {
            PlayJoker(kFromColumn + c);
        }
    }
}

// ---- The end of a deal -------------------------------------------------------------------------

// A joker left over once every foundation is complete has nothing to stand for and counts as
// home, so it never keeps a finished deal from being won.
bool JokerKlondikeGame::AllCardsHome() const {
    if (deck.Remaining() > 1 || (deck.Remaining() == 1 && !IsJoker(deck.PeekCard(0)))) {
        return false;
    }
    const auto onlyJoker = [](const Card* cards, int count) {
        return std::all_of(cards, cards + count, IsJoker);
    };
    if (!onlyJoker(piles.waste, piles.wasteCount)) {
        return false;
    }
    for (int c = 0; c < kColumns; ++c) {
        if (!onlyJoker(piles.columns[c], piles.columnCount[c])) {
            return false;
        }
    }
    return true;
}

bool JokerKlondikeGame::IsWon() {
    return over && jokerCard == Card() && AllCardsHome();
}

// ---- Undo --------------------------------------------------------------------------------------

void JokerKlondikeGame::WriteExtraFields(SnapshotWriter& out) const {
    out.WriteCard(jokerCard);
    out.WriteInt32(jokerFoundation);
}

bool JokerKlondikeGame::ReadExtraFields(SnapshotReader& in) {
    return in.ReadCard(loadedJokerCard) &&
           (IsCardOrEmpty(loadedJokerCard) && !IsJoker(loadedJokerCard) ? true : in.Refuse()) &&
           in.ReadInRange(loadedJokerFoundation, -1, kFoundations - 1);
}

void JokerKlondikeGame::CommitExtraFields() {
    jokerCard = loadedJokerCard;
    jokerFoundation = loadedJokerFoundation;
}
