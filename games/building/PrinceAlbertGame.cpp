/*
 * Runs Prince Albert directly on GameBase, from the deal through presses, drags and undo to the
 * end test. A drag lifts one card out of the reserve or a column into the hand, records where it
 * came from, and then either lands it on a pile or puts it back. Each column is one array whose
 * lowest cards, as many as faceDown says, are hidden and whose other cards are open. The end test
 * also rebuilds the drag and drop lists, so moves and flips finish with it.
 */
#include "games/building/PrinceAlbertGame.h"

#include <algorithm>
#include <span>

#include "framework/FannedColumns.h"
#include "framework/HeldRunLift.h"
#include "framework/PileLookup.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"

namespace {

constexpr int kColumnLeft = 180;
constexpr int kColumnTop = 180;
constexpr int kPitch = 60;
constexpr int kPoints = 5;
const Card kAceBase(3, Card::kAce);

} // namespace

PrinceAlbertGame::PrinceAlbertGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id) {}

Point PrinceAlbertGame::CardPlace(int column, int index) const {
    // Card 3 of column 2, counting from 0, lies at x 180 + 60 * 2 = 300 and y 180 + 15 * 3 = 225.
    return {kColumnLeft + kPitch * column, kColumnTop + kColumnFanDy * index};
}

Card PrinceAlbertGame::ColumnTop(int column) const {
    return counts[column] > 0 ? columns[column][counts[column] - 1] : Card();
}

int PrinceAlbertGame::ColumnIndexAt(const DropTarget& target) const {
    return NextCardColumnAt(target, kColumns, counts,
                            [this](int column, int i) { return CardPlace(column, i); });
}

// ---- Rules -------------------------------------------------------------------------------------

bool PrinceAlbertGame::FitsOn(Card card, Card target, bool toFoundation) {
    // Refusing Aces here stops the modulo from wrapping on a full foundation, where an Ace would
    // otherwise follow its King. In the columns the wrap does apply: a King fits on an Ace of the
    // other colour.
    if (card.GetRank() == Card::kAce || card == Card() || target == Card()) {
        return false;
    }
    if (toFoundation) {
        return card.GetSuit() == target.GetSuit() && card.GetRank() == (target.GetRank() + 1) % 13;
    }
    return target.GetRank() == (card.GetRank() + 1) % 13 && card.Colour() != target.Colour();
}

// An empty foundation fits nothing here, because FitsOn refuses an empty target, so the answer for
// an Ace is false. A caller has to count Aces as playable itself, as ColumnsLeadSomewhere does.
bool PrinceAlbertGame::FitsSomeFoundation(Card card) const {
    return std::any_of(std::begin(foundations), std::end(foundations),
                       [card](Card top) { return FitsOn(card, top, true); });
}

// ---- Deal --------------------------------------------------------------------------------------

void PrinceAlbertGame::NewGame(bool restart) {
    ResetDealState();
    if (!restart) {
        AddGameSettingsMenuEntry();
    }
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    ClearHitLists();
    fanDx = 0;
    fanDy = kColumnFanDy;
    wasteFanDx = 10;
    wasteFanDy = 0;
    std::fill(std::begin(foundations), std::end(foundations), Card());
    std::fill(std::begin(reserve), std::end(reserve), Card());
    for (auto& column : columns) {
        std::fill(std::begin(column), std::end(column), Card());
    }
    // The deal uses counts as the next free cell of each column and adds to faceDown, so both must
    // start at zero.
    std::fill(std::begin(counts), std::end(counts), 0);
    std::fill(std::begin(faceDown), std::end(faceDown), 0);
    EmptyHand();
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    deck.ShuffleStandardPacks(1);
    ShowNewTable();
    DealTableau();
    StartClock(0);
}

void PrinceAlbertGame::FlyFromStock(Point to, Card card, bool faceUp) {
    DrawStock(true);
    PresentDirty();
    SlideCard(stockPos.x, stockPos.y, to.x, to.y, card, WorkingBuffer(), true, true,
              faceUp ? -1 : CardBack());
    PlayEffect("deal.wav");
}

// Round r turns up column r's card and gives each column to its right one more face-down card.
void PrinceAlbertGame::DealTableau() {
    for (int round = 0; round < kColumns; ++round) {
        for (int c = round; c < kColumns; ++c) {
            const Card card = deck.NextCard();
            // The card dealt when c equals the round is the last that column gets, so column c
            // ends with c hidden cards under one open one. Column 8 holds nine cards, eight of
            // them face down, and the columns take 45 in all, leaving 7 for the reserve.
            const bool faceUp = c == round;
            FlyFromStock(CardPlace(c, counts[c]), card, faceUp);
            columns[c][counts[c]++] = card;
            if (!faceUp) {
                ++faceDown[c];
            }
        }
    }
    for (int slot = 0; slot < kReserveSize; ++slot) {
        reserve[slot] = deck.NextCard();
        FlyFromStock(ReservePos(slot), reserve[slot], true);
    }
    DrawStock(true);
    PresentDirty();
    CheckGameOver();
}

// ---- Presses -----------------------------------------------------------------------------------

void PrinceAlbertGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        return;
    }
    if (TurnFaceDownTop(x, y)) {
        return;
    }
    GameBase::OnLButtonDown(flags, x, y);
}

bool PrinceAlbertGame::TurnFaceDownTop(int x, int y) {
    return TurnFaceDownTopAt(
        x, y, kColumns, counts, faceDown,
        [this](int column, int i) { return CardPlace(column, i); }, kPoints,
        [this](int column) {
            DrawColumns(true, column);
            PresentDirty();
            // The turned card can now be dragged, and this call rebuilds the hit lists to include
            // it.
            CheckGameOver();
        });
}

// ---- Hit lists ---------------------------------------------------------------------------------

void PrinceAlbertGame::RegisterHitLists() {
    RegisterDragSources();
    RegisterDropTargets();
}

void PrinceAlbertGame::RegisterDragSources() {
    ClearDragSources();
    if (paused || over) {
        return;
    }
    AddSlotSources(*this, reserve, reservePos, kReserveSize);
    for (int c = 0; c < kColumns; ++c) {
        // HasFaceUpTop is false for an empty column, 0 > 0, so the index counts[c] - 1 below is
        // never -1.
        if (HasFaceUpTop(c)) {
            const Point at = CardPlace(c, counts[c] - 1);
            AddDragSource(at.x, at.y, &columns[c][counts[c] - 1], 1);
        }
    }
}

void PrinceAlbertGame::RegisterDropTargets() {
    ClearDropTargets();
    if (paused || over) {
        return;
    }
    AddPileTargets(*this, foundationPos, 1);
    AddNextCardTargets(*this, kColumns, counts, faceDown, 2,
                       [this](int column, int i) { return CardPlace(column, i); });
}

// ---- Moves -------------------------------------------------------------------------------------

void PrinceAlbertGame::EmptyHand() {
    hand = Card();
    handCount = 0;
    moveSource = kNothingHeld;
}

void PrinceAlbertGame::PickUp(DragSource* heldRun) {
    if (paused || over || heldRun == nullptr || handCount > 0) {
        return;
    }
    const Card card = heldRun->cards[0];
    for (int slot = 0; slot < kReserveSize; ++slot) {
        const Point at = ReservePos(slot);
        if (reserve[slot] == card && card != Card() && at.x == heldRun->x && at.y == heldRun->y) {
            TakePickUpSnapshot();
            moveSource = slot;
            hand = card;
            handCount = 1;
            heldRun->count = 1;
            reserve[slot] = Card();
            DrawReserve(true, slot);
            // With a card in the hand AnyMoveLeft answers true at once, so this cannot find the
            // table stuck in mid-drag. What it does here is refresh the hit lists.
            CheckGameOver();
            return;
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        // For an empty column this works out a place for index -1, which is plain arithmetic; the
        // HasFaceUpTop test then skips the column.
        const Point at = CardPlace(c, counts[c] - 1);
        if (!HasFaceUpTop(c) || ColumnTop(c) != card || at.x != heldRun->x || at.y != heldRun->y) {
            continue;
        }
        TakePickUpSnapshot();
        // Reserve slots use 0 to 6, so column 2 is stored as 7 + 2 = 9 and CancelMove can tell the
        // two kinds of source apart.
        moveSource = kFirstColumnSource + c;
        hand = card;
        handCount = 1;
        heldRun->count = 1;
        // faceDown stays as it is, so a hidden card that now comes to the top remains hidden until
        // it is pressed.
        columns[c][--counts[c]] = Card();
        DrawColumns(true, c);
        CheckGameOver();
        return;
    }
}

// A column never passes its capacity: a card that would need a further cell is refused.
bool PrinceAlbertGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr || heldRun->count != 1) {
        return false;
    }
    const Card card = heldRun->cards[0];
    const int f = FoundationIndexAt(std::span<const Point>(foundationPos), *target);
    if (f >= 0) {
        // An empty foundation takes an Ace of any suit, and that Ace then fixes the suit of the
        // pile.
        return foundations[f] == Card() ? card.GetRank() == Card::kAce
                                        : FitsOn(card, foundations[f], true);
    }
    const int c = ColumnIndexAt(*target);
    // The limit can be reached: nine dealt cards ending in an Ace could take King down to Two, 9 +
    // 12 = 21 cards against a capacity of 20. The test for a negative c must come first because c
    // is then used as an index.
    if (c < 0 || counts[c] >= kColumnCapacity) {
        return false;
    }
    return counts[c] == 0 || FitsOn(card, ColumnTop(c), false);
}

void PrinceAlbertGame::Drop(DragSource* heldRun, DropTarget* target) {
    // Suit, rank and colour are left to CanDrop. This checks only that there is a target and that
    // the run is the card in the hand.
    if (heldRun != nullptr && target != nullptr && handCount == 1 && heldRun->cards[0] == hand) {
        const int f = FoundationIndexAt(std::span<const Point>(foundationPos), *target);
        const int c = ColumnIndexAt(*target);
        if (f >= 0) {
            points += kPoints;
            foundations[f] = hand;
            EmptyHand();
            KeepPickUpSnapshot();
            DrawFoundations(true, f);
            PresentDirty();
            PlayEffect("foundation.wav");
        } else if (c >= 0 && counts[c] < kColumnCapacity) {
            columns[c][counts[c]++] = hand;
            EmptyHand();
            KeepPickUpSnapshot();
            DrawColumns(true, c);
            PresentDirty();
            PlayEffect("tableau.wav");
        }
    }
    // Laying the card empties the hand, so a count above zero here means that no pile took it.
    if (PutBackUnplacedHand(handCount > 0)) {
        return;
    }
    CheckGameOver();
}

void PrinceAlbertGame::CancelMove() {
    DropPickUpSnapshot();
    // The card goes back to its source before EmptyHand clears both the card and moveSource.
    if (handCount > 0 && moveSource >= 0 && moveSource < kReserveSize) {
        reserve[moveSource] = hand;
    } else if (handCount > 0 && moveSource >= kFirstColumnSource &&
               moveSource < kFirstColumnSource + kColumns) {
        const int c = moveSource - kFirstColumnSource;
        if (counts[c] < kColumnCapacity) {
            columns[c][counts[c]++] = hand;
        }
    }
    EmptyHand();
    CheckGameOver();
}

// ---- The end of the game -----------------------------------------------------------------------

// Answers the over flag, as every game's end test does.
bool PrinceAlbertGame::CheckGameOver() {
    bool isOver = endedByUser || !AnyMoveLeft();
    // With AutoGameOverOn at 0 a stuck table stays open until it is won or given up. A game ended
    // by the user skips this test.
    if (isOver && !endedByUser && AutoGameOverOn == 0) {
        isOver = IsWon();
    }
    SetOver(isOver);
    // This must follow SetOver, since both lists are left empty once the game is over.
    RegisterHitLists();
    return over;
}

bool PrinceAlbertGame::IsWon() {
    // This would also hold while the last card is in the hand, but CheckGameOver asks only once
    // AnyMoveLeft is false, which requires an empty hand.
    return std::all_of(std::begin(counts), std::end(counts), [](int32_t n) { return n == 0; }) &&
           std::all_of(std::begin(reserve), std::end(reserve), [](Card c) { return c == Card(); });
}

// ---- Undo --------------------------------------------------------------------------------------

void PrinceAlbertGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    TakeSnapshot([this](SnapshotWriter& out) {
        out.WriteCards(foundations, kFoundations);
        out.WriteCards(reserve, kReserveSize);
        WriteFannedColumns(out, columns, counts, faceDown);
    });
}

bool PrinceAlbertGame::ReadTable(SnapshotReader& in, Table& loaded) {
    // The order is the one SaveUndo writes. Everything lands in a separate Table, so a read that
    // fails halfway leaves the cards in play untouched.
    return in.ReadCardsOrEmpty(loaded.foundations, kFoundations) &&
           in.ReadCardsOrEmpty(loaded.reserve, kReserveSize) &&
           ReadFannedColumns(in, loaded.columns, loaded.counts, loaded.faceDown);
}

void PrinceAlbertGame::CommitTable(const Table& loaded) {
    std::copy(std::begin(loaded.foundations), std::end(loaded.foundations), foundations);
    std::copy(std::begin(loaded.reserve), std::end(loaded.reserve), reserve);
    std::copy(&loaded.columns[0][0], &loaded.columns[0][0] + kColumns * kColumnCapacity,
              &columns[0][0]);
    std::copy(std::begin(loaded.counts), std::end(loaded.counts), counts);
    std::copy(std::begin(loaded.faceDown), std::end(loaded.faceDown), faceDown);
    EmptyHand();
}

void PrinceAlbertGame::Undo() {
    Table loaded;
    UndoSnapshot([&loaded](SnapshotReader& in) { return ReadTable(in, loaded); },
                 [this, &loaded] { CommitTable(loaded); });
}

// ---- Drawing -----------------------------------------------------------------------------------

bool PrinceAlbertGame::Redraw(bool present) {
    return RedrawWholeTable(present, [this] {
        DrawStock(false);
        DrawReserve(false, -1);
        DrawFoundations(false, -1);
        DrawColumns(false, -1);
    });
}

void PrinceAlbertGame::DrawStock(bool present) {
    DrawStockPile(present, stockPos);
}

void PrinceAlbertGame::DrawReserve(bool present, int slot) {
    DrawPileTops(present, slot, reservePos, kReserveSize, [this](int i) { return reserve[i]; });
}

void PrinceAlbertGame::DrawFoundations(bool present, int index) {
    DrawFoundationPiles(present, index, kAceBase, foundations, foundationPos, kFoundations);
}

// A column restores the area its longest possible fan covers, so no card is left behind below
// a shorter column.
void PrinceAlbertGame::DrawColumns(bool present, int index) {
    for (int c = 0; c < kColumns; ++c) {
        if (index >= 0 && c != index) {
            continue;
        }
        const Point at = CardPlace(c, 0);
        if (present) {
            // The last possible card starts at y 180 + 15 * 19 = 465, and the restored area
            // reaches one card height below that.
            const Point last = CardPlace(c, kColumnCapacity - 1);
            RestoreArea(at.x, at.y, at.x + kCardWidth, last.y + kCardHeight);
        }
        DrawFannedPile(at, columns[c], counts[c], faceDown[c], 0, kColumnFanDy);
    }
}
