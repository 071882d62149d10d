/*
 * Runs the deal, stock presses, card moves and undo for the solitaire games listed in a variant
 * table, whose rows pick the column rule, run rule, deal shape and option source. A new deal
 * resets the piles, settles the start rank, takes any pre-filled foundation cards out of the pack
 * and only then deals the columns. A move goes from the drag source through PickUp into the hand,
 * is judged by CanDrop, and ends in Drop or CancelMove. The piles, hand source and fan count are
 * shared by all these steps, and each change is preceded by a snapshot that Undo reads back field
 * by field.
 */
#include "games/stock/KlondikeGame.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "framework/FannedColumns.h"
#include "framework/HeldRunLift.h"
#include "framework/PileLookup.h"
#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "framework/StockWaste.h"
#include "framework/VariantTable.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"

// The rows are static, so the reference the constructor keeps stays valid for the life of the game
// object. Fields a row leaves out take the defaults in the Variant struct, so changing a default
// there changes every row that does not name the field.
const KlondikeGame::Variant& KlondikeGame::VariantFor(int32_t id) {
    static const Variant kVariants[] = {
        {.id = kKlondikeId,
         .columnRule = ColumnRule::OtherColour,
         .runRule = RunRule::KlondikeOption,
         .deal = Deal::TriangleFaceDown,
         .readsOptions = true},
        {.id = kJokerKlondikeId,
         .columnRule = ColumnRule::OtherColour,
         .runRule = RunRule::KlondikeOption,
         .deal = Deal::TriangleFaceDown,
         .readsOptions = true,
         .optionsKey = "Joker Klondike",
         .startCardDefault = -1},
        {.id = kAgnesId,
         .columnRule = ColumnRule::OtherColour,
         .runRule = RunRule::KlondikeOption,
         .deal = Deal::TriangleFaceDown,
         .readsOptions = true,
         .optionsKey = "Agnes",
         .startCardDefault = -1,
         .movePartialDefault = true,
         .hasWaste = false,
         .rulesViewCaption = "Rules",
         .keptEndSearch = false},
        {.id = kAcesUpId,
         .columnRule = ColumnRule::OtherColour,
         .runRule = RunRule::AlternatingColours,
         .deal = Deal::ThreeRows,
         .rowDealStock = true},
        {.id = kThumbAndPouchId,
         .columnRule = ColumnRule::OtherSuit,
         .runRule = RunRule::AnyFaceUp,
         .deal = Deal::TriangleFaceDown,
         .emptyColumnTakesAny = true},
        {.id = kWhiteheadId,
         .columnRule = ColumnRule::SameColour,
         .runRule = RunRule::SameSuit,
         .deal = Deal::TriangleFaceUp,
         .emptyColumnTakesAny = true},
    };
    return VariantRow(kVariants, id);
}

// The options are built from the variant's key and flag, so the variant must be initialised first.
// That holds because it is declared before the options in the class; the order in this list has no
// say.
KlondikeGame::KlondikeGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id), variant(VariantFor(id)),
      options(variant.optionsKey, variant.readsOptions) {}

// ---- Options -----------------------------------------------------------------------------------

int KlondikeGame::GetCardsDealt() const {
    return options.Read("CardsDealt", 3, 3, 1, 3);
}
// The range admits -1, which is not a rank: NewGame takes it to mean that the pack's first card
// decides the start rank.
int KlondikeGame::GetStartCard() const {
    return options.Read("StartCard", variant.startCardDefault, 12, -1, 12);
}
bool KlondikeGame::GetFilledIn() const {
    return options.ReadFlag("FilledIn", false, false);
}
int KlondikeGame::GetRecycles() const {
    return options.Read("Recycles", 3, 2, 0, kUnlimitedRecycles);
}
bool KlondikeGame::GetTableauStart() const {
    return options.ReadFlag("TableauStart", true, true);
}
bool KlondikeGame::GetMovePartial() const {
    return options.ReadFlag("MovePartial", variant.movePartialDefault, true);
}
bool KlondikeGame::GetAutoFlip() const {
    return options.ReadFlag("AutoFlip", false, false);
}

// The factors multiply. With partial moves and the tableau start on and nothing filled in, the
// result is 0.95 * 1.25 = 1.1875, before the factor for the number of cards dealt.
double KlondikeGame::DifficultyFactor() {
    double factor = GetMovePartial() ? 0.95 : 1.0;
    if (GetTableauStart()) {
        factor *= 1.25;
    }
    if (GetFilledIn()) {
        factor *= 0.9;
    }
    return factor * StockWaste::TurnDifficulty(GetCardsDealt());
}

// ---- Geometry ----------------------------------------------------------------------------------

Point KlondikeGame::CardPlace(int column, int index) const {
    return {columnOrigin.x + kColumnPitch * column, columnOrigin.y + kColumnFanDy * index};
}

Point KlondikeGame::StockTopPosition() const {
    return GraphicsManager::GetStockTopPosition(stockPos.x, stockPos.y, deck.Remaining());
}

Point KlondikeGame::WasteTopPosition() const {
    // When several cards are dealt at once the top lies at the right end of the fan: three fanned
    // cards put it 20 pixels right of the waste. The max keeps the offset at zero once the fan has
    // been played away.
    if (GetCardsDealt() >= 2) {
        return {wastePos.x + std::max(fannedCount - 1, 0) * kWasteFanDx, wastePos.y};
    }
    // Single cards form a squared pile that creeps up and left by one layer for every five cards:
    // 12 cards make 2 layers, so the top lies 4 pixels left and 2 up.
    const int layers = piles.wasteCount / 5;
    return {wastePos.x - 2 * layers, wastePos.y - layers};
}

int KlondikeGame::FoundationIndexAt(const DropTarget& target) const {
    // The leading :: reaches the free helper; without it the name would find this one-argument
    // member.
    return ::FoundationIndexAt(foundationPos, target);
}

int KlondikeGame::ColumnIndexAt(const DropTarget& target) const {
    return NextCardColumnAt(target, kColumns, piles.columnCount,
                            [this](int column, int i) { return CardPlace(column, i); });
}

// ---- Card rules --------------------------------------------------------------------------------

bool KlondikeGame::FitsOn(Card card, Card below, bool toFoundation) const {
    // A start card goes nowhere but onto an empty foundation, so no column card takes it. This
    // test also ends a finished foundation: the rank after its last card is the start rank again,
    // and the pile is no longer empty.
    if (card.GetRank() == startRank) {
        return toFoundation && below == Card();
    }
    if (below == Card() || card == Card()) {
        return false;
    }
    if (toFoundation) {
        // Ranks wrap from 12 to 0. With start rank 12 a foundation runs 12, 0, 1 and so on up to
        // 11.
        return card.GetRank() == (below.GetRank() + 1) % 13 && card.GetSuit() == below.GetSuit();
    }
    // Columns wrap as well: RankBelow(0) is (0 + 12) % 13 = 12, so with start rank 5 a card of
    // rank 12 may lie on one of rank 0.
    if (card.GetRank() != RankBelow(below.GetRank())) {
        return false;
    }
    switch (variant.columnRule) {
    case ColumnRule::OtherColour:
        return card.Colour() != below.Colour();
    case ColumnRule::OtherSuit:
        return card.GetSuit() != below.GetSuit();
    case ColumnRule::SameColour:
        return card.Colour() == below.Colour();
    }
    return false;
}

// No suit is tested for an empty foundation, so the first start card laid there decides which suit
// the pile takes. FitsOn is virtual, so a derived game's card rule applies here too.
bool KlondikeGame::FoundationTakes(int f, Card card) const {
    const Card top = piles.foundations[f];
    return (card.GetRank() == startRank && top == Card()) || FitsOn(card, top, true);
}

bool KlondikeGame::EmptyColumnsTakeAny() const {
    return variant.emptyColumnTakesAny || !GetTableauStart();
}

// The restricted case wants the rank that ends a foundation: 11 for start rank 12, or 12 for start
// rank 0. An empty card is refused even where any card may go.
bool KlondikeGame::EmptyColumnTakes(Card card) const {
    return card != Card() && (EmptyColumnsTakeAny() || card.GetRank() == RankBelow(startRank));
}

// Face-down cards are the lowest ones of a column, at indexes 0 to faceDownCount - 1, so any
// surplus in the count is face up.
bool KlondikeGame::ColumnHasFaceUp(int column) const {
    return piles.columnCount[column] > piles.faceDownCount[column];
}

Card KlondikeGame::ColumnTop(int column) const {
    const int n = piles.columnCount[column];
    return n > 0 ? piles.columns[column][n - 1] : Card();
}

// ---- New deal ----------------------------------------------------------------------------------

void KlondikeGame::NewGame(bool restart) {
    ResetDealState();
    if (variant.keptEndSearch) {
        RenewEndSearch();
    }
    if (!restart && variant.readsOptions) {
        AddRuleMenuEntries(variant.rulesViewCaption);
    }
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    // This may be -1 until TakeStartCard has run. Nothing that compares ranks may come in between.
    startRank = GetStartCard();
    ClearHitLists();
    recyclesUsed = 0;
    fanDx = 0;
    fanDy = kColumnFanDy;
    wasteFanDx = kWasteFanDx;
    wasteFanDy = 0;
    piles = Piles();
    ClearExtraPiles();
    handSource = kNothingHeld;
    handCount = 0;
    fannedCount = 0;
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    AddPileTargets(*this, foundationPos, 1);
    // The pack must be filled before the start card is drawn from it.
    FillPack();
    if (startRank == -1) {
        TakeStartCard();
    }
    // This needs the settled start rank. It overwrites foundation 0 if TakeStartCard filled it, so
    // foundation f ends up with suit f whichever card came first.
    if (GetFilledIn()) {
        for (int f = 0; f < kFoundations; ++f) {
            piles.foundations[f] = Card(f, startRank);
        }
        for (int f = 0; f < kFoundations; ++f) {
            // The four cards now lie on the foundations, so they must leave the pack before the
            // deal or they would turn up twice.
            deck.RemoveCard(Card(f, startRank));
        }
    }
    ShowNewTable();
    DealTableau();
    StartClock(0);
}

void KlondikeGame::FillPack() {
    deck.ShuffleStandardPacks(1);
}

void KlondikeGame::TakeStartCard() {
    piles.foundations[0] = deck.NextCard();
    startRank = piles.foundations[0].GetRank();
}

void KlondikeGame::FlyFromStock(Point to, Card card, int backIndex) {
    DrawStock(true);
    PresentDirty();
    SlideCard(stockPos.x, stockPos.y, to.x, to.y, card, WorkingBuffer(), true, true, backIndex);
}

// The next card of the pack flies from the stock to the bottom of the column.
void KlondikeGame::DealToColumn(int column, bool faceUp) {
    // The card leaves the pack before the flight, so the stock drawn by FlyFromStock is already
    // one card shorter. The target place uses the column's count before it grows.
    const Card card = deck.NextCard();
    FlyFromStock(CardPlace(column, piles.columnCount[column]), card, faceUp ? -1 : CardBack());
    piles.columns[column][piles.columnCount[column]++] = card;
    // The count describes the bottom of the column, so face-down cards must be dealt before any
    // face-up one.
    if (!faceUp) {
        ++piles.faceDownCount[column];
    }
}

void KlondikeGame::DealTableau() {
    // Each column gets two face-down cards and one face-up card, 21 in all.
    if (variant.deal == Deal::ThreeRows) {
        for (int pass = 0; pass < 3; ++pass) {
            const bool faceUp = pass == 2;
            for (int c = 0; c < kColumns; ++c) {
                DealToColumn(c, faceUp);
                PlayEffect("flip.wav");
            }
        }
        RegisterDragSources();
        RegisterDropTargets();
        CheckGameOver();
        return;
    }
    const bool hidden = variant.deal == Deal::TriangleFaceDown;
    // Row r starts at column r, so column c receives c + 1 cards and its last one is always face
    // up. Seven columns take 28 cards; in the face-down deal column 6 hides six of its seven.
    for (int row = 0; row < kColumns; ++row) {
        for (int c = row; c < kColumns; ++c) {
            DealToColumn(c, c == row || !hidden);
            PlayEffect("deal.wav");
        }
    }
    PlayExposedCards();
    CheckGameOver();
}

// ---- Stock presses -----------------------------------------------------------------------------

bool KlondikeGame::StockHit(int x, int y) const {
    return StockTopHolds(stockPos, x, y);
}

// The order decides who gets the press: first the stock, then a face-down column top, and only
// then the base class. A press taken by one of the first two starts no drag.
void KlondikeGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        CheckGameOver();
        return;
    }
    // A press while a run is still held means its release never arrived.
    CancelDrag();
    if (StockHit(x, y)) {
        PressStock();
        return;
    }
    if (TurnFaceDownTop(x, y)) {
        return;
    }
    GameBase::OnLButtonDown(flags, x, y);
    CheckGameOver();
}

void KlondikeGame::PressStock() {
    if (variant.rowDealStock) {
        if (deck.Remaining() > 0) {
            // The snapshot is taken before any card moves, here and in the branches below, so that
            // one undo takes back the whole press.
            SaveUndo();
            DealRowToColumns();
            CheckGameOver();
        }
    } else if (deck.Remaining() > 0) {
        SaveUndo();
        DealToWaste();
        CheckGameOver();
    } else if (recyclesUsed < GetRecycles()) {
        SaveUndo();
        RecycleWaste();
        ++recyclesUsed;
        DrawWaste(true);
        DrawStock(true);
        PresentDirty();
        fannedCount = 0;
        CheckGameOver();
    } else {
        CheckGameOver();
    }
}

bool KlondikeGame::TurnFaceDownTop(int x, int y) {
    return TurnFaceDownTopAt(
        x, y, kColumns, piles.columnCount, piles.faceDownCount,
        [this](int column, int i) { return CardPlace(column, i); }, 5,
        [this](int column) { ShowTurnedColumn(column); });
}

void KlondikeGame::ShowTurnedColumn(int column) {
    DrawColumns(true, column);
    PresentDirty();
    // The turned card may be one a derived game plays at once, so this step comes before the
    // game-over check.
    PlayExposedCards();
    CheckGameOver();
}

void KlondikeGame::DealToWaste() {
    // Only the cards of this deal are fanned, so the fan count starts again at zero.
    fannedCount = 0;
    const int dealt = GetCardsDealt();
    // The room in the waste is tested before a card is drawn, so a full waste leaves the card in
    // the pack. If two cards remain and three are due, the empty third card ends the loop with a
    // fan count of 2.
    for (int i = 0; i < dealt && piles.wasteCount < kWasteCapacity; ++i) {
        const Card card = deck.NextCard();
        if (card == Card()) {
            break;
        }
        piles.waste[piles.wasteCount++] = card;
        ++fannedCount;
    }
    // A derived game may take the new top card away here; the drawing below then shows the waste
    // as that step left it.
    PlayExposedCards();
    CheckGameOver();
    DrawStock(true);
    DrawWaste(true);
    PresentDirty();
    PlayEffect("flip.wav");
}

// A column that is already full gets no card, so the row deal can never write past it; the
// card then stays in the pack for the next row.
void KlondikeGame::DealRowToColumns() {
    PlayEffect("deal.wav");
    for (int c = 0; c < kColumns; ++c) {
        if (deck.Remaining() <= 0 || piles.columnCount[c] >= kColumnCapacity) {
            // The loop goes on past a full column, because later ones may still have room. After
            // the 21 cards of the three-row deal a 52-card pack holds 31: four full rows use 28,
            // and the last press gives cards to columns 0 to 2 alone.
            continue;
        }
        DealToColumn(c, true);
    }
    RegisterDragSources();
    RegisterDropTargets();
    DrawStock(true);
    DrawColumns(true, -1);
    PresentDirty();
    CheckGameOver();
}

void KlondikeGame::RecycleWaste() {
    points -= 5;
    StockWaste::RecycleCards(piles.waste, piles.wasteCount, deck, StockWaste::Recycle::TopFirst);
    DrawStock(true);
    DrawWaste(true);
    PresentDirty();
    PlayEffect("shuffle.wav");
    CheckGameOver();
}

// Turning a card goes through the same ShowTurnedColumn step as a turn by hand, so both have the
// same consequences.
void KlondikeGame::AfterMove() {
    if (GetAutoFlip()) {
        TurnEveryFaceDownTop(kColumns, piles.columnCount, piles.faceDownCount, 5,
                             [this](int column) { ShowTurnedColumn(column); });
    }
}

// ---- Hit lists ---------------------------------------------------------------------------------

bool KlondikeGame::RunsAreChecked() const {
    return variant.runRule == RunRule::AlternatingColours || variant.runRule == RunRule::SameSuit;
}

// In Aces Up and Whitehead every card of a run lies on one of the next higher value (ace low) of
// the other colour, or of the same suit.
bool KlondikeGame::RunLinks(Card lower, Card upper) const {
    if (!RunsAreChecked()) {
        return true;
    }
    // Values are compared without wrapping, unlike the ranks in FitsOn. A card of value 6 links to
    // a 7 below it, but nothing links round from the lowest value to the highest, so a column can
    // hold neighbours that do not move together.
    if (upper.Value() != lower.Value() - 1) {
        return false;
    }
    return variant.runRule == RunRule::AlternatingColours ? upper.Colour() != lower.Colour()
                                                          : upper.GetSuit() == lower.GetSuit();
}

bool KlondikeGame::RunCanBePicked(int column, int start) const {
    const Card* cards = piles.columns[column];
    const int n = piles.columnCount[column];
    // Every neighbouring pair from the start to the top must link. For the top card alone the loop
    // has nothing to test, so it can always be picked.
    for (int i = start; i + 1 < n; ++i) {
        if (!RunLinks(cards[i], cards[i + 1])) {
            return false;
        }
    }
    return true;
}

void KlondikeGame::RegisterDragSources() {
    ClearDragSources();
    if (paused || over) {
        return;
    }
    if (piles.wasteCount > 0) {
        const Point top = WasteTopPosition();
        AddDragSource(top.x, top.y, &piles.waste[piles.wasteCount - 1], 1);
    }
    const bool partial = GetMovePartial();
    for (int c = 0; c < kColumns; ++c) {
        if (!ColumnHasFaceUp(c)) {
            continue;
        }
        const int n = piles.columnCount[c];
        const int f = piles.faceDownCount[c];
        const Point top = CardPlace(c, n - 1);
        AddDragSource(top.x, top.y, &piles.columns[c][n - 1], 1);
        if (partial) {
            // With six cards of which two are face down, the starts tried are 4, 3 and 2, giving
            // runs of 2, 3 and 4 cards. The top card has its own entry above.
            for (int s = n - 2; s >= f; --s) {
                if (RunCanBePicked(c, s)) {
                    const Point at = CardPlace(c, s);
                    AddDragSource(at.x, at.y, &piles.columns[c][s], n - s);
                }
            }
        } else if (variant.runRule == RunRule::KlondikeOption) {
            const Point at = CardPlace(c, f);
            AddDragSource(at.x, at.y, &piles.columns[c][f], n - f);
        }
    }
    RegisterExtraDragSources();
}

void KlondikeGame::RegisterDropTargets() {
    ClearDropTargets();
    if (paused || over) {
        return;
    }
    AddPileTargets(*this, foundationPos, 1);
    AddNextCardTargets(*this, kColumns, piles.columnCount, piles.faceDownCount, 2,
                       [this](int column, int i) { return CardPlace(column, i); });
}

// ---- Moves -------------------------------------------------------------------------------------

void KlondikeGame::EmptyHand() {
    std::fill(std::begin(piles.hand), std::end(piles.hand), Card());
    handSource = kNothingHeld;
    handCount = 0;
}

void KlondikeGame::PickUp(DragSource* heldRun) {
    // The hand holds one run at a time; a second pick-up would overwrite cards that are on no
    // other pile.
    if (paused || over || heldRun == nullptr || handCount > 0) {
        return;
    }
    const Card first = heldRun->cards[0];
    if (piles.wasteCount > 0 && piles.waste[piles.wasteCount - 1] == first) {
        // The snapshot must come before the card leaves the waste, so that undo finds it there.
        // The column lift below gets the same step as a callback.
        TakePickUpSnapshot();
        piles.hand[0] = first;
        handSource = kFromWaste;
        handCount = 1;
        piles.waste[--piles.wasteCount] = Card();
        // CancelMove adds this one back, so the fan is as wide as before when the card returns.
        --fannedCount;
        heldRun->count = 1;
        DrawWaste(true);
        CheckGameOver();
        return;
    }
    const int c = LiftFaceUpRun(
        piles.columns, piles.columnCount, piles.faceDownCount, 0, kColumns, *heldRun,
        [this](int column, int i) { return CardPlace(column, i); }, kHandCapacity, piles.hand,
        [this] { TakePickUpSnapshot(); });
    if (c < 0) {
        return;
    }
    // Column numbers run from 0 to 6 and the special sources are negative, so one field tells them
    // all apart.
    handSource = c;
    handCount = heldRun->count;
    DrawColumns(true, c);
    CheckGameOver();
}

bool KlondikeGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr || heldRun->count < 1) {
        return false;
    }
    const Card lowest = heldRun->cards[0];
    const int f = FoundationIndexAt(*target);
    if (f >= 0) {
        // Foundations take one card at a time, even when the lowest card of a longer run would
        // fit.
        return heldRun->count == 1 && FoundationTakes(f, lowest);
    }
    const int c = ColumnIndexAt(*target);
    // The whole run has to fit, not just its lowest card: a column of 15 takes at most 5 more.
    if (c < 0 || piles.columnCount[c] + heldRun->count > kColumnCapacity) {
        return false;
    }
    if (piles.columnCount[c] > 0) {
        return FitsOn(lowest, ColumnTop(c), false);
    }
    return EmptyColumnTakes(lowest);
}

// Only the place, the hand and the column's room are checked here, not the card rules, so CanDrop
// must have accepted the target beforehand.
void KlondikeGame::Drop(DragSource* heldRun, DropTarget* target) {
    if (heldRun != nullptr && target != nullptr && handCount > 0 &&
        heldRun->cards[0] == piles.hand[0]) {
        const int f = FoundationIndexAt(*target);
        const int c = ColumnIndexAt(*target);
        if (f >= 0 && handCount == 1) {
            // A card from the waste earns 10 on a foundation and one from a column 5. The source
            // has to be read before EmptyHand clears it.
            points += handSource == kFromWaste ? 10 : 5;
            piles.foundations[f] = piles.hand[0];
            EmptyHand();
            DrawFoundations(true, f);
            PresentDirty();
            PlayEffect("foundation.wav");
        } else if (c >= 0 && piles.columnCount[c] + handCount <= kColumnCapacity) {
            // Laying a waste card on a column earns 5; moving cards between columns earns nothing.
            if (handSource == kFromWaste) {
                points += 5 * handCount;
            }
            LayRun(piles.columns[c], piles.columnCount[c], piles.hand, handCount);
            EmptyHand();
            DrawColumns(true, c);
            PresentDirty();
            PlayEffect("tableau.wav");
        }
    }
    // Both successful branches empty the hand, so cards still in it mean that the drop placed
    // nothing. In that case the steps for a completed move are skipped when the hand is put back.
    if (PutBackUnplacedHand(handCount > 0)) {
        return;
    }
    PlayExposedCards();
    CheckGameOver();
}

// Undoes PickUp by returning the cards to the pile named by handSource, which must therefore still
// be set; EmptyHand clears it last. With nothing held neither branch applies.
void KlondikeGame::CancelMove() {
    DropPickUpSnapshot();
    if (handSource == kFromWaste && piles.wasteCount < kWasteCapacity) {
        piles.waste[piles.wasteCount++] = piles.hand[0];
        ++fannedCount;
    } else if (handSource >= 0 && handSource < kColumns) {
        LayRun(piles.columns[handSource], piles.columnCount[handSource], piles.hand, handCount);
    }
    EmptyHand();
    CheckGameOver();
}

// ---- Undo --------------------------------------------------------------------------------------

void KlondikeGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    // The record has no field names, so this order must match ReadPiles, then ReadDealState, then
    // ReadExtraFields. A field added here needs its reader at the same position.
    TakeSnapshot([this](SnapshotWriter& out) {
        out.WriteCards(piles.foundations, kFoundations);
        out.WriteCards(piles.hand, kHandCapacity);
        out.WriteCards(piles.waste, kWasteCapacity);
        out.WriteInt32(piles.wasteCount);
        WriteFannedColumns(out, piles.columns, piles.columnCount, piles.faceDownCount);
        out.WriteInt32(startRank);
        out.WriteInt32(recyclesUsed);
        out.WriteInt32(fannedCount);
        WriteExtraFields(out);
    });
}

bool KlondikeGame::ReadPiles(SnapshotReader& in, Piles& loaded) const {
    return in.ReadCardsOrEmpty(loaded.foundations, kFoundations) &&
           in.ReadCardsOrEmpty(loaded.hand, kHandCapacity) &&
           in.ReadCardsOrEmpty(loaded.waste, kWasteCapacity) &&
           in.ReadCount(loaded.wasteCount, kWasteCapacity) &&
           (AreCards(loaded.waste, loaded.wasteCount) || in.Refuse()) &&
           ReadFannedColumns(in, loaded.columns, loaded.columnCount, loaded.faceDownCount);
}

bool KlondikeGame::ReadDealState(SnapshotReader& in, DealState& loaded) {
    // The start rank may not be -1 here, because that value stands only for a choice still open
    // and a running deal has settled it.
    return in.ReadInRange(loaded.startRank, 0, 12) &&
           in.ReadInRange(loaded.recyclesUsed, 0, kUnlimitedRecycles) &&
           in.ReadInRange(loaded.fannedCount, 0, kWasteCapacity);
}

void KlondikeGame::Undo() {
    // Reading fills these temporaries, and the second callback copies them to the table. A record
    // that fails halfway through thus leaves the current piles and deal values as they are.
    Piles loaded;
    DealState deal;
    UndoSnapshot(
        [&](SnapshotReader& in) {
            return ReadPiles(in, loaded) && ReadDealState(in, deal) && ReadExtraFields(in);
        },
        [&] {
            piles = loaded;
            startRank = deal.startRank;
            recyclesUsed = deal.recyclesUsed;
            // The fan can't be wider than the waste: a stored fan of 3 with one card in the waste
            // becomes 1.
            fannedCount = std::min(deal.fannedCount, piles.wasteCount);
            // This follows the copy of the piles because that copy brings the stored hand with it;
            // the table resumes with nothing held.
            EmptyHand();
            CommitExtraFields();
        });
}
