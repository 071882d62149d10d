/*
 * Plays a one-pack game in which the stock feeds four piles a row at a time and pile tops go up to
 * four foundations. NewGame fixes the start rank, fills the foundations if the options ask for it
 * and deals the first row through DealRow. Later presses deal another row or move one card, with
 * hand and handSource holding it between PickUp and Drop or CancelMove. A finished deal, pick-up
 * or drop ends in CheckGameOver, which settles the end of the game and rebuilds the hit lists.
 */
#include "games/building/AuldLangSyneGame.h"

#include <algorithm>

#include "framework/FannedColumns.h"
#include "framework/HeldRunLift.h"
#include "framework/PileLookup.h"
#include "games/building/AuldLangSyneRulesView.h"
#include "games/building/AuldLangSyneSettingsDialog.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"

AuldLangSyneGame::AuldLangSyneGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id), options(kOptionsKey, true) {
    for (int i = 0; i < kPiles; ++i) {
        foundationPos[i] = {330 + 70 * i, 80};
        tableauPos[i] = {330 + 70 * i, 180};
    }
}

bool AuldLangSyneGame::GetFilledIn() const {
    return options.ReadFlag("FilledIn", false, false);
}

// A result of -1 names no rank; it tells NewGame to let the first card of the shuffled pack set
// the start rank.
int AuldLangSyneGame::GetStartCard() const {
    return options.Read("StartCard", 12, 12, -1, 12);
}

double AuldLangSyneGame::DifficultyFactor() {
    return GetFilledIn() ? 0.75 : 1.0;
}

// ---- Commands ----------------------------------------------------------------------------------

bool AuldLangSyneGame::HandleInput() {
    return HandleInputWithRules([this] { RunSettingsDialog(); }, [this] { ShowRulesView(); });
}

bool AuldLangSyneGame::RunLaunchSettings(GameBase& /*game*/) {
    if (!RuleSettingsDialog::ShowsAtLaunch(kOptionsKey)) {
        return true;
    }
    return AuldLangSyneSettingsDialog(false).RunModal() == RuleSettingsDialog::kStarted;
}

void AuldLangSyneGame::RunSettingsDialog() {
    RunSettingsCommand([] { return AuldLangSyneSettingsDialog(true).RunModal(); });
}

void AuldLangSyneGame::ShowRulesView() {
    RunDialogCommand([this] { AuldLangSyneRulesView(*this).RunModal(); });
}

// ---- Geometry and rules ------------------------------------------------------------------------

Point AuldLangSyneGame::PilePlace(int pile, int index) const {
    return {tableauPos[pile].x, tableauPos[pile].y + kPileFanDy * index};
}

Point AuldLangSyneGame::StockTopPosition() const {
    return GraphicsManager::GetStockTopPosition(stockPos.x, stockPos.y, deck.Remaining());
}

int AuldLangSyneGame::FoundationIndexAt(const DropTarget& target) const {
    // The leading :: reaches the free function. Without it the name would find this member, which
    // takes one argument, and the call would not compile.
    return ::FoundationIndexAt(foundationPos, target);
}

// An empty pile gives a blank Card, which FitsFoundation refuses, so HasFoundationMove can test
// each top without looking at the count.
Card AuldLangSyneGame::PileTop(int pile) const {
    const int n = piles.tableauCount[pile];
    return n > 0 ? piles.tableau[pile][n - 1] : Card();
}

// An empty foundation takes only the start rank. After that ranks climb by one and wrap: with
// start rank 12 (Ace) the next is (12 + 1) % 13 = 0, a Two, and so on up to the King, 11. The
// start rank is refused on any top, so a foundation ends at thirteen cards instead of going round
// again.
bool AuldLangSyneGame::FitsFoundation(Card card, Card top) const {
    if (card == Card()) {
        return false;
    }
    if (top == Card()) {
        return card.GetRank() == startRank;
    }
    return card.GetRank() == (top.GetRank() + 1) % 13 && card.GetRank() != startRank;
}

bool AuldLangSyneGame::HasFoundationMove() const {
    for (int i = 0; i < kPiles; ++i) {
        for (const Card& top : piles.foundations) {
            if (FitsFoundation(PileTop(i), top)) {
                return true;
            }
        }
    }
    return false;
}

// ---- New deal ----------------------------------------------------------------------------------

void AuldLangSyneGame::NewGame(bool restart) {
    ResetDealState();
    if (!restart) {
        AddRuleMenuEntries();
    }
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    ClearHitLists();
    fanDx = 0;
    fanDy = kPileFanDy;
    piles = Piles();
    hand = Card();
    handSource = 0;
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    deck.ShuffleStandardPacks(1);
    startRank = GetStartCard();
    // With -1 the first card of the pack becomes foundation 0 and gives the rank. This has to come
    // before the filled-in step, which needs a real rank.
    if (startRank == -1) {
        piles.foundations[0] = deck.NextCard();
        startRank = piles.foundations[0].GetRank();
    }
    if (GetFilledIn()) {
        // One card of each suit at the start rank. A card drawn just above is replaced by the one
        // of suit 0, but its own suit gets a foundation too, so no card is lost: 4 on the
        // foundations and 48 in the pack, enough for twelve full rows.
        for (int j = 0; j < kFoundations; ++j) {
            piles.foundations[j] = Card(j, startRank);
        }
        for (const Card& card : piles.foundations) {
            deck.RemoveCard(card);
        }
    }
    ShowNewTable();
    DealRow(true);
    StartClock(0);
}

// Cards go to the piles from left to right until the pack runs out, so the last row may be short:
// the 51 cards left after a drawn start card give twelve full rows and one of three. A full pile
// is passed over without drawing a card.
void AuldLangSyneGame::DealRow(bool fast) {
    for (int i = 0; i < kPiles && deck.Remaining() > 0; ++i) {
        if (piles.tableauCount[i] >= kPileCapacity) {
            continue;
        }
        const Card card = deck.NextCard();
        const Point to = PilePlace(i, piles.tableauCount[i]);
        piles.tableau[i][piles.tableauCount[i]] = card;
        DrawStock(true);
        PresentDirty();
        SlideCard(stockPos.x, stockPos.y, to.x, to.y, card, WorkingBuffer(), true, fast, -1);
        ++piles.tableauCount[i];
        PlayEffect("deal.wav");
    }
    CheckGameOver();
}

// ---- Presses -----------------------------------------------------------------------------------

bool AuldLangSyneGame::StockHit(int x, int y) const {
    return StockTopHolds(stockPos, x, y);
}

// A press on the stock deals a row (an empty stock deals nothing and leaves no undo step); a
// press on a pile's top card sends it home as a double-click does, as one undo step. Cards are
// never dragged.
void AuldLangSyneGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        return;
    }
    if (StockHit(x, y)) {
        if (deck.Remaining() > 0) {
            SaveUndo();
            DealRow(false);
        }
        return;
    }
    if (DragSourceAt(x, y) != nullptr) {
        GameBase::OnLButtonDblClk(flags, x, y);
    }
}

void AuldLangSyneGame::RegisterDragSources() {
    ClearDragSources();
    if (paused || over) {
        return;
    }
    AddPileTopSources(*this, piles.tableau, piles.tableauCount, kPiles,
                      [this](int pile, int i) { return PilePlace(pile, i); });
}

// The four foundations are the only targets; a pause empties the lists, so they come back with
// the drag sources.
void AuldLangSyneGame::RegisterDropTargets() {
    ClearDropTargets();
    if (paused || over) {
        return;
    }
    AddPileTargets(*this, foundationPos, 1);
}

// Finds the pile by comparing top cards, which is enough because one pack has no two equal cards.
// The snapshot is taken while the card is still on its pile; taken later, it would record a table
// without it.
void AuldLangSyneGame::PickUp(DragSource* heldRun) {
    if (paused || over || heldRun == nullptr || hand != Card()) {
        return;
    }
    for (int i = 0; i < kPiles; ++i) {
        if (piles.tableauCount[i] > 0 && PileTop(i) == heldRun->cards[0]) {
            TakePickUpSnapshot();
            hand = heldRun->cards[0];
            handSource = i;
            piles.tableau[i][--piles.tableauCount[i]] = Card();
            heldRun->count = 1;
            DrawTableau(true, i);
            CheckGameOver();
            return;
        }
    }
}

bool AuldLangSyneGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr) {
        return false;
    }
    const int f = FoundationIndexAt(*target);
    return f >= 0 && FitsFoundation(heldRun->cards[0], piles.foundations[f]);
}

void AuldLangSyneGame::Drop(DragSource* heldRun, DropTarget* target) {
    const int f = target != nullptr ? FoundationIndexAt(*target) : -1;
    // The rule is checked again here, and the run must still match the hand; a drop that fails
    // either test goes through CancelMove, which returns the card to its pile.
    if (heldRun == nullptr || hand == Card() || heldRun->cards[0] != hand || f < 0 ||
        !FitsFoundation(hand, piles.foundations[f])) {
        CancelMove();
        return;
    }
    piles.foundations[f] = hand;
    hand = Card();
    handSource = 0;
    DrawFoundations(true, f);
    PresentDirty();
    PlayEffect("foundation.wav");
    points += 5;
    CheckGameOver();
}

void AuldLangSyneGame::CancelMove() {
    if (hand == Card()) {
        return;
    }
    DropPickUpSnapshot();
    if (piles.tableauCount[handSource] < kPileCapacity) {
        piles.tableau[handSource][piles.tableauCount[handSource]++] = hand;
    }
    hand = Card();
    handSource = 0;
    CheckGameOver();
}

// ---- End of the game ---------------------------------------------------------------------------

bool AuldLangSyneGame::CheckGameOver() {
    // Cards left in the stock keep the game going, as another row can be dealt. The end is settled
    // before the lists are rebuilt because both registrations read over and leave their lists
    // empty once it is set.
    SettleOver(deck.Remaining() == 0 && !HasFoundationMove() && !dragging, TableCleared());
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

bool AuldLangSyneGame::TableCleared() const {
    int left = deck.Remaining() + (hand != Card() ? 1 : 0);
    for (int i = 0; i < kPiles; ++i) {
        left += piles.tableauCount[i];
    }
    return left == 0;
}

bool AuldLangSyneGame::IsWon() {
    return over && TableCleared();
}

// ---- Undo --------------------------------------------------------------------------------------

void AuldLangSyneGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    TakeSnapshot([this](SnapshotWriter& out) {
        WritePiles(out);
        out.WriteInt32(startRank);
    });
}

void AuldLangSyneGame::WritePiles(SnapshotWriter& out) const {
    out.WriteCards(piles.foundations, kFoundations);
    WriteColumns(out, piles.tableau, piles.tableauCount);
}

// Must read in the order WritePiles writes. The counts arrive as plain integers, so
// AreColumnsSound checks them together with the cards before Undo can use them as indexes.
bool AuldLangSyneGame::ReadPiles(SnapshotReader& in, Piles& loaded) {
    if (!in.ReadCardsOrEmpty(loaded.foundations, kFoundations) ||
        !in.ReadCardsOrEmpty(&loaded.tableau[0][0], kPiles * kPileCapacity) ||
        !in.ReadInt32s(loaded.tableauCount, kPiles)) {
        return false;
    }
    return AreColumnsSound(loaded.tableau, loaded.tableauCount) || in.Refuse();
}

// The snapshot carries the deal's start rank, so an undo across a new deal restores the old deal
// whole.
void AuldLangSyneGame::Undo() {
    // Reading fills only these locals, so a snapshot refused halfway has changed nothing on the
    // table.
    Piles loaded;
    int32_t savedStartRank = 0;
    UndoSnapshot(
        [&](SnapshotReader& in) {
            return ReadPiles(in, loaded) && in.ReadInRange(savedStartRank, 0, 12);
        },
        [&] {
            piles = loaded;
            startRank = savedStartRank;
            hand = Card();
            handSource = 0;
        });
}
