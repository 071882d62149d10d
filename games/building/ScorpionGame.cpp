/*
 * Plays Scorpion on GameBase: a face-up card is lifted together with the cards lying on it, in
 * sequence or not, and the run moves as one through the hand. A press goes first to the stock,
 * then to turning a hidden top card, and last to the shared drag handling. Moves change the column
 * arrays, after which the hit lists are rebuilt and the end test runs as a separate step. In each
 * column the hidden cards lie lowest, counted by faceDown, and the code relies on that order.
 */
#include "games/building/ScorpionGame.h"

#include <algorithm>

#include "audio/MusicEngine.h"
#include "framework/FannedColumns.h"
#include "framework/HeldRunLift.h"
#include "framework/PileLookup.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"

namespace {

constexpr int kColumnLeft = 180;
constexpr int kColumnPitch = 70;
constexpr int kColumnTop = 70;
// Three rounds hide cards in the first four columns, 3 * 4 = 12 in all. With the four open rounds
// each column starts with seven cards.
constexpr int kHiddenRounds = 3;
constexpr int kHiddenColumns = 4;
constexpr int kOpenRounds = 4;
constexpr int kStockCards = 3;
constexpr int kSuitLength = 13;

} // namespace

ScorpionGame::ScorpionGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id) {
    undoPointChange = 5;
}

Point ScorpionGame::CardPlace(int column, int index) const {
    return {kColumnLeft + kColumnPitch * column, kColumnTop + kColumnFanDy * index};
}

int ScorpionGame::ColumnIndexAt(const DropTarget& target) const {
    return NextCardColumnAt(target, kColumns, counts,
                            [this](int column, int i) { return CardPlace(column, i); });
}

// ---- Deal --------------------------------------------------------------------------------------

void ScorpionGame::NewGame(bool /*restart*/) {
    ResetDealState();
    ClearHitLists();
    fanDx = 0;
    fanDy = kColumnFanDy;
    wasteFanDx = 10;
    wasteFanDy = kColumnFanDy;
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    for (auto& column : columns) {
        std::fill(std::begin(column), std::end(column), Card());
    }
    std::fill(std::begin(counts), std::end(counts), 0);
    std::fill(std::begin(faceDown), std::end(faceDown), 0);
    EmptyHand();
    if (graphics != nullptr) {
        graphics->DrawGameTitle(gameId);
        MarkDirty({0, 0, kScreenWidth, kScreenHeight});
        PresentDirty();
    }
    // The deck must be filled before Redraw, which runs the end test: an empty table with no stock
    // would count as having no move left.
    deck.ShuffleSameKinds(1);
    PlayGameMusic();
    Redraw(true);
    DealTableau();
    StartClock(0);
}

void ScorpionGame::DealCardTo(int column, bool faceUp) {
    const Card card = deck.NextCard();
    const Point to = CardPlace(column, counts[column]);
    SlideCard(stockPos.x, stockPos.y, to.x, to.y, card, WorkingBuffer(), true, true,
              faceUp ? -1 : CardBack());
    PlayEffect("flip.wav");
    columns[column][counts[column]++] = card;
    // faceDown counts from the bottom of the column, so its hidden cards have to be dealt before
    // its open ones. A hidden card laid on an open one would make the count cover the wrong cards.
    if (!faceUp) {
        ++faceDown[column];
    }
    DrawStock(true);
    PresentDirty();
}

void ScorpionGame::DealTableau() {
    for (int round = 0; round < kHiddenRounds; ++round) {
        for (int c = 0; c < kColumns; ++c) {
            // Columns 0 to 3 get hidden cards here and the others open ones, so column 0 ends the
            // deal with 3 hidden cards under 4 open.
            DealCardTo(c, c >= kHiddenColumns);
        }
    }
    for (int round = 0; round < kOpenRounds; ++round) {
        for (int c = 0; c < kColumns; ++c) {
            DealCardTo(c, true);
        }
    }
    RegisterHitLists();
    CheckGameOver();
}

// The three cards left go face up onto the first three columns; 52 cells hold any column.
void ScorpionGame::DealStock() {
    // One press deals the whole stock, and the deck test ends the loop early if fewer than three
    // cards are left. A card may land on a hidden top; faceDown stays right because the new card
    // lies above the hidden ones.
    for (int c = 0; c < kStockCards && deck.Remaining() > 0; ++c) {
        DealCardTo(c, true);
    }
    RegisterHitLists();
    DrawStock(true);
    PresentDirty();
}

// ---- Presses -----------------------------------------------------------------------------------

bool ScorpionGame::StockHit(int x, int y) const {
    return StockTopHolds(stockPos, x, y);
}

// An ended game takes no more presses: neither the stock nor a flip may change its table.
void ScorpionGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        return;
    }
    if (StockHit(x, y)) {
        if (deck.Remaining() > 0) {
            // No card is picked up here, so the undo snapshot has to be asked for directly, before
            // the stock and the columns change.
            SaveUndo();
            DealStock();
            CheckGameOver();
        }
        // A press on the stock stops here even when no cards are left in it.
        return;
    }
    if (TurnFaceDownTop(x, y)) {
        return;
    }
    GameBase::OnLButtonDown(flags, x, y);
}

// A turned card scores nothing in Scorpion.
bool ScorpionGame::TurnFaceDownTop(int x, int y) {
    return TurnFaceDownTopAt(
        x, y, kColumns, counts, faceDown,
        [this](int column, int i) { return CardPlace(column, i); }, 0,
        [this](int column) {
            DrawColumns(true, column);
            PresentDirty();
            // The turned card can now be dragged and built on. CheckGameOver in this class does
            // not rebuild the hit lists, so that is done here.
            RegisterHitLists();
            CheckGameOver();
        });
}

// ---- Hit lists ---------------------------------------------------------------------------------

void ScorpionGame::RegisterHitLists() {
    RegisterDragSources();
    RegisterDropTargets();
}

bool ScorpionGame::RunCanBeHeld(int column, int index) const {
    // The card must be face up, it must exist, and the run from it to the column's end must fit in
    // the hand. In a column of 10 with 3 hidden, index 6 gives a run of 10 - 6 = 4 cards.
    return index >= faceDown[column] && index < counts[column] &&
           counts[column] - index <= DragSource::kMaxRun;
}

void ScorpionGame::RegisterDragSources() {
    ClearDragSources();
    if (paused || over) {
        return;
    }
    for (int c = 0; c < kColumns; ++c) {
        for (int i = counts[c] - 1; i >= faceDown[c]; --i) {
            if (!RunCanBeHeld(c, i)) {
                // Going further down only makes the run longer, so the first one that is too long
                // ends the search.
                break;
            }
            const Point at = CardPlace(c, i);
            AddDragSource(at.x, at.y, &columns[c][i], counts[c] - i);
        }
    }
}

void ScorpionGame::RegisterDropTargets() {
    ClearDropTargets();
    if (paused || over) {
        return;
    }
    AddNextCardTargets(*this, kColumns, counts, faceDown, 2,
                       [this](int column, int i) { return CardPlace(column, i); });
}

// ---- Moves -------------------------------------------------------------------------------------

// A King (with its cards) into an empty column; otherwise onto the end card one rank higher of
// its suit, which puts a King on the Ace of its suit too.
bool ScorpionGame::FitsOnEnd(Card card, int column) const {
    const int n = counts[column];
    if (n == 0) {
        return card.GetRank() == Card::kKing;
    }
    // n is above zero here, so equality means that the end card is hidden, and a hidden card takes
    // nothing until it is turned.
    if (faceDown[column] == n) {
        return false;
    }
    const Card end = columns[column][n - 1];
    // Only the lowest card of a run is tested; the cards on it come along unchecked. A Nine fits
    // the Ten of its suit, and an Ace fits the Two.
    return end.GetSuit() == card.GetSuit() && end.GetRank() == (card.GetRank() + 1) % 13;
}

void ScorpionGame::EmptyHand() {
    std::fill(std::begin(hand), std::end(hand), Card());
    handCount = 0;
    moveSource = kNothingHeld;
}

void ScorpionGame::PickUp(DragSource* heldRun) {
    if (paused || over || heldRun == nullptr || handCount > 0) {
        return;
    }
    const int c = LiftFaceUpRun(
        columns, counts, faceDown, 0, kColumns, *heldRun,
        [this](int column, int i) { return CardPlace(column, i); }, DragSource::kMaxRun, hand,
        [this] { TakePickUpSnapshot(); });
    if (c < 0) {
        return;
    }
    moveSource = c;
    handCount = heldRun->count;
    DrawColumns(true, c);
    // The end test is not run here. AnyMoveLeft does not look at the hand, so with the lifted
    // cards missing from the columns it could find a playable table stuck.
    RegisterHitLists();
}

bool ScorpionGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr || heldRun->count < 1) {
        return false;
    }
    const int c = ColumnIndexAt(*target);
    // c is checked before it serves as an index, and the room test counts the whole run, not just
    // its first card.
    return c >= 0 && counts[c] + heldRun->count <= kColumnCapacity &&
           FitsOnEnd(heldRun->cards[0], c);
}

void ScorpionGame::Drop(DragSource* heldRun, DropTarget* target) {
    const int c = target != nullptr ? ColumnIndexAt(*target) : -1;
    if (heldRun != nullptr && handCount > 0 && heldRun->cards[0] == hand[0] && c >= 0 &&
        counts[c] + handCount <= kColumnCapacity) {
        LayRun(columns[c], counts[c], hand, handCount);
        EmptyHand();
        KeepPickUpSnapshot();
        DrawColumns(true, c);
        PresentDirty();
        PlayEffect("tableau.wav");
    }
    // A run that was laid has emptied the hand, so cards still held here found no place.
    if (PutBackUnplacedHand(handCount > 0)) {
        return;
    }
    RegisterHitLists();
    CheckGameOver();
}

void ScorpionGame::CancelMove() {
    DropPickUpSnapshot();
    if (moveSource >= 0 && moveSource < kColumns) {
        // This must run before EmptyHand, since it reads the hand. The columns are then as they
        // were before the lift, so the end test would give the same answer as before.
        LayRun(columns[moveSource], counts[moveSource], hand, handCount);
        PlayEffect("invalid.wav");
    }
    EmptyHand();
    RegisterHitLists();
}

// ---- The end of the game -----------------------------------------------------------------------

// Every run a player could pick up is tried on every other column's end, buried runs as well as
// end cards; a King counts for an empty column only when it lies on some card, since moving a
// whole column into another empty one changes nothing.
bool ScorpionGame::AnyMoveLeft() const {
    // A stock card counts as a move, since a press on the stock deals it.
    if (deck.Remaining() > 0) {
        return true;
    }
    bool someColumnEmpty = false;
    for (int c = 0; c < kColumns; ++c) {
        // A hidden top card can be turned, which is a move. The count test keeps out empty
        // columns, where 0 would equal 0.
        if (counts[c] > 0 && faceDown[c] == counts[c]) {
            return true;
        }
        someColumnEmpty = someColumnEmpty || counts[c] == 0;
    }
    for (int c = 0; c < kColumns; ++c) {
        for (int i = counts[c] - 1; i >= faceDown[c] && RunCanBeHeld(c, i); --i) {
            const Card card = columns[c][i];
            if (card.GetRank() == Card::kKing && i > 0 && someColumnEmpty) {
                return true;
            }
            for (int other = 0; other < kColumns; ++other) {
                // Empty columns are passed over because FitsOnEnd would accept even a King that
                // already starts its column; Kings for empty columns are settled just above.
                if (other != c && counts[other] > 0 && FitsOnEnd(card, other)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool ScorpionGame::CheckGameOver() {
    if (endedByUser) {
        return SetOver(true);
    }
    // A won table has no move left either, so a win also reaches the over flag through this test.
    // With AutoGameOverOn at 0 a table that is merely stuck stays open.
    bool isOver = !AnyMoveLeft();
    if (isOver && AutoGameOverOn == 0) {
        isOver = IsWon();
    }
    return SetOver(isOver);
}

// Four columns without face-down cards each hold one whole suit from the King down to the Ace.
bool ScorpionGame::IsWon() {
    bool suitDone[4] = {};
    for (int c = 0; c < kColumns; ++c) {
        if (counts[c] != kSuitLength || faceDown[c] != 0) {
            continue;
        }
        const int suit = columns[c][0].GetSuit();
        // The suit is checked against its range before it is used to index suitDone.
        bool ordered = suit >= 0 && suit < 4;
        for (int k = 0; k < kSuitLength && ordered; ++k) {
            // k = 0 asks for the King and k = 1 for the Queen, while k = 12 gives kKing + 1 modulo
            // 13, the Ace.
            ordered = columns[c][k] == Card(suit, (Card::kKing + 13 - k) % 13);
        }
        if (ordered) {
            suitDone[suit] = true;
        }
    }
    return std::all_of(std::begin(suitDone), std::end(suitDone), [](bool done) { return done; });
}

// ---- Undo --------------------------------------------------------------------------------------

void ScorpionGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    TakeSnapshot(
        [this](SnapshotWriter& out) { WriteFannedColumns(out, columns, counts, faceDown); });
}

bool ScorpionGame::ReadTable(SnapshotReader& in, Table& loaded) {
    return ReadFannedColumns(in, loaded.columns, loaded.counts, loaded.faceDown);
}

void ScorpionGame::Undo() {
    Table loaded;
    // The first callback fills only the local Table, so a failed read has not touched the columns
    // in play. The second copies it over and empties the hand, since the snapshot holds no lifted
    // cards.
    UndoSnapshot([&loaded](SnapshotReader& in) { return ReadTable(in, loaded); },
                 [this, &loaded] {
                     std::copy(&loaded.columns[0][0],
                               &loaded.columns[0][0] + kColumns * kColumnCapacity, &columns[0][0]);
                     std::copy(std::begin(loaded.counts), std::end(loaded.counts), counts);
                     std::copy(std::begin(loaded.faceDown), std::end(loaded.faceDown), faceDown);
                     EmptyHand();
                 });
}

// ---- Drawing -----------------------------------------------------------------------------------

bool ScorpionGame::Redraw(bool present) {
    if (graphics != nullptr) {
        // The whole background goes back first, so the draw calls below pass false.
        graphics->RestoreBackground(0, kScreenWidth - 1, 0, kScreenHeight - 1);
    }
    DrawStock(false);
    DrawColumns(false, -1);
    // The backdrop went over the score panel; the next score refresh paints it anew.
    ForgetScorePanel();
    DrawRootPanelControls();
    if (present) {
        MarkDirty({0, 0, kScreenWidth, kScreenHeight});
        PresentDirty();
    }
    RegisterHitLists();
    // Redrawing also runs the end test, so a call can set the over flag as well as paint.
    return CheckGameOver();
}

void ScorpionGame::DrawStock(bool present) {
    DrawStockPile(present, stockPos);
}

// A long column runs past the screen's bottom edge; the card drawing clips what lies below it.
void ScorpionGame::DrawColumns(bool present, int index) {
    for (int c = 0; c < kColumns; ++c) {
        // A negative index draws all columns.
        if (index < 0 || c == index) {
            DrawFannedColumn(present, CardPlace(c, 0), columns[c], counts[c], faceDown[c],
                             kColumnFanDy);
        }
    }
}
