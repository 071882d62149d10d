/*
 * Plays a patience in which the foundations start with the Aces and build up in suit, the piles
 * build down in suit, and cards move one at a time. A drag runs through PickUp, CanDrop and then
 * Drop or CancelMove; meanwhile the card is out of its pile and lives in hand, with handSource
 * naming where it came from. A stock click runs from OnLButtonDown to StockClick. Both paths end
 * in CheckGameOver, which decides whether play goes on and rebuilds the drag and drop lists from
 * the new table.
 */
#include "games/stock/FortunesFavorGame.h"

#include <algorithm>

#include "audio/MusicEngine.h"
#include "framework/FannedColumns.h"
#include "framework/PileLookup.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"

namespace {

// Ranks are indexed from the Two at 0 to the King at 11, with the Ace last.
constexpr int kAce = 12;
// The Aces go to the foundations in this order of suits.
constexpr int kAceSuits[FortunesFavorGame::kFoundations] = {3, 1, 2, 0};

} // namespace

FortunesFavorGame::FortunesFavorGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id) {
    undoPointChange = 5;
    for (int i = 0; i < kPiles; ++i) {
        // Six piles to a row: pile 7 is the second of the lower row, at 280, 360.
        pilePos[i] = {200 + 80 * (i % 6), i < 6 ? 250 : 360};
    }
    for (int j = 0; j < kFoundations; ++j) {
        foundationPos[j] = {280 + 80 * j, 120};
    }
}

// ---- Geometry and card rules -------------------------------------------------------------------

Point FortunesFavorGame::StockTopPosition() const {
    return GraphicsManager::GetStockTopPosition(stockPos.x, stockPos.y, deck.Remaining());
}

// Piles and foundations share one numbering: a result below kPiles is a pile, kPiles + j is
// foundation j, and a negative result is neither.
int FortunesFavorGame::PileIndexAt(const DropTarget& target) const {
    return ::PileIndexAt(pilePos, foundationPos, target);
}

// An empty pile gives the empty card, which both fit tests below refuse.
Card FortunesFavorGame::PileTop(int pile) const {
    const int n = piles.tableauCount[pile];
    return n > 0 ? piles.tableau[pile][n - 1] : Card();
}

// Piles build down in suit: a card of value 5 goes on the 6 of its suit. An empty pile is not
// covered here; callers decide that case themselves.
bool FortunesFavorGame::FitsPile(Card card, Card top) {
    return card != Card() && top != Card() && card.GetSuit() == top.GetSuit() &&
           card.Value() + 1 == top.Value();
}

// The reverse of FitsPile: a card of value 6 goes on the 5 of its suit.
bool FortunesFavorGame::FitsFoundation(Card card, Card top) {
    return card != Card() && top != Card() && card.GetSuit() == top.GetSuit() &&
           card.Value() == top.Value() + 1;
}

bool FortunesFavorGame::IsWon() {
    return AreAllFoundationsKings(piles.foundations);
}

// ---- New deal ----------------------------------------------------------------------------------

void FortunesFavorGame::NewGame(bool /*restart*/) {
    ResetDealState();
    ClearHitLists();
    points = 0;
    fanDx = 80;
    fanDy = 25;
    wasteFanDx = 10;
    wasteFanDy = 0;
    // Graphics may be null; the theme and title are then skipped and the deal still goes ahead.
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    EmptyHand();
    // The old cards are cleared before the first Redraw, which would otherwise show them again
    // under the new deal.
    piles = Piles();
    waste.Clear();
    baseCard = Card();
    if (graphics != nullptr) {
        graphics->DrawGameTitle(gameId);
        PresentDirty();
    }
    deck.ShuffleSameKinds(1);
    PlayGameMusic();
    Redraw(true);
    Deal();
    // Started last, so the time taken by the dealing animation is not counted.
    StartClock(0);
}

// Only shows the flight and plays the sound; the caller has to record the card in its pile itself.
void FortunesFavorGame::FlyFromStock(Point to, Card card) {
    SlideCard(stockPos.x, stockPos.y, to.x, to.y, card, WorkingBuffer(), true, true, -1);
    PlayEffect("flip.wav");
}

void FortunesFavorGame::Deal() {
    for (int j = 0; j < kFoundations; ++j) {
        piles.foundations[j] = Card(kAceSuits[j], kAce);
    }
    // The foundation Aces were made directly rather than drawn, so the pack's own Aces must go
    // before the piles are dealt or they would appear twice.
    deck.RemoveRank(kAce);
    baseCard = piles.foundations[0];
    for (int j = 0; j < kFoundations; ++j) {
        FlyFromStock(foundationPos[j], piles.foundations[j]);
    }
    for (int i = 0; i < kPiles; ++i) {
        const Card card = deck.NextCard();
        if (card == Card()) {
            // When the pack gives no card, the pile stays empty with a count of 0.
            continue;
        }
        piles.tableau[i][0] = card;
        piles.tableauCount[i] = 1;
        FlyFromStock(pilePos[i], card);
    }
    DrawStock(true);
    DrawTableau(true, -1);
    DrawFoundations(true, -1);
    PresentDirty();
    CheckGameOver();
}

// ---- Stock -------------------------------------------------------------------------------------

// A game that is over takes no more stock clicks, and a click that can change nothing leaves no
// undo step.
void FortunesFavorGame::OnLButtonDown(int flags, int x, int y) {
    if (paused) {
        return;
    }
    CancelDrag();
    // A press anywhere but on the stock is left to the base class.
    if (!StockTopHolds(stockPos, x, y)) {
        GameBase::OnLButtonDown(flags, x, y);
        return;
    }
    if (over || !StockClickChangesSomething()) {
        return;
    }
    // The snapshot has to come before the click, so that undo brings back the table as it was.
    SaveUndo();
    StockClick();
    CheckGameOver();
}

// Must agree with the early returns of StockClick: cards in the stock need room in the waste, and
// an empty stock needs a redeal left.
bool FortunesFavorGame::StockClickChangesSomething() const {
    return deck.Remaining() > 0 ? !waste.Full() : piles.redealsLeft > 0;
}

// The waste goes back under the pack from its bottom card up, so the cards come again in the
// order in which they were first turned.
void FortunesFavorGame::StockClick() {
    if (deck.Remaining() == 0) {
        if (piles.redealsLeft <= 0) {
            return;
        }
        // This click only turns the waste over; the first card is turned by the next click.
        --piles.redealsLeft;
        waste.RecycleInto(deck, StockWaste::Recycle::BottomFirst);
        DrawWaste(true);
        DrawStock(true);
        PresentDirty();
        return;
    }
    if (waste.Turn(deck, 1) == 0) {
        return;
    }
    // The card is already in the waste, but the waste is drawn only after the flight, so it does
    // not show there too early.
    FlyFromStock(wastePos, waste.Top());
    DrawStock(true);
    DrawWaste(true);
    PresentDirty();
}

// ---- Hit lists ---------------------------------------------------------------------------------

void FortunesFavorGame::RegisterDragSources() {
    // Cleared before the test below, so a paused or finished game offers nothing to drag.
    ClearDragSources();
    if (paused || over) {
        return;
    }
    if (!waste.Empty()) {
        AddDragSource(wastePos.x, wastePos.y, &waste.Cards()[waste.Count() - 1], 1);
    }
    for (int i = 0; i < kPiles; ++i) {
        const int n = piles.tableauCount[i];
        if (n > 0) {
            AddDragSource(pilePos[i].x, pilePos[i].y, &piles.tableau[i][n - 1], 1);
        }
    }
}

// Foundations are kind 2 like the piles, so a double-click moves nothing.
void FortunesFavorGame::RegisterDropTargets() {
    ClearDropTargets();
    if (paused || over) {
        return;
    }
    AddPileTargets(*this, foundationPos, 2);
    AddPileTargets(*this, pilePos, 2);
}

// ---- Moves -------------------------------------------------------------------------------------

void FortunesFavorGame::EmptyHand() {
    hand = Card();
    handSource = kNothingHeld;
}

void FortunesFavorGame::PickUp(DragSource* heldRun) {
    if (paused || over || heldRun == nullptr || hand != Card()) {
        return;
    }
    const Card first = heldRun->cards[0];
    int source = kNothingHeld;
    // The waste is recognised by both its top card and its position; anything else is looked up
    // among the pile tops.
    if (!waste.Empty() && waste.Top() == first && heldRun->x == wastePos.x &&
        heldRun->y == wastePos.y) {
        source = kFromWaste;
    } else {
        const int pile = PileTopAt(
            *heldRun, kPiles, [this](int i) { return pilePos[i]; },
            [this](int i) { return PileTop(i); });
        source = pile >= 0 ? pile : kNothingHeld;
    }
    if (source == kNothingHeld) {
        return;
    }
    // Taken while the card still lies in its place. Drop keeps this snapshot as the undo step and
    // CancelMove discards it.
    TakePickUpSnapshot();
    hand = first;
    handSource = source;
    heldRun->count = 1;
    if (source == kFromWaste) {
        waste.TakeTop();
        DrawWaste(true);
    } else {
        // The count drops first and then indexes the freed slot: of three cards, slot 2 is cleared
        // and two remain.
        piles.tableau[source][--piles.tableauCount[source]] = Card();
        DrawTableau(true, source);
    }
    PresentDirty();
    CheckGameOver();
}

bool FortunesFavorGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr || heldRun->count != 1) {
        return false;
    }
    const Card card = heldRun->cards[0];
    const int k = PileIndexAt(*target);
    if (k < 0) {
        return false;
    }
    if (k < kPiles) {
        const int n = piles.tableauCount[k];
        if (n >= kPileCapacity) {
            return false;
        }
        // An empty pile takes a card from the waste only; a card from another pile is refused.
        // This relies on PickUp having set handSource.
        return n == 0 ? handSource == kFromWaste : FitsPile(card, PileTop(k));
    }
    const Card top = piles.foundations[k - kPiles];
    // An empty foundation would take the base rank, but Deal puts an Ace on each, so in play the
    // card has to continue the suit.
    return top == Card() ? card.Value() == baseCard.Value() : FitsFoundation(card, top);
}

// Checks only the held card, the target and the room in the pile, not suit or rank, so CanDrop
// must have accepted the move beforehand.
void FortunesFavorGame::Drop(DragSource* heldRun, DropTarget* target) {
    if (heldRun != nullptr && target != nullptr && hand != Card() && heldRun->cards[0] == hand) {
        const int k = PileIndexAt(*target);
        if (k >= 0 && k < kPiles && piles.tableauCount[k] < kPileCapacity) {
            piles.tableau[k][piles.tableauCount[k]++] = hand;
            EmptyHand();
            KeepPickUpSnapshot();
            DrawTableau(true, k);
            PresentDirty();
            PlayEffect("tableau.wav");
        } else if (k >= kPiles) {
            // A foundation stores just its top card; the value of that card tells how far the suit
            // has been built.
            piles.foundations[k - kPiles] = hand;
            points += 10;
            EmptyHand();
            KeepPickUpSnapshot();
            DrawFoundations(true, k - kPiles);
            PresentDirty();
            PlayEffect("foundation.wav");
        }
    }
    // A card still in hand at this point found no place, so it is offered for putting back.
    if (PutBackUnplacedHand(hand != Card())) {
        return;
    }
    CheckGameOver();
}

void FortunesFavorGame::CancelMove() {
    // The table returns to its state before the pick-up, so there is no step to undo.
    DropPickUpSnapshot();
    if (handSource == kFromWaste && waste.Push(hand)) {
        DrawWaste(true);
    } else if (handSource >= 0 && handSource < kPiles &&
               piles.tableauCount[handSource] < kPileCapacity) {
        piles.tableau[handSource][piles.tableauCount[handSource]++] = hand;
        DrawTableau(true, -1);
    }
    EmptyHand();
    PresentDirty();
    CheckGameOver();
}

// ---- The game-over look-ahead ------------------------------------------------------------------

bool FortunesFavorGame::WasteTopHasAPlace() const {
    if (waste.Empty()) {
        return false;
    }
    const Card card = waste.Top();
    for (int i = 0; i < kPiles; ++i) {
        const int n = piles.tableauCount[i];
        if (n == 0 || (n < kPileCapacity && FitsPile(card, PileTop(i)))) {
            return true;
        }
    }
    return std::any_of(std::begin(piles.foundations), std::end(piles.foundations),
                       [card](Card top) { return FitsFoundation(card, top); });
}

bool FortunesFavorGame::PileTopHasAPlace() const {
    for (int a = 0; a < kPiles; ++a) {
        const Card card = PileTop(a);
        if (card == Card()) {
            continue;
        }
        for (int b = 0; b < kPiles; ++b) {
            // Empty piles do not count here, since FitsPile refuses the empty card, just as
            // CanDrop refuses to move a pile card to an empty pile.
            if (b != a && piles.tableauCount[b] < kPileCapacity && FitsPile(card, PileTop(b))) {
                return true;
            }
        }
        for (const Card& top : piles.foundations) {
            if (FitsFoundation(card, top)) {
                return true;
            }
        }
    }
    return false;
}

// Not over while the stock can still turn a card or the waste can be turned over, or while the
// waste top or a pile top has somewhere to go.
bool FortunesFavorGame::CheckGameOver() {
    bool moveLeft = false;
    // When the user has ended the game, no search is made and moveLeft stays false.
    if (!endedByUser) {
        const bool stockLeft = deck.Remaining() > 0 || piles.redealsLeft > 0;
        // A drag counts as a move because the held card is in neither the waste nor a pile, where
        // the searches would find it. The IsWon test keeps an unused redeal from holding a won
        // game open.
        moveLeft = dragging || (stockLeft && !IsWon()) || WasteTopHasAPlace() || PileTopHasAPlace();
    }
    SettleStuckOver(!moveLeft);
    // Both lists depend on the over flag, so they are rebuilt only after it is settled.
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

// ---- Undo --------------------------------------------------------------------------------------

void FortunesFavorGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    TakeSnapshot([this](SnapshotWriter& out) { WriteFields(out); });
}

// Undo reads these fields back in exactly this order. Only the suit of the base card is written,
// because its rank is the Ace in every deal.
void FortunesFavorGame::WriteFields(SnapshotWriter& out) const {
    WriteColumns(out, piles.tableau, piles.tableauCount);
    out.WriteCards(piles.foundations, kFoundations);
    out.WriteInt32(baseCard.GetSuit());
    waste.Save(out);
    out.WriteInt32(handSource);
    out.WriteInt32(piles.redealsLeft);
}

// Counts index the fixed arrays and every card below a count is drawn and searched, so both are
// checked before anything of the record is used.
bool FortunesFavorGame::ReadPiles(SnapshotReader& in, Piles& loaded) {
    return ReadColumns(in, loaded.tableau, loaded.tableauCount) &&
           in.ReadCardsOrEmpty(loaded.foundations, kFoundations);
}

void FortunesFavorGame::Undo() {
    // The record is read into local copies, so one that fails halfway has not yet touched the
    // table.
    Piles loaded;
    StockWaste loadedWaste = waste;
    int32_t baseSuit = 0;
    int32_t savedHandSource = 0;
    UndoSnapshot(
        [&](SnapshotReader& in) {
            // The chain reads field by field and stops at the first bad one, so its order must be
            // that of WriteFields.
            return ReadPiles(in, loaded) && in.ReadInRange(baseSuit, 0, 3) &&
                   loadedWaste.Load(in) && in.ReadInt32(savedHandSource) &&
                   in.ReadInRange(loaded.redealsLeft, 0, 1);
        },
        [&] {
            piles = loaded;
            waste = loadedWaste;
            baseCard = Card(baseSuit, kAce);
            // The saved hand source is read only to get past it; the snapshot was taken with the
            // card in its place, so the hand is empty again.
            EmptyHand();
        });
}

// ---- Drawing -----------------------------------------------------------------------------------

bool FortunesFavorGame::Redraw(bool present) {
    // The parts are drawn with false so that none is presented by itself; the caller's present
    // flag covers the table as a whole.
    return RedrawWholeTable(present, [this] {
        DrawStock(false);
        DrawTableau(false, -1);
        DrawFoundations(false, -1);
        DrawWaste(false);
    });
}

void FortunesFavorGame::DrawStock(bool present) {
    DrawStockPile(present, stockPos, piles.redealsLeft != 0);
}

void FortunesFavorGame::DrawWaste(bool present) {
    // The waste is drawn as a row of one pile, so only its top card shows, or the empty card when
    // there is none.
    DrawPileTops(present, 0, &wastePos, 1, [this](int) { return waste.Top(); });
}

// An index redraws that one pile and -1 redraws them all; DrawFoundations works the same way.
void FortunesFavorGame::DrawTableau(bool present, int index) {
    DrawPileTops(present, index, pilePos, kPiles, [this](int i) { return PileTop(i); });
}

void FortunesFavorGame::DrawFoundations(bool present, int index) {
    DrawPileTops(present, index, foundationPos, kFoundations,
                 [this](int j) { return piles.foundations[j]; });
}
