/*
 * Plays the three builds of the Spider family over one set of columns, with the row of a variant
 * table deciding packs, columns, foundations and deal. A deal fills the columns from the deck; a
 * press then deals a further row, turns a face-down top, or starts a drag. A drag moves cards from
 * a column into the hand, and Drop or CancelMove must empty that hand again before another pick-up
 * is accepted. CardPlace gives the position of each column card for dealing, hit lists and drops
 * alike, so they agree with one another. Undo snapshots carry the piles and the start rank, but
 * not the hand.
 */
#include "games/building/SpiderGame.h"

#include <algorithm>
#include <climits>
#include <span>

#include "framework/FannedColumns.h"
#include "framework/HeldRunLift.h"
#include "framework/PileLookup.h"
#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "framework/VariantTable.h"
#include "games/building/SpiderRulesView.h"
#include "games/building/SpiderSettingsDialog.h"
#include "settings/RuleOptions.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"

// The table is static because each game keeps a reference to its row in variant for as long as it
// lives.
const SpiderGame::Variant& SpiderGame::VariantFor(int32_t id) {
    static const Variant kVariants[] = {
        {.id = kSpiderId,
         .packs = 2,
         .columns = 10,
         .foundations = 8,
         .deal = Deal::TenColumns,
         .readsOptions = true},
        {.id = kSpideretteId,
         .packs = 1,
         .columns = 7,
         .foundations = 4,
         .deal = Deal::Triangle,
         .readsOptions = false},
        {.id = kWillOTheWispId,
         .packs = 1,
         .columns = 7,
         .foundations = 4,
         .deal = Deal::ThreeRows,
         .readsOptions = false},
    };
    return VariantRow(kVariants, id);
}

bool SpiderGame::ServesGame(int32_t id) {
    // The lookup returns a reference, so it has no null to signal an unknown id; comparing the
    // row's own id with the one asked for settles it.
    return VariantFor(id).id == id;
}

SpiderGame::SpiderGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id), variant(VariantFor(id)) {
    for (int f = 0; f < kMaxFoundations; ++f) {
        // Foundation f stands above column f + 2: for f = 0, x is 220, the same as 100 + 60 * 2.
        // Places are set for the maximum counts, whatever the variant uses.
        foundationPos[f] = {220 + 60 * f, 80};
    }
    for (int c = 0; c < kMaxColumns; ++c) {
        columnPos[c] = {100 + 60 * c, 170};
    }
}

// ---- Options -----------------------------------------------------------------------------------

SpiderGame::Rules SpiderGame::StoredRules() {
    // One object for the program's life: the running score asks for these ten times a second,
    // and the object answers from what it read while the store is unchanged.
    static const RuleOptions options(SpiderSettingsDialog::kOptionsKey, true);
    Rules rules;
    rules.suitAssembled = options.ReadFlag("SuitAssembled", true, true);
    // From 0 to 5 rows; DealTableau and the factor table in DifficultyFactor both rely on this
    // range.
    rules.rowsFaceDown = options.Read("RowsFaceDown", 5, 5, 0, 5);
    // Ranks run from 0 to 12 with the King at 11 and the Ace at 12, so the default starts
    // foundations at the Ace; -1 leaves them without a start rank.
    rules.startCard = options.Read("StartCard", 12, 12, -1, 12);
    rules.autoFlip = options.ReadFlag("AutoFlip", false, false);
    return rules;
}

// Games that don't read options get the defaults of Rules: whole suits only, five rows face down,
// start rank 12 and no automatic turning.
SpiderGame::Rules SpiderGame::RulesInForce() const {
    return variant.readsOptions ? StoredRules() : Rules();
}

bool SpiderGame::SuitAssembled() const {
    return RulesInForce().suitAssembled;
}
int SpiderGame::RowsFaceDown() const {
    return RulesInForce().rowsFaceDown;
}
// NewGame copies this into startRank, and the card rules use that copy, so a changed setting can't
// alter the ranks of a deal in progress. The suit and flip settings are asked for at each use and
// take effect at once.
int SpiderGame::StartCard() const {
    return RulesInForce().startCard;
}
bool SpiderGame::AutoFlip() const {
    return RulesInForce().autoFlip;
}

// With the default rules the result is 1.5 * 1.25 = 1.875; with single cards allowed and no rows
// face down it is 1.0. The clamp keeps the index inside the six entries.
double SpiderGame::DifficultyFactor() {
    static constexpr double kFaceDownFactor[] = {1.0, 1.05, 1.1, 1.15, 1.2, 1.25};
    const double factor = SuitAssembled() ? 1.5 : 1.0;
    return factor * kFaceDownFactor[std::clamp(RowsFaceDown(), 0, 5)];
}

// ---- Commands ----------------------------------------------------------------------------------

bool SpiderGame::HandleInput() {
    return HandleInputWithRules([this] { OpenSettings(); }, [this] { OpenRulesView(); });
}

bool SpiderGame::RunLaunchSettings(GameBase& /*game*/) {
    if (!RuleSettingsDialog::ShowsAtLaunch(SpiderSettingsDialog::kOptionsKey)) {
        return true;
    }
    return SpiderSettingsDialog(false).RunModal() == RuleSettingsDialog::kStarted;
}

void SpiderGame::OpenSettings() {
    RunSettingsCommand([] { return SpiderSettingsDialog(true).RunModal(); });
}

void SpiderGame::OpenRulesView() {
    RunDialogCommand([] { SpiderRulesView().RunModal(); });
}

// ---- Geometry ----------------------------------------------------------------------------------

Point SpiderGame::CardPlace(int column, int index) const {
    return {columnPos[column].x, columnPos[column].y + kColumnFanDy * index};
}

Point SpiderGame::StockTopPosition() const {
    return GraphicsManager::GetStockTopPosition(stockPos.x, stockPos.y, deck.Remaining());
}

int SpiderGame::FoundationIndexAt(const DropTarget& target) const {
    return ::FoundationIndexAt(std::span<const Point>(foundationPos, variant.foundations), target);
}

// Must use the same counts and places as RegisterDropTargets, or a target would not be traced back
// to its column.
int SpiderGame::ColumnIndexAt(const DropTarget& target) const {
    return NextCardColumnAt(target, variant.columns, piles.columnCount,
                            [this](int column, int i) { return CardPlace(column, i); });
}

// ---- Card rules --------------------------------------------------------------------------------

bool SpiderGame::FitsOn(Card card, Card target, bool toFoundation) const {
    // A blank card fits nowhere; a blank target, by contrast, stands for an empty pile.
    if (card == Card()) {
        return false;
    }
    if (toFoundation) {
        if (target == Card()) {
            return card.GetRank() == startRank;
        }
        // Ranks wrap, so on the Ace (12) comes (12 + 1) % 13 = 0. Refusing the start rank stops
        // the pile after thirteen cards: with start rank 12, a King (11) would otherwise take
        // another Ace.
        return (target.GetRank() + 1) % 13 == card.GetRank() &&
               card.GetSuit() == target.GetSuit() && card.GetRank() != startRank;
    }
    if (target == Card()) {
        return true;
    }
    // Suit doesn't matter on a column. The two start rank tests cut the circle of ranks at one
    // point: with start rank 12, rank 11 goes on no card and nothing goes on rank 12, while 5 on 6
    // or 12 on 0 is allowed.
    return card.GetRank() != (startRank + 12) % 13 && target.GetRank() != startRank &&
           (card.GetRank() + 1) % 13 == target.GetRank();
}

// Walks back from the top card while the suit stays the same and each card beneath is one rank
// higher, modulo 13. Ranks 9, 4, 3, 2 of one suit, top last, give 3. Callers pass the face-down
// count as lowest so that hidden cards never join a run, and the cap of thirteen matches what the
// hand can hold.
int SpiderGame::MovableRunLength(const Card* cards, int count, int lowest) const {
    if (count <= 0) {
        return 0;
    }
    const int suit = cards[count - 1].GetSuit();
    int length = 1;
    for (int i = count - 2; i >= std::max(lowest, 0) && length < kSuitLength; --i) {
        if (cards[i].GetSuit() != suit || (cards[i + 1].GetRank() + 1) % 13 != cards[i].GetRank()) {
            break;
        }
        ++length;
    }
    return length;
}

bool SpiderGame::IsCompleteSuit(const Card* run, int count) const {
    return count == kSuitLength && MovableRunLength(run, count, 0) == kSuitLength;
}

// An empty column yields a blank card, which FitsOn takes as room for any card.
Card SpiderGame::ColumnTop(int column) const {
    const int n = piles.columnCount[column];
    return n > 0 ? piles.columns[column][n - 1] : Card();
}

// False for an empty column as well as for one whose cards are all face down; CanDrop has to tell
// the two apart by the count.
bool SpiderGame::ColumnHasFaceUp(int column) const {
    return piles.columnCount[column] > piles.faceDownCount[column];
}

// ---- New deal ----------------------------------------------------------------------------------

void SpiderGame::NewGame(bool restart) {
    ResetDealState();
    RenewEndSearch();
    if (!restart) {
        AddRuleMenuEntries();
    }
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    // Drag sources point straight into piles.columns, so they are dropped before the piles are
    // replaced.
    ClearHitLists();
    fanDx = 0;
    fanDy = kColumnFanDy;
    piles = Piles();
    EmptyHand();
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    // The pack must be shuffled and startRank set before DealTableau, which draws from the deck
    // and ends with a game-over check.
    deck.ShuffleStandardPacks(variant.packs);
    // "Next card from deck" (-1) is played as it stands: no card has that rank, so single cards
    // never start a foundation, and the rank below it, (-1 + 12) mod 13, is the King's.
    startRank = StartCard();
    ShowNewTable();
    DealTableau();
    StartClock(0);
}

// Takes the card off the deck before looking for room, so a card meant for a full column would be
// lost; DealRow tests the room first. faceDownCount is the length of a hidden stretch at the back
// of the column, which means that a column's face-down cards must be dealt before its face-up
// ones.
void SpiderGame::DealCard(int column, bool faceUp, bool fast) {
    const Card card = deck.NextCard();
    if (card == Card() || piles.columnCount[column] >= kColumnCapacity) {
        return;
    }
    // The landing place is worked out before the count grows; afterwards it would be one card too
    // low.
    const Point to = CardPlace(column, piles.columnCount[column]);
    piles.columns[column][piles.columnCount[column]++] = card;
    if (!faceUp) {
        ++piles.faceDownCount[column];
    }
    DrawStock(true);
    PresentDirty();
    SlideCard(stockPos.x, stockPos.y, to.x, to.y, card, WorkingBuffer(), true, fast,
              faceUp ? -1 : CardBack());
}

void SpiderGame::DealTableau() {
    switch (variant.deal) {
    case Deal::TenColumns: {
        const int faceDownRows = RowsFaceDown();
        for (int row = 0; row < 6; ++row) {
            // The fifth row covers four columns only, so 4 * 10 + 4 + 10 = 54 of the 104 cards are
            // dealt and the remaining 50 make five full rows.
            const int columns = row == 4 ? 4 : variant.columns;
            // The last row is always face up. With 3 rows face down, rows 0 to 2 are hidden and
            // rows 3 to 5 show; the short row 4 is hidden only when the setting is 5.
            const bool faceUp = row == 5 || (row < 4 ? row >= faceDownRows : faceDownRows < 5);
            for (int c = 0; c < columns; ++c) {
                DealCard(c, faceUp, true);
                PlayEffect("deal.wav");
            }
        }
        break;
    }
    case Deal::Triangle:
        for (int round = 0; round < variant.columns; ++round) {
            // Each round starts one column further right, so column c ends with c + 1 cards and
            // only its last face up: 28 cards in all, leaving 24 in the stock.
            for (int c = round; c < variant.columns; ++c) {
                DealCard(c, c == round, true);
                PlayEffect("flip.wav");
                PresentDirty();
            }
        }
        break;
    case Deal::ThreeRows:
        for (int row = 0; row < 3; ++row) {
            for (int c = 0; c < variant.columns; ++c) {
                DealCard(c, row == 2, true);
                PlayEffect("flip.wav");
            }
        }
        break;
    }
    CheckGameOver();
    Redraw(true);
}

// A full column gets no card from the row: its card stays in the pack for the next row.
void SpiderGame::DealRow() {
    // The stock may run out partway. Spiderette's 24 cards make three rows of seven, and the last
    // three go to the leftmost columns.
    for (int c = 0; c < variant.columns && deck.Remaining() > 0; ++c) {
        if (piles.columnCount[c] >= kColumnCapacity) {
            continue;
        }
        DealCard(c, true, false);
        PlayEffect("deal.wav");
    }
    CheckGameOver();
}

// ---- Presses -----------------------------------------------------------------------------------

bool SpiderGame::StockHit(int x, int y) const {
    return StockTopHolds(stockPos, x, y);
}

// A press on an empty stock deals nothing and so leaves no undo step.
void SpiderGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        CheckGameOver();
        return;
    }
    CancelDrag();
    if (StockHit(x, y)) {
        if (deck.Remaining() > 0) {
            // Saved once before the first card, so one undo takes back the whole row.
            SaveUndo();
            DealRow();
        }
        return;
    }
    if (FlipColumnTopAt(x, y)) {
        return;
    }
    GameBase::OnLButtonDown(flags, x, y);
    CheckGameOver();
}

bool SpiderGame::FlipColumnTopAt(int x, int y) {
    return TurnFaceDownTopAt(
        x, y, variant.columns, piles.columnCount, piles.faceDownCount,
        [this](int column, int i) { return CardPlace(column, i); }, 5,
        [this](int column) { ShowTurnedColumn(column); });
}

void SpiderGame::ShowTurnedColumn(int column) {
    DrawColumns(true, column);
    PresentDirty();
    CheckGameOver();
}

// With the setting off, a bared face-down card stays as it is until the player presses it, which
// OnLButtonDown handles through FlipColumnTopAt.
void SpiderGame::AfterMove() {
    if (AutoFlip()) {
        TurnEveryFaceDownTop(variant.columns, piles.columnCount, piles.faceDownCount, 5,
                             [this](int column) { ShowTurnedColumn(column); });
    }
}

// ---- Hit lists ---------------------------------------------------------------------------------

void SpiderGame::RegisterDragSources() {
    ClearDragSources();
    if (paused || over) {
        return;
    }
    for (int c = 0; c < variant.columns; ++c) {
        if (!ColumnHasFaceUp(c)) {
            continue;
        }
        const int n = piles.columnCount[c];
        const int run = MovableRunLength(piles.columns[c], n, piles.faceDownCount[c]);
        // Each shorter end of the run gets its own source, so the player can take part of it. With
        // 8 cards and a run of 3, the sources start at indexes 7, 6 and 5.
        for (int length = 1; length <= run; ++length) {
            const Point at = CardPlace(c, n - length);
            AddDragSource(at.x, at.y, &piles.columns[c][n - length], length);
        }
    }
}

void SpiderGame::RegisterDropTargets() {
    ClearDropTargets();
    if (paused || over) {
        return;
    }
    AddPileTargets(*this, std::span<const Point>(foundationPos, variant.foundations), 1);
    AddNextCardTargets(*this, variant.columns, piles.columnCount, piles.faceDownCount, 2,
                       [this](int column, int i) { return CardPlace(column, i); });
}

// ---- Moves -------------------------------------------------------------------------------------

void SpiderGame::EmptyHand() {
    // kNothingHeld lies outside the column indexes, which lets CancelMove recognise an empty hand
    // by its source alone.
    std::fill(std::begin(hand), std::end(hand), Card());
    handCount = 0;
    handSource = kNothingHeld;
}

void SpiderGame::PickUp(DragSource* heldRun) {
    // A second pick-up while cards are in hand is refused, as it would overwrite them.
    if (paused || over || heldRun == nullptr || handCount > 0) {
        return;
    }
    const int c = LiftFaceUpRun(
        piles.columns, piles.columnCount, piles.faceDownCount, 0, variant.columns, *heldRun,
        [this](int column, int i) { return CardPlace(column, i); }, kHandCapacity, hand,
        [this] { TakePickUpSnapshot(); });
    if (c >= 0) {
        handSource = c;
        handCount = heldRun->count;
        DrawColumns(true, c);
    }
    CheckGameOver();
}

bool SpiderGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr || heldRun->count < 1) {
        return false;
    }
    const Card lowest = heldRun->cards[0];
    // Foundations are tested first, and a hit there settles the answer without trying the columns.
    const int f = FoundationIndexAt(*target);
    if (f >= 0) {
        // A complete suit is accepted whatever the foundation shows; a single card needs the
        // assembled-suit rule switched off and must continue the pile.
        if (IsCompleteSuit(heldRun->cards, heldRun->count)) {
            return true;
        }
        return !SuitAssembled() && heldRun->count == 1 &&
               FitsOn(lowest, piles.foundations[f], true);
    }
    const int c = ColumnIndexAt(*target);
    // The whole run has to fit: 25 cards plus a run of 6 makes 31, over the capacity of 30.
    if (c < 0 || piles.columnCount[c] + heldRun->count > kColumnCapacity) {
        return false;
    }
    // A column showing only a face-down top takes nothing until that card is turned.
    if (piles.columnCount[c] > 0 && !ColumnHasFaceUp(c)) {
        return false;
    }
    return FitsOn(lowest, ColumnTop(c), false);
}

void SpiderGame::Drop(DragSource* heldRun, DropTarget* target) {
    // The run must be the one in hand, checked by its first card. The card rules are not tested
    // again, so CanDrop has to have accepted the target beforehand.
    if (heldRun != nullptr && target != nullptr && handCount > 0 && heldRun->cards[0] == hand[0]) {
        const int f = FoundationIndexAt(*target);
        const int c = ColumnIndexAt(*target);
        if (f >= 0) {
            // Five points a card, so a complete suit earns 65. A foundation stores just one card,
            // the last of the hand, and keeps no count.
            points += 5 * handCount;
            piles.foundations[f] = hand[handCount - 1];
            EmptyHand();
            DrawFoundations(true, f);
            PresentDirty();
            PlayEffect("foundation.wav");
        } else if (c >= 0 && piles.columnCount[c] + handCount <= kColumnCapacity) {
            LayRun(piles.columns[c], piles.columnCount[c], hand, handCount);
            EmptyHand();
            DrawColumns(true, c);
            PresentDirty();
            PlayEffect("tableau.wav");
        }
    }
    // Both branches empty the hand once they have placed it, so cards still held at this point
    // found no place.
    if (PutBackUnplacedHand(handCount > 0)) {
        return;
    }
    CheckGameOver();
}

// Lays the held cards back on the column they came from and discards the snapshot taken at the
// pick-up, so an abandoned move leaves no undo step.
void SpiderGame::CancelMove() {
    DropPickUpSnapshot();
    if (handSource >= 0 && handSource < variant.columns) {
        LayRun(piles.columns[handSource], piles.columnCount[handSource], hand, handCount);
    }
    EmptyHand();
    CheckGameOver();
}

// Foundations don't record how many cards they took, so the end is judged by what is left in
// stock, hand and columns. Columns the variant doesn't use count 0.
bool SpiderGame::TableCleared() const {
    int left = deck.Remaining() + handCount;
    for (int c = 0; c < kMaxColumns; ++c) {
        left += piles.columnCount[c];
    }
    return left == 0;
}

bool SpiderGame::IsWon() {
    // A game can also be over with cards left, so the cleared table is what marks a win.
    return over && TableCleared();
}

// ---- Undo --------------------------------------------------------------------------------------

void SpiderGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    TakeSnapshot([this](SnapshotWriter& out) {
        // Undo reads in this same order, piles first and then the start rank; a change to one side
        // needs the same change to the other.
        WritePiles(out);
        out.WriteInt32(startRank);
    });
}

void SpiderGame::WritePiles(SnapshotWriter& out) const {
    // The full array is written whatever the variant uses, so the layout is the same for all three
    // games.
    out.WriteCards(piles.foundations, kMaxFoundations);
    WriteFannedColumns(out, piles.columns, piles.columnCount, piles.faceDownCount);
}

bool SpiderGame::ReadPiles(SnapshotReader& in, Piles& loaded) const {
    return in.ReadCardsOrEmpty(loaded.foundations, kMaxFoundations) &&
           ReadFannedColumns(in, loaded.columns, loaded.columnCount, loaded.faceDownCount);
}

// The snapshot carries the deal's start rank, so an undo across a new deal restores the old deal
// whole.
void SpiderGame::Undo() {
    Piles loaded;
    int32_t savedStartRank = 0;
    UndoSnapshot(
        [&](SnapshotReader& in) {
            // Reading goes into local variables only, so a snapshot that fails partway leaves the
            // current deal untouched. The range matches what StartCard can return, -1 included.
            return ReadPiles(in, loaded) && in.ReadInRange(savedStartRank, -1, 12);
        },
        [&] {
            piles = loaded;
            startRank = savedStartRank;
            // The snapshot doesn't record the hand; cards kept there would exist a second time
            // beside the restored columns.
            EmptyHand();
        });
}
