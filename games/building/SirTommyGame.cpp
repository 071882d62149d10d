/*
 * Plays a patience in which stock cards are turned one at a time, dragged onto a waste pile of the
 * player's choice, and later played from the waste tops to the foundations by a click.
 * OnLButtonDown sorts each press into a turn, a regather, a foundation play or the start of a
 * drag. The turned card then passes through PickUp into held, and Drop or CancelMove takes it out
 * again. The counter turnCount and the flag foundationPlayAllowed in piles decide when waste tops
 * may be played. CheckGameOver settles the result and rebuilds both hit lists.
 */
#include "games/building/SirTommyGame.h"

#include <algorithm>

#include "audio/MusicEngine.h"
#include "framework/FannedColumns.h"
#include "framework/PileLookup.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"

bool SirTommyGame::ServesGame(int32_t id) {
    return id == kSirTommyId || id == kPussInCornerId;
}

SirTommyGame::SirTommyGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id) {
    undoPointChange = 5;
    // One loop fills both rows, so it relies on there being as many waste piles as foundations.
    // Each waste pile lies 120 below the foundation of the same index; index 2 gives x = 470 for
    // both.
    for (int i = 0; i < kFoundations; ++i) {
        foundationPos[i] = {330 + 70 * i, 90};
        wastePos[i] = {330 + 70 * i, 210};
    }
}

// ---- Geometry ----------------------------------------------------------------------------------

Point SirTommyGame::StockTopPosition() const {
    // The pack is drawn one layer higher for each five cards: 48 cards give 9 layers, so the top
    // lies 18 to the left and 9 up. With fewer than five cards it lies at stockPos itself.
    const int layers = deck.Remaining() > 0 ? deck.Remaining() / 5 : 0;
    return {stockPos.x - 2 * layers, stockPos.y - layers};
}

Point SirTommyGame::WastePlace(int pile, int index) const {
    const Point first = wastePos[pile];
    // The step depends on the pile's current count, so adding or removing a card can shift the
    // places of the others. Read a card's place before changing the count.
    const int step = FittedFanStep(first.y, std::max(piles.wasteCount[pile] - 1, 0), kWasteFanDy);
    return {first.x, first.y + step * index};
}

Point SirTommyGame::WasteTopPlace(int pile) const {
    // An empty pile gives index 0 instead of -1, so it still has a place where a card can be
    // dropped.
    return WastePlace(pile, std::max(piles.wasteCount[pile] - 1, 0));
}

int SirTommyGame::WastePileAt(const DropTarget& target) const {
    for (int w = 0; w < kWastePiles; ++w) {
        const Point top = WasteTopPlace(w);
        // Targets are matched by exact place, so they must have been registered with the same
        // waste counts. A drag cannot upset this, since the held card comes from the turned place
        // and not from a waste pile.
        if (top.x == target.x && top.y == target.y) {
            return w;
        }
    }
    return -1;
}

Card SirTommyGame::WasteTop(int pile) const {
    const int n = piles.wasteCount[pile];
    return n > 0 ? piles.waste[pile][n - 1] : Card();
}

bool SirTommyGame::FitsFoundation(Card card, Card top) const {
    // WasteTop returns an empty card for an empty pile, and callers such as FindsMove pass that
    // straight in.
    if (card == Card()) {
        return false;
    }
    // An empty foundation counts as value 0, so only a card of value 1 opens it; a top of value 7
    // takes an 8.
    const int below = top == Card() ? 0 : top.Value();
    if (card.Value() != below + 1) {
        return false;
    }
    // Suit plays no part in either game. Puss in the Corner asks for the same colour, so a red 5
    // goes on either red 4.
    return !IsPussInCorner() || top == Card() || card.Colour() == top.Colour();
}

// ---- New deal ----------------------------------------------------------------------------------

void SirTommyGame::NewGame(bool /*restart*/) {
    ResetDealState();
    ClearHitLists();
    fanDx = 0;
    fanDy = kWasteFanDy;
    piles = Piles();
    held = Card();
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    // Has to follow the reset of piles above, which would otherwise overwrite it.
    piles.regatherLeft = IsPussInCorner();
    deck.ShuffleSameKinds(1);
    if (IsPussInCorner()) {
        // The aces start on the foundations, one per suit, and leave the deck so that they cannot
        // turn up a second time.
        for (int s = 0; s < kFoundations; ++s) {
            piles.foundations[s] = Card(s, Card::kAce);
            deck.RemoveCard(piles.foundations[s]);
        }
    }
    if (graphics != nullptr) {
        graphics->DrawGameTitle(gameId);
    }
    PlayGameMusic();
    Redraw(true);
    DealWastes();
    RegisterDragSources();
    RegisterDropTargets();
    StartClock(0);
    CheckGameOver();
}

void SirTommyGame::DealWastes() {
    // These cards bypass TurnStockCard, so they neither raise turnCount nor leave an undo step.
    for (int w = 0; w < kWastePiles && deck.Remaining() > 0; ++w) {
        const Card card = deck.NextCard();
        DrawStock(true);
        PresentDirty();
        const Point to = WastePlace(w, 0);
        SlideCard(stockPos.x, stockPos.y, to.x, to.y, card, WorkingBuffer(), true, true, -1);
        PlayEffect("flip.wav");
        piles.waste[w][piles.wasteCount[w]++] = card;
    }
}

// ---- Presses -----------------------------------------------------------------------------------

bool SirTommyGame::StockHit(int x, int y) const {
    // With the stock used up this is still stockPos, which lets a press on the empty place ask for
    // the regather.
    const Point top = StockTopPosition();
    return CardHolds(top, x, y);
}

// Nothing changes the table once the deal is over.
void SirTommyGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        CheckGameOver();
        return;
    }
    CancelDrag();
    // Read only after CancelDrag, since CancelMove can put a held card back into piles.turned.
    const bool turned = piles.turned != Card();
    // While a turned card waits and the stock has cards, a press here goes on to the tests below;
    // turning another would overwrite the waiting one.
    if (StockHit(x, y) && !(turned && deck.Remaining() > 0)) {
        if (deck.Remaining() == 0) {
            if (piles.regatherLeft && !turned) {
                // Saved before the flag is cleared, so undoing the regather also gives the right
                // to it back.
                SaveUndo();
                piles.regatherLeft = false;
                Regather();
            }
        } else {
            TurnStockCard();
        }
        CheckGameOver();
        return;
    }
    if (PlayWasteTopAt(x, y)) {
        CheckGameOver();
        return;
    }
    // The turned card is the only drag source, so without one there is no drag to start.
    if (turned) {
        RegisterDropTargets();
        GameBase::OnLButtonDown(flags, x, y);
    }
    CheckGameOver();
}

void SirTommyGame::TurnStockCard() {
    SaveUndo();
    PlayEffect("flip.wav");
    piles.turned = deck.NextCard();
    // A new turn closes the waste tops again; Drop reopens them once enough turned cards have been
    // laid.
    piles.foundationPlayAllowed = false;
    DrawStock(true);
    SlideCard(stockPos.x, stockPos.y, turnedPos.x, turnedPos.y, piles.turned, WorkingBuffer(), true,
              false, -1);
    DrawTurned(true);
    RegisterDragSources();
    RegisterDropTargets();
    PresentDirty();
    // Drop empties piles.turned before another turn is possible and resets a full count, so this
    // does not pass kTurnsPerFoundationPlay.
    ++piles.turnCount;
}

// A press on a waste pile's top plays it, and then the cards under it, to every foundation that
// takes them; the whole click is one undo step.
bool SirTommyGame::PlayWasteTopAt(int x, int y) {
    for (int w = 0; w < kWastePiles; ++w) {
        if (piles.wasteCount[w] == 0) {
            continue;
        }
        const Point top = WasteTopPlace(w);
        if (!CardHolds(top, x, y)) {
            continue;
        }
        // The press is used up even though nothing moves, so it does not go on to start a drag.
        if (!piles.foundationPlayAllowed) {
            PlayEffect("invalid.wav");
            return true;
        }
        PlayWasteTop(w);
        return true;
    }
    return false;
}

void SirTommyGame::PlayWasteTop(int pile) {
    bool snapshotTaken = false;
    // Each foundation is tried once, in order, with whatever card is on top by then. After a card
    // goes to foundation 1, the one under it is tried from foundation 2 on, not on 0 or 1.
    for (int f = 0; f < kFoundations && piles.wasteCount[pile] > 0; ++f) {
        const Card card = WasteTop(pile);
        if (!FitsFoundation(card, piles.foundations[f])) {
            continue;
        }
        PlayEffect("pair.wav");
        // Saved just before the first card moves, so a click that plays nothing leaves no undo
        // step.
        if (!snapshotTaken) {
            SaveUndo();
            snapshotTaken = true;
        }
        // Must be read before the count falls, because WasteTopPlace would then give the place of
        // the card below.
        const Point from = WasteTopPlace(pile);
        piles.waste[pile][--piles.wasteCount[pile]] = Card();
        DrawWaste(true, pile);
        SlideCard(from.x, from.y, foundationPos[f].x, foundationPos[f].y, card, WorkingBuffer(),
                  true, false, -1);
        piles.foundations[f] = card;
        points += 10;
        DrawFoundations(true, f);
        PresentDirty();
        CheckGameOver();
    }
}

// The waste piles go back under the pack, the last pile first and each from its top card down.
// The next pass starts a fresh count of four.
void SirTommyGame::Regather() {
    PlayEffect("shuffle.wav");
    for (int w = kWastePiles - 1; w >= 0; --w) {
        while (piles.wasteCount[w] > 0) {
            const Point from = WasteTopPlace(w);
            // The count is lowered first and then indexes the card being taken; the next line
            // empties that same cell.
            const Card card = piles.waste[w][--piles.wasteCount[w]];
            piles.waste[w][piles.wasteCount[w]] = Card();
            deck.PutBack(card);
            DrawWaste(true, w);
            SlideCard(from.x, from.y, stockPos.x, stockPos.y, card, WorkingBuffer(), false, false,
                      -1);
            DrawStock(true);
        }
        PresentDirty();
    }
    piles.turnCount = 0;
    piles.foundationPlayAllowed = true;
}

// Once the stock is used up and no card waits, no fourth card can come any more: the waste tops
// may be played whatever the count.
void SirTommyGame::AllowFoundationPlayAtTheStocksEnd() {
    if (deck.Remaining() == 0 && piles.turned == Card() && held == Card()) {
        piles.turnCount = 0;
        piles.foundationPlayAllowed = true;
    }
}

// ---- Hit lists ---------------------------------------------------------------------------------

void SirTommyGame::RegisterDragSources() {
    ClearDragSources();
    if (paused || over || piles.turned == Card()) {
        return;
    }
    AddDragSource(turnedPos.x, turnedPos.y, &piles.turned, 1);
}

void SirTommyGame::RegisterDropTargets() {
    ClearDropTargets();
    if (paused || over) {
        return;
    }
    for (int w = 0; w < kWastePiles; ++w) {
        AddCardTarget(*this, WasteTopPlace(w), 2);
    }
}

// ---- The turned card's move ---------------------------------------------------------------------

void SirTommyGame::PickUp(DragSource* heldRun) {
    if (paused || over || heldRun == nullptr || piles.turned == Card() ||
        heldRun->cards[0] != piles.turned) {
        return;
    }
    // The card is still in piles.turned here, so undo brings it back to the turned place. The held
    // card itself is not part of the record.
    TakePickUpSnapshot();
    held = piles.turned;
    piles.turned = Card();
    heldRun->count = 1;
    DrawTurned(true);
    RegisterDragSources();
}

bool SirTommyGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr || heldRun->count != 1) {
        return false;
    }
    const int w = WastePileAt(*target);
    // Any card may go on any waste pile; only the pile's capacity limits it.
    return w >= 0 && piles.wasteCount[w] < kWasteCapacity;
}

void SirTommyGame::Drop(DragSource* heldRun, DropTarget* target) {
    const int w = target != nullptr ? WastePileAt(*target) : -1;
    // The tests of CanDrop are repeated with the held card, and a drop that fails them returns the
    // card before the table is redrawn.
    if (heldRun == nullptr || held == Card() || heldRun->cards[0] != held || w < 0 ||
        piles.wasteCount[w] >= kWasteCapacity) {
        CancelMove();
        Redraw(true);
        return;
    }
    piles.waste[w][piles.wasteCount[w]++] = held;
    held = Card();
    DrawWaste(true, w);
    // Checked when the card is laid, not when it is turned, so the waste tops open only after the
    // last card of the count has its place. With a limit of 4, the fourth drop opens them and the
    // count restarts at 0.
    if (piles.turnCount >= kTurnsPerFoundationPlay) {
        piles.turnCount = 0;
        piles.foundationPlayAllowed = true;
    }
    // Has to come after held is emptied, since a card still in hand would keep the waste tops
    // closed.
    AllowFoundationPlayAtTheStocksEnd();
    PresentDirty();
    RegisterDragSources();
    CheckGameOver();
}

// Only a card that was really picked up comes back, and only its own snapshot goes.
void SirTommyGame::CancelMove() {
    if (held == Card()) {
        return;
    }
    DropPickUpSnapshot();
    piles.turned = held;
    held = Card();
    DrawTurned(true);
    RegisterDragSources();
}

// ---- End of the game ---------------------------------------------------------------------------

bool SirTommyGame::FindsMove() const {
    // A card in the stock, turned or in hand counts as a move without asking where it fits, since
    // a waste pile takes any card.
    if (deck.Remaining() > 0 || piles.turned != Card() || held != Card()) {
        return true;
    }
    if (piles.regatherLeft) {
        return true;
    }
    if (!piles.foundationPlayAllowed) {
        return false;
    }
    for (int w = 0; w < kWastePiles; ++w) {
        for (const Card& top : piles.foundations) {
            if (FitsFoundation(WasteTop(w), top)) {
                return true;
            }
        }
    }
    return false;
}

bool SirTommyGame::CheckGameOver() {
    // The result is settled first because both register functions read over and leave their lists
    // empty once it is set.
    SettleOver(!FindsMove(), TableCleared());
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

bool SirTommyGame::TableCleared() const {
    if (deck.Remaining() > 0 || piles.turned != Card() || held != Card()) {
        return false;
    }
    for (int w = 0; w < kWastePiles; ++w) {
        if (piles.wasteCount[w] > 0) {
            return false;
        }
    }
    return AreAllFoundationsKings(piles.foundations);
}

bool SirTommyGame::IsWon() {
    return over && TableCleared();
}

// ---- Undo --------------------------------------------------------------------------------------

void SirTommyGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    // The two writers stay separate because the points lie between them in the record; ReadPiles
    // and ReadTurn must keep to the same order.
    TakeSnapshot([this](SnapshotWriter& out) { WritePiles(out); },
                 [this](SnapshotWriter& out) { WriteTurn(out); });
}

// The record: the piles, the points, the state of the turn, the seconds.
void SirTommyGame::WritePiles(SnapshotWriter& out) const {
    out.WriteCards(piles.foundations, kFoundations);
    WriteColumns(out, piles.waste, piles.wasteCount);
}

void SirTommyGame::WriteTurn(SnapshotWriter& out) const {
    out.WriteInt32(piles.turnCount);
    out.WriteCard(piles.turned);
    const uint8_t flags[] = {static_cast<uint8_t>(piles.foundationPlayAllowed ? 1 : 0),
                             static_cast<uint8_t>(piles.regatherLeft ? 1 : 0)};
    out.WriteBytes(flags, 2);
}

bool SirTommyGame::ReadPiles(SnapshotReader& in, Piles& loaded) {
    // All waste cells are read as one block, with empty ones allowed, because cells above a pile's
    // count are empty. The counts come in unchecked and are tested against the cells below, before
    // use.
    if (!in.ReadCardsOrEmpty(loaded.foundations, kFoundations) ||
        !in.ReadCardsOrEmpty(&loaded.waste[0][0], kWastePiles * kWasteCapacity) ||
        !in.ReadInt32s(loaded.wasteCount, kWastePiles)) {
        return in.Refuse();
    }
    return AreColumnsSound(loaded.waste, loaded.wasteCount) || in.Refuse();
}

bool SirTommyGame::ReadTurn(SnapshotReader& in, Piles& loaded) {
    uint8_t flags[2] = {};
    // A count equal to the limit is valid: PickUp saves such a record when the last card of a
    // count has been turned but not yet laid.
    if (!in.ReadInRange(loaded.turnCount, 0, kTurnsPerFoundationPlay) ||
        !in.ReadCardsOrEmpty(&loaded.turned, 1) || !in.ReadBytes(flags, 2) || flags[0] > 1 ||
        flags[1] > 1) {
        return in.Refuse();
    }
    loaded.foundationPlayAllowed = flags[0] != 0;
    loaded.regatherLeft = flags[1] != 0;
    return true;
}

void SirTommyGame::Undo() {
    Piles loaded;
    UndoSnapshot([&](SnapshotReader& in) { return ReadPiles(in, loaded); },
                 [&](SnapshotReader& in) { return ReadTurn(in, loaded); },
                 [&] {
                     // Both readers fill only loaded, so the table changes in this single
                     // assignment. The hand is outside piles and has to be emptied separately, or
                     // its card would exist twice.
                     piles = loaded;
                     held = Card();
                 });
}
