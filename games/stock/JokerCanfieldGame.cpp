/*
 * Adds to Canfield a joker that stands on a foundation as a named card. A joker found at the deal,
 * on the waste or reserve, or dropped by hand goes through PlayJoker, which gathers the needed
 * cards, has one chosen, removes the joker from its place and shows the named card on a
 * foundation. The card and foundation it stands for are set and cleared together, and undo refuses
 * a snapshot where only one is present. A pending flag marks the time of naming; it holds off
 * further plays and changes the game-over test.
 */
#include "games/stock/JokerCanfieldGame.h"

#include <algorithm>

#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "games/stock/ChooseSuitDialog.h"
#include "settings/Preferences.h"

JokerCanfieldGame::JokerCanfieldGame(GraphicsManager* graphicsManager, int32_t id)
    : CanfieldGame(graphicsManager, id) {}

void JokerCanfieldGame::NewGame(bool restart) {
    // Cleared before the base class deals, because naming a joker as base card sets these fields;
    // clearing them afterwards would lose that name.
    jokerCard = Card();
    jokerFoundation = -1;
    jokerPending = false;
    CanfieldGame::NewGame(restart);
}

// ---- Card rules --------------------------------------------------------------------------------

// A base-rank card starts an empty foundation only in a suit that no foundation holds yet; the
// card the joker names fits its own foundation; the joker fits wherever a card is needed.
bool JokerCanfieldGame::FitsOnFoundation(Card card, Card onto) const {
    if (card == kJoker) {
        return AnyFoundationOffered();
    }
    if (card == Card()) {
        return false;
    }
    // Tested before the base rank rule, which would refuse a named base card because its suit is
    // already on a foundation. The top's rank does not matter: if the joker stands for rank 5 and
    // the foundation has grown to 8, the real 5 still fits.
    if (card == jokerCard) {
        return onto != Card() && onto.GetSuit() == card.GetSuit();
    }
    if (card.GetRank() == BaseRank()) {
        return onto == Card() &&
               std::none_of(std::begin(piles.foundations), std::end(piles.foundations),
                            [card](Card top) { return top.GetSuit() == card.GetSuit(); });
    }
    return CanfieldGame::FitsOnFoundation(card, onto);
}

// Works in two passes: the first finds the next card of each started foundation and notes the
// suits in use, the second gives the empty foundations suits still free. The suits must all be
// known before the first is handed out, or one could be offered twice.
void JokerCanfieldGame::NextNeededCards(Card needed[kFoundations],
                                        bool offered[kFoundations]) const {
    bool taken[kFoundations] = {};
    for (int f = 0; f < kFoundations; ++f) {
        needed[f] = Card();
        offered[f] = false;
        const Card top = piles.foundations[f];
        if (top == Card()) {
            // Offered with no card yet is the mark by which the second pass knows an empty
            // foundation.
            offered[f] = true;
            continue;
        }
        if (top.GetSuit() >= 0 && top.GetSuit() < kFoundations) {
            taken[top.GetSuit()] = true;
        }
        // Ranks wrap from 12 to 0. With base rank 5, a top of rank 4 has 5 as its next, which is
        // the base again, so that foundation is complete and stays unoffered.
        const Card next(top.GetSuit(), (top.GetRank() + 1) % 13);
        if (next.GetRank() != BaseRank()) {
            needed[f] = next;
            offered[f] = true;
        }
    }
    constexpr int kSuitOrder[kFoundations] = {3, 1, 2, 0};
    for (int f = 0; f < kFoundations; ++f) {
        if (!offered[f] || needed[f] != Card()) {
            continue;
        }
        const int* free = std::find_if(std::begin(kSuitOrder), std::end(kSuitOrder),
                                       [&taken](int suit) { return !taken[suit]; });
        if (free == std::end(kSuitOrder)) {
            offered[f] = false;
            continue;
        }
        // Marking the suit at once gives the next empty foundation a different one: with only suit
        // 3 in use, three empty foundations get 1, 2 and 0.
        taken[*free] = true;
        needed[f] = Card(*free, BaseRank());
    }
}

bool JokerCanfieldGame::AnyFoundationOffered() const {
    Card needed[kFoundations];
    bool offered[kFoundations];
    NextNeededCards(needed, offered);
    return std::any_of(std::begin(offered), std::end(offered), [](bool on) { return on; });
}

// ---- Playing the joker -------------------------------------------------------------------------

Card JokerCanfieldGame::NameBaseCard(Card dealt) {
    if (dealt != kJoker) {
        return dealt;
    }
    Card named = Card(3, 12); // the suit form's first offer, the Ace of suit 3
    if (graphics != nullptr) {
        RunDialogCommand([&named] {
            ChooseSuitDialog dialog;
            dialog.RunModal();
            // A dialog left without a choice keeps the default, so the deal always gets a real
            // base card.
            if (dialog.ChosenCard() != Card()) {
                named = dialog.ChosenCard();
            }
        });
    }
    jokerCard = named;
    jokerFoundation = 0;
    return named;
}

void JokerCanfieldGame::AfterDeal() {
    for (int p = 0; p < kPiles; ++p) {
        if (PileTop(p) == kJoker) {
            jokerPending = true;
            // The location carries the pile's index: pile 2 becomes 4 + 2 = 6, clear of the
            // foundation numbers 0 to 3.
            PlayJoker(kJokerOnPile + p);
        }
    }
    // Needed even though PlayJoker makes this check itself, since most deals show no joker on a
    // pile.
    CheckGameOver();
}

// The reserve's top card and the waste's top card are in play: a joker there is played at once.
void JokerCanfieldGame::PlayExposedJoker() {
    if (jokerPending || paused || over) {
        return;
    }
    if (piles.reserveCount > 0 && piles.reserve[piles.reserveCount - 1] == kJoker) {
        jokerPending = true;
        PlayJoker(kJokerOnReserve);
    }
    if (piles.wasteCount > 0 && piles.waste[piles.wasteCount - 1] == kJoker) {
        jokerPending = true;
        PlayJoker(kJokerOnWaste);
    }
}

Card JokerCanfieldGame::ChooseNamedCard(const Card needed[kFoundations],
                                        const bool offered[kFoundations]) {
    // At least one entry must be offered, which PlayJoker checks first; otherwise this would index
    // past the end of the array.
    const bool* first = std::find(offered, offered + kFoundations, true);
    Card named = needed[first - offered];
    if (graphics == nullptr) {
        return named;
    }
    RunDialogCommand([&] {
        ChooseSuitDialog dialog(needed, offered);
        dialog.RunModal();
        const Card chosen = dialog.ChosenCard();
        const int k = static_cast<int>(std::find(needed, needed + kFoundations, chosen) - needed);
        // An empty choice can match the empty entry of a complete foundation, so the offered flag
        // is tested too; a choice that fails leaves the first offered card.
        if (k < kFoundations && offered[k]) {
            named = chosen;
        }
    });
    return named;
}

// Each branch checks that the joker really lies there before removing it. A joker from the hand or
// one released by a foundation matches no branch, as there is no pile to take it from.
void JokerCanfieldGame::TakeJokerFrom(int location) {
    if (location == kJokerOnWaste && piles.wasteCount > 0 &&
        piles.waste[piles.wasteCount - 1] == kJoker) {
        piles.waste[--piles.wasteCount] = Card();
        fannedCount = std::max(fannedCount - 1, 0);
        DrawWaste(true);
    } else if (location == kJokerOnReserve && piles.reserveCount > 0 &&
               piles.reserve[piles.reserveCount - 1] == kJoker) {
        piles.reserve[--piles.reserveCount] = Card();
        DrawReserve(true);
    } else if (location >= kJokerOnPile && location < kJokerOnPile + kPiles &&
               PileTop(location - kJokerOnPile) == kJoker) {
        const int p = location - kJokerOnPile;
        piles.tableau[p][--piles.tableauCount[p]] = Card();
        DrawTableau(true, p);
    }
}

void JokerCanfieldGame::PlayJoker(int location) {
    Card needed[kFoundations];
    bool offered[kFoundations];
    NextNeededCards(needed, offered);
    if (std::any_of(std::begin(offered), std::end(offered), [](bool on) { return on; })) {
        const Card named = ChooseNamedCard(needed, offered);
        int target = -1;
        // A foundation already showing the suit comes first; only a suit not yet started goes to
        // the first empty one.
        for (int f = 0; f < kFoundations && target < 0; ++f) {
            if (piles.foundations[f] != Card() &&
                piles.foundations[f].GetSuit() == named.GetSuit()) {
                target = f;
            }
        }
        for (int f = 0; f < kFoundations && target < 0; ++f) {
            if (piles.foundations[f] == Card()) {
                target = f;
            }
        }
        if (target >= 0) {
            TakeJokerFrom(location);
            jokerCard = named;
            jokerFoundation = target;
            piles.foundations[target] = named;
            DrawFoundationPiles(true, target, piles.baseCard, piles.foundations, foundationPos,
                                kFoundations);
            PresentDirty();
            PlayEffect("foundation.wav");
        }
    }
    // Cleared before the closing checks so that CheckGameOver applies the ordinary Canfield test
    // instead of the reduced one used during naming.
    jokerPending = false;
    AfterMove();
    CheckGameOver();
}

// The joker dropped by hand is played as a named card, never laid on a foundation as itself; the
// real card dropped where the joker stands takes its place and the joker is named anew.
void JokerCanfieldGame::PlaceOnFoundation(int f) {
    const Card card = hand[0];
    if (card == kJoker) {
        EmptyHand();
        jokerPending = true;
        PlayJoker(kJokerInHand);
        return;
    }
    // The foundation's top is left as it is: it already shows this card or a later one built on
    // it, so laying the card down could set the pile back.
    if (jokerCard != Card() && card == jokerCard && f == jokerFoundation) {
        EmptyHand();
        DrawFoundationPiles(true, f, piles.baseCard, piles.foundations, foundationPos,
                            kFoundations);
        PlayEffect("foundation.wav");
        // The old name goes before PlayJoker runs, since clearing it afterwards would wipe the new
        // one.
        jokerCard = Card();
        jokerFoundation = -1;
        jokerPending = true;
        PlayJoker(f);
        return;
    }
    CanfieldGame::PlaceOnFoundation(f);
}

// ---- The end of a deal -------------------------------------------------------------------------

// While a joker is being named the deal is over only with nothing left to play from.
bool JokerCanfieldGame::CheckGameOver() {
    if (!jokerPending || endedByUser) {
        return CanfieldGame::CheckGameOver();
    }
    bool empty = deck.Remaining() == 0 && piles.wasteCount == 0;
    for (int p = 0; p < kPiles; ++p) {
        empty = empty && piles.tableauCount[p] == 0;
    }
    SetOver(!dragging && empty);
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

// Every foundation complete with real cards: the joker no longer stands in for one.
bool JokerCanfieldGame::IsWon() {
    if (jokerCard != Card()) {
        return false;
    }
    // The rank just below the base, wrapping round: base 5 ends at 4, base 0 at 12.
    const int last = (BaseRank() + 12) % 13;
    return std::all_of(std::begin(piles.foundations), std::end(piles.foundations),
                       [last](Card top) { return top != Card() && top.GetRank() == last; });
}

// ---- Undo --------------------------------------------------------------------------------------

void JokerCanfieldGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    // Undo reads the fields back in this order: piles, joker card, joker foundation.
    TakeSnapshot([this](SnapshotWriter& out) {
        WritePiles(out);
        out.WriteCard(jokerCard);
        out.WriteInt32(jokerFoundation);
    });
}

void JokerCanfieldGame::Undo() {
    Piles loaded;
    Card loadedJoker;
    int32_t loadedFoundation = -1;
    UndoSnapshot(
        [&](SnapshotReader& in) {
            // Everything is read into locals, and the card and its foundation must be both present
            // or both absent before the game's own state is replaced.
            return ReadPiles(in, loaded) && in.ReadCardsOrEmpty(&loadedJoker, 1) &&
                   in.ReadInRange(loadedFoundation, -1, kFoundations - 1) &&
                   (loadedJoker == Card()) == (loadedFoundation == -1);
        },
        [&] {
            piles = loaded;
            EmptyHand();
            // The fan cannot exceed the restored waste: 3 fanned cards over a waste of 2 become 2.
            fannedCount = std::min(fannedCount, static_cast<int>(piles.wasteCount));
            jokerCard = loadedJoker;
            jokerFoundation = loadedFoundation;
            jokerPending = false;
        });
}
