/*
 * Plays a family of two-pack games that differ by one row of rules, chosen by game id. A press
 * first goes to HandleClick, which works the stock or turns up a column's card; other presses mark
 * a pile, and PickUp, CanDrop and then Drop or CancelMove carry the drag. Cards in the air sit in
 * hand, with handSource naming their pile. Snapshots are taken before a card leaves its pile, so
 * Undo restores a table with nothing held. Column positions depend on columnsInPlay, so LayOut
 * must follow a change of that count.
 */
#include "games/building/FortyThievesGame.h"

#include <algorithm>
#include <climits>
#include <span>

#include "framework/FannedColumns.h"
#include "framework/HeldRunLift.h"
#include "framework/PileLookup.h"
#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "framework/VariantTable.h"
#include "games/building/FortyThievesRulesView.h"
#include "games/building/FortyThievesSettingsDialog.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"

namespace {

// The stored rules and the question whether the dialog shows at launch share this key.
constexpr const char* kOptionsKey = "Forty Thieves";

// The last of the piles at `positions` whose card lies under (x, y), else none.
int PileUnder(std::span<const Point> positions, int x, int y) {
    int found = FortyThievesGame::kNone;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (CardHolds(positions[i], x, y)) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

} // namespace

const FortyThievesGame::Variant& FortyThievesGame::VariantFor(int32_t id) {
    using enum BuildRule;
    using enum ColumnLayout;
    // rowsFaceDown counts from the first row dealt: Emperor's 10 columns of 4 rows take 40 cards,
    // 30 of them face down. The two games whose foundation tops return to play, Emperor and
    // Midshipman, are also the ones that move part of a column, and no row combines returning tops
    // with a reserve.
    static const Variant kVariants[] = {
        {.id = kFortyThievesId,
         .columns = 10,
         .rows = 4,
         .rowsFaceDown = 0,
         .filledIn = false,
         .movePartial = false,
         .build = SameSuit,
         .layout = Centred,
         .readsOptions = true,
         .foundationTopsReturn = false,
         .hasReserve = false,
         .flipsWhileDealing = false},
        {.id = kEmperorId,
         .columns = 10,
         .rows = 4,
         .rowsFaceDown = 3,
         .filledIn = false,
         .movePartial = true,
         .build = AlternateColours,
         .layout = Centred,
         .readsOptions = false,
         .foundationTopsReturn = true,
         .hasReserve = false,
         .flipsWhileDealing = true},
        {.id = kIndianId,
         .columns = 10,
         .rows = 3,
         .rowsFaceDown = 1,
         .filledIn = false,
         .movePartial = false,
         .build = OtherSuit,
         .layout = Centred,
         .readsOptions = false,
         .foundationTopsReturn = false,
         .hasReserve = false,
         .flipsWhileDealing = true},
        {.id = kLimitedId,
         .columns = 12,
         .rows = 3,
         .rowsFaceDown = 0,
         .filledIn = false,
         .movePartial = false,
         .build = SameSuit,
         .layout = Pitch60,
         .readsOptions = false,
         .foundationTopsReturn = false,
         .hasReserve = false,
         .flipsWhileDealing = false},
        {.id = kLucasId,
         .columns = 13,
         .rows = 3,
         .rowsFaceDown = 0,
         .filledIn = true,
         .movePartial = false,
         .build = SameSuit,
         .layout = Pitch55,
         .readsOptions = false,
         .foundationTopsReturn = false,
         .hasReserve = false,
         .flipsWhileDealing = false},
        {.id = kMariaId,
         .columns = 9,
         .rows = 4,
         .rowsFaceDown = 0,
         .filledIn = false,
         .movePartial = false,
         .build = AlternateColours,
         .layout = Centred,
         .readsOptions = false,
         .foundationTopsReturn = false,
         .hasReserve = false,
         .flipsWhileDealing = false},
        {.id = kMidshipmanId,
         .columns = 9,
         .rows = 4,
         .rowsFaceDown = 2,
         .filledIn = false,
         .movePartial = true,
         .build = AlternateColours,
         .layout = Centred,
         .readsOptions = false,
         .foundationTopsReturn = true,
         .hasReserve = false,
         .flipsWhileDealing = true},
        {.id = kNumberTenId,
         .columns = 10,
         .rows = 4,
         .rowsFaceDown = 2,
         .filledIn = false,
         .movePartial = false,
         .build = AlternateColours,
         .layout = Centred,
         .readsOptions = false,
         .foundationTopsReturn = false,
         .hasReserve = false,
         .flipsWhileDealing = true},
        {.id = kOctaveId,
         .columns = 8,
         .rows = 3,
         .rowsFaceDown = 2,
         .filledIn = false,
         .movePartial = false,
         .build = AlternateColours,
         .layout = Pitch60,
         .readsOptions = false,
         .foundationTopsReturn = false,
         .hasReserve = true,
         .flipsWhileDealing = true},
        {.id = kRankAndFileId,
         .columns = 10,
         .rows = 4,
         .rowsFaceDown = 3,
         .filledIn = false,
         .movePartial = false,
         .build = AlternateColours,
         .layout = Centred,
         .readsOptions = false,
         .foundationTopsReturn = false,
         .hasReserve = false,
         .flipsWhileDealing = true},
    };
    return VariantRow(kVariants, id);
}

bool FortyThievesGame::ServesGame(int32_t id) {
    // The row found must carry the id asked for, so a row that belongs to another game does not
    // count as serving this one.
    return VariantFor(id).id == id;
}

FortyThievesGame::FortyThievesGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id), variant(VariantFor(id)),
      options(kOptionsKey, variant.readsOptions) {
    // LayOut centres the columns by their number, so the count has to be set first; the clamp
    // keeps it within the column arrays.
    columnsInPlay = std::clamp(Columns(), 1, kColumns);
    LayOut();
}

// ---- Options -----------------------------------------------------------------------------------

// The dialog offers 5 to 10 columns of 1 to 5 rows, so a deal never needs more than 50 cards.
int FortyThievesGame::Columns() const {
    return options.Read("Columns", 10, variant.columns, 5, 10);
}
int FortyThievesGame::Rows() const {
    return options.Read("Rows", 4, variant.rows, 1, 5);
}
int FortyThievesGame::RowsFaceDown() const {
    // The upper limit leaves at least the last row face up: with 4 rows the choice ends at 3, with
    // 1 row at 0.
    return options.Read("RowsFaceDown", 0, variant.rowsFaceDown, 0, Rows() - 1);
}
bool FortyThievesGame::FilledIn() const {
    return options.ReadFlag("FilledIn", false, variant.filledIn);
}
bool FortyThievesGame::MovePartial() const {
    return options.ReadFlag("MovePartial", false, variant.movePartial);
}
int FortyThievesGame::StartCard() const {
    // -1 asks for a start rank taken from the shuffled pack; NewGame replaces it with a real rank
    // before the columns are dealt, so the card rules never compare against -1.
    return options.Read("StartCard", 12, 12, -1, 12);
}
int FortyThievesGame::Recycle() const {
    const int value = options.Read("Recycle", 0, 0, 0, kUnlimitedRecycles);
    // The range given to Read also lets through numbers between 4 and kUnlimitedRecycles, which
    // are no valid choice; they count as no recycle at all.
    return value > 4 && value != kUnlimitedRecycles ? 0 : value;
}
bool FortyThievesGame::AutoFlip() const {
    return options.ReadFlag("AutoFlip", false, false);
}

// Gives the number of columns dealt, not the option. The option can change while cards still lie
// on the table, and drawing, hit testing and moves must keep to the layout those cards were dealt
// in.
int FortyThievesGame::ColumnCount() const {
    return columnsInPlay;
}

// Multiplies one factor for each rule, above 1 for rules that make the game harder and below 1 for
// those that ease it. Ten columns of four rows, three of them face down, with part runs allowed
// and empty foundations give 0.95 * 1.15 * 1.15, about 1.256.
double FortyThievesGame::DifficultyFactor() {
    double factor = MovePartial() ? 0.95 : 1.0;
    if (FilledIn()) {
        factor *= 0.9;
    }
    static constexpr double kFaceDownFactor[] = {1.0, 1.05, 1.1, 1.15, 1.2};
    static constexpr double kRowFactor[] = {1.0, 1.0, 1.05, 1.1, 1.15, 1.2};
    static constexpr double kColumnFactor[] = {0.75, 0.8, 0.85, 0.9, 0.95};
    factor *= kFaceDownFactor[std::clamp(RowsFaceDown(), 0, 4)];
    factor *= kRowFactor[std::clamp(Rows(), 0, 5)];
    const int columns = Columns();
    // Only 5 to 9 columns have a factor, from 0.75 for 5 to 0.95 for 9; ten or more leave the
    // result as it is.
    if (columns >= 5 && columns <= 9) {
        factor *= kColumnFactor[columns - 5];
    }
    return factor;
}

// ---- Commands ----------------------------------------------------------------------------------

bool FortyThievesGame::HandleInput() {
    return HandleInputWithRules([this] { OpenSettings(); }, [this] { OpenRulesView(); });
}

// Answers whether the game may start: at once when the dialog is set not to show at launch,
// otherwise only if the dialog ends with kStarted.
bool FortyThievesGame::RunLaunchSettings(GameBase& /*game*/) {
    if (!RuleSettingsDialog::ShowsAtLaunch(kOptionsKey)) {
        return true;
    }
    return FortyThievesSettingsDialog(false).RunModal() == RuleSettingsDialog::kStarted;
}

void FortyThievesGame::OpenSettings() {
    RunSettingsCommand([] { return FortyThievesSettingsDialog(true).RunModal(); });
}

void FortyThievesGame::OpenRulesView() {
    RunDialogCommand([this] { FortyThievesRulesView(*this).RunModal(); });
}

// ---- Geometry ----------------------------------------------------------------------------------

void FortyThievesGame::LayOut() {
    for (int f = 0; f < kFoundations; ++f) {
        foundationPos[f] = {250 + 60 * f, 80};
    }
    stockPos = {80, 80};
    wastePos = {variant.hasReserve ? 160 : 180, 80};
    const int top = variant.hasReserve ? 176 : 180;
    const int columns = ColumnCount();
    for (int i = 0; i < kColumns; ++i) {
        switch (variant.layout) {
        case ColumnLayout::Centred:
            // The left edges stay centred on x = 400 whatever the count: 10 columns run from 130
            // to 670, 5 columns from 280 to 520. The loop fills places past the dealt columns too,
            // but those are not used.
            columnPos[i] = {430 - 30 * columns + 60 * i, top};
            break;
        case ColumnLayout::Pitch60:
            columnPos[i] = {40 + 60 * i, top};
            break;
        case ColumnLayout::Pitch55:
            columnPos[i] = {40 + 55 * i, top};
            break;
        }
    }
    // The slots stand to the right of Octave's eight columns, the last of which starts at x = 40 +
    // 60 * 7 = 460.
    static constexpr Point kReserve[kReserveSlots] = {{580, 176}, {580, 280}, {580, 384},
                                                      {640, 176}, {640, 280}, {640, 384},
                                                      {700, 176}, {700, 280}};
    std::copy(std::begin(kReserve), std::end(kReserve), reservePos);
}

Point FortyThievesGame::CardPlace(int column, int index) const {
    return {columnPos[column].x, columnPos[column].y + kColumnFanDy * index};
}

Point FortyThievesGame::StockTopPosition() const {
    return GraphicsManager::GetStockTopPosition(stockPos.x, stockPos.y, deck.Remaining());
}

Point FortyThievesGame::WasteTopPosition() const {
    // The pile seems to grow thicker by shifting its top 2 left and 1 up for every 5 cards: 12
    // cards make 2 layers, so the top lies 4 left and 2 up. Marking, drag sources and PickUp all
    // take the place from here, and PickUp compares it exactly.
    const int layers = piles.wasteCount / 5;
    return {wastePos.x - 2 * layers, wastePos.y - layers};
}

int FortyThievesGame::FoundationIndexAt(const DropTarget& target) const {
    // The leading :: picks the shared helper; without it the name would find this one-argument
    // member and the call would not compile.
    return ::FoundationIndexAt(foundationPos, target);
}

int FortyThievesGame::ReserveIndexAt(const DropTarget& target) const {
    // LayOut fills reservePos in every game, so without this test a game that has no reserve could
    // match a drop to a slot that is not on its table.
    return variant.hasReserve ? ::FoundationIndexAt(reservePos, target) : -1;
}

int FortyThievesGame::ColumnIndexAt(const DropTarget& target) const {
    // A column is found by the place just past its last card, so the answer depends on the current
    // columnCount and must be asked before cards are added.
    return NextCardColumnAt(target, ColumnCount(), piles.columnCount,
                            [this](int column, int i) { return CardPlace(column, i); });
}

// ---- Card rules --------------------------------------------------------------------------------

bool FortyThievesGame::FitsOn(Card card, Card target, bool toFoundation) const {
    if (card == Card()) {
        return false;
    }
    if (target == Card()) {
        return !toFoundation || card.GetRank() == startRank;
    }
    // A start-rank card belongs at the bottom of a foundation and goes on no other card. This also
    // ends a full foundation: from start rank 5 it climbs 5 to 12, then 0 to 4, and the next 5 is
    // refused.
    if (card.GetRank() == startRank) {
        return false;
    }
    if (toFoundation) {
        return (target.GetRank() + 1) % 13 == card.GetRank() && card.GetSuit() == target.GetSuit();
    }
    // The moved card must be one rank below the column's end: a 7 goes on an 8, and a 12 on a 0,
    // because (12 + 1) % 13 is 0.
    if ((card.GetRank() + 1) % 13 != target.GetRank()) {
        return false;
    }
    switch (variant.build) {
    case BuildRule::SameSuit:
        return card.GetSuit() == target.GetSuit();
    case BuildRule::AlternateColours:
        return card.Colour() != target.Colour();
    case BuildRule::OtherSuit:
        return card.GetSuit() != target.GetSuit();
    }
    return false;
}

// Returns the last card even when it is face down, so a caller that must not reveal or use a
// hidden card asks ColumnHasFaceUp first, as CanDrop does.
Card FortyThievesGame::ColumnTop(int column) const {
    const int n = piles.columnCount[column];
    return n > 0 ? piles.columns[column][n - 1] : Card();
}

Card FortyThievesGame::FoundationTop(int f) const {
    const int n = piles.foundationCount[f];
    return n > 0 ? piles.foundations[f][n - 1] : Card();
}

bool FortyThievesGame::ColumnHasFaceUp(int column) const {
    // Face-down cards fill the lowest places of a column, so one card beyond their number means
    // that the last card is face up. An empty column gives false.
    return piles.columnCount[column] > piles.faceDownCount[column];
}

// ---- New deal ----------------------------------------------------------------------------------

void FortyThievesGame::NewGame(bool restart) {
    ResetDealState();
    RenewEndSearch();
    // A restart skips this, since the menu entries were added when the game was first started.
    if (!restart && variant.readsOptions) {
        AddRuleMenuEntries();
    }
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    startRank = StartCard();
    ClearHitLists();
    fanDx = 0;
    fanDy = kColumnFanDy;
    recyclesUsed = 0;
    piles = Piles();
    EmptyHand();
    // The Columns option takes effect here and not before; LayOut then places the columns for the
    // new count.
    columnsInPlay = std::clamp(Columns(), 1, kColumns);
    LayOut();
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    deck.ShuffleStandardPacks(2);
    // The first card of the pack opens foundation 0 and its rank becomes the start rank for all
    // the others.
    if (startRank == -1) {
        piles.foundations[0][0] = deck.NextCard();
        piles.foundationCount[0] = 1;
        startRank = piles.foundations[0][0].GetRank();
    }
    if (FilledIn()) {
        for (int f = 0; f < kFoundations; ++f) {
            // f % 4 goes round the suits, so foundations 1 and 5 start with the same suit,
            // matching the two copies of each card in two packs.
            piles.foundations[f][0] = Card(f % 4, startRank);
            piles.foundationCount[f] = 1;
        }
        for (int f = 0; f < kFoundations; ++f) {
            deck.RemoveCard(Card(f % 4, startRank));
        }
    }
    ShowNewTable();
    DealTableau();
    StartClock(0);
}

// Deals whole rows across the columns, the face-down rows first, then fills the reserve slots.
// Each card is stored in its pile before it slides there, so the piles already match the table
// when the slide ends.
void FortyThievesGame::DealTableau() {
    const int columns = ColumnCount();
    const int rows = Rows();
    const int faceDownRows = RowsFaceDown();
    const char* sound = variant.flipsWhileDealing ? "flip.wav" : "deal.wav";
    for (int row = 0; row < rows; ++row) {
        const bool faceDown = row < faceDownRows;
        for (int c = 0; c < columns; ++c) {
            const Card card = deck.NextCard();
            if (card == Card()) {
                break;
            }
            // The place has to be taken before the count goes up: a column holding 2 cards
            // receives the next one at index 2.
            const Point to = CardPlace(c, piles.columnCount[c]);
            piles.columns[c][piles.columnCount[c]++] = card;
            if (faceDown) {
                ++piles.faceDownCount[c];
            }
            DrawStock(true);
            PresentDirty();
            // The last argument is the card back for a face-down card and -1 for one shown with
            // its face.
            SlideCard(stockPos.x, stockPos.y, to.x, to.y, card, WorkingBuffer(), true, true,
                      faceDown ? CardBack() : -1);
            PlayEffect(sound);
        }
    }
    if (variant.hasReserve) {
        for (int slot = 0; slot < kReserveSlots; ++slot) {
            const Card card = deck.NextCard();
            piles.reserve[slot] = card;
            DrawStock(true);
            PresentDirty();
            SlideCard(stockPos.x, stockPos.y, reservePos[slot].x, reservePos[slot].y, card,
                      WorkingBuffer(), true, true, -1);
            PlayEffect("flip.wav");
        }
    }
    if (variant.flipsWhileDealing) {
        RegisterDragSources();
        RegisterDropTargets();
        Redraw(true);
    }
    CheckGameOver();
}

// ---- Stock and clicks --------------------------------------------------------------------------

bool FortyThievesGame::StockHit(int x, int y) const {
    return StockTopHolds(stockPos, x, y);
}

void FortyThievesGame::DealToWaste() {
    const Card card = deck.NextCard();
    if (card != Card() && piles.wasteCount < kWasteCapacity) {
        piles.waste[piles.wasteCount++] = card;
    }
    CheckGameOver();
    DrawStock(true);
    DrawWaste(true);
    PresentDirty();
    PlayEffect("flip.wav");
}

// Costs 5 points and hands the waste back from its top card down, so the card turned first goes
// back last. Counting the recycle is left to HandleClick.
void FortyThievesGame::RecycleWaste() {
    points -= 5;
    for (int i = piles.wasteCount - 1; i >= 0; --i) {
        deck.PutBack(piles.waste[i]);
        piles.waste[i] = Card();
    }
    piles.wasteCount = 0;
    DrawStock(true);
    DrawWaste(true);
    PresentDirty();
    CheckGameOver();
    PlayEffect("shuffle.wav");
}

// A press that HandleClick has used up stops here, so turning a stock card or a column's card
// never starts a drag as well. Once the game is paused or over, a press only runs the end test
// again.
void FortyThievesGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        CheckGameOver();
        return;
    }
    // A press while a run is still held means its release never arrived.
    CancelDrag();
    if (HandleClick(x, y)) {
        return;
    }
    GameBase::OnLButtonDown(flags, x, y);
    CheckGameOver();
}

// The stock and a column of face-down cards act on the press itself; any other press only marks
// the pile it landed on for the pick-up that follows.
bool FortyThievesGame::HandleClick(int x, int y) {
    if (paused || over) {
        return false;
    }
    if (StockHit(x, y)) {
        if (deck.Remaining() > 0) {
            // In a game with a reserve the next stock card is turned only onto an empty waste: the
            // player must first place the one lying there.
            if (variant.hasReserve && piles.wasteCount > 0) {
                PlayEffect("invalid.wav");
            } else {
                SaveUndo();
                DealToWaste();
            }
        } else if (RecycleLeft()) {
            // The snapshot comes before the waste is emptied, so an undo can give the waste back.
            SaveUndo();
            RecycleWaste();
            ++recyclesUsed;
            // Draws the stock once more because recyclesUsed has changed since RecycleWaste drew
            // it.
            DrawStock(true);
            PresentDirty();
        }
        // A press on the stock is used up even when nothing can be turned or recycled, so it is
        // never taken as the start of a drag.
        return true;
    }
    if (FlipColumnTopAt(x, y)) {
        return true;
    }
    MarkPicked(x, y);
    return false;
}

bool FortyThievesGame::FlipColumnTopAt(int x, int y) {
    return TurnFaceDownTopAt(
        x, y, ColumnCount(), piles.columnCount, piles.faceDownCount,
        [this](int column, int i) { return CardPlace(column, i); }, 5,
        [this](int column) { ShowTurnedColumn(column); });
}

// Shared by the press that turns a card and by the automatic turning after a move, so both refresh
// the column and run the end test in the same way.
void FortyThievesGame::ShowTurnedColumn(int column) {
    DrawColumns(true, column);
    PresentDirty();
    CheckGameOver();
}

// Marks the foundation, column, reserve slot and waste under (x, y) as the source of the move
// that a press there starts.
void FortyThievesGame::MarkPicked(int x, int y) {
    pickedColumn = kNone;
    pickedFoundation = kNone;
    wastePicked = kNone;
    pickedReserve = kNone;
    if (variant.foundationTopsReturn) {
        pickedFoundation = PileUnder(foundationPos, x, y);
    }
    const bool partial = MovePartial();
    const int columns = ColumnCount();
    for (int c = 0; c < columns; ++c) {
        const int n = piles.columnCount[c];
        // With part runs allowed every face-up card can start a move, otherwise just the last one.
        // For an empty column n - 1 is -1, which the max below raises to 0, so the loop does not
        // run.
        const int lowest = partial ? piles.faceDownCount[c] : n - 1;
        for (int i = std::max(lowest, 0); i < n; ++i) {
            const Point at = CardPlace(c, i);
            if (CardHolds(at, x, y)) {
                pickedColumn = c;
            }
        }
    }
    if (variant.hasReserve) {
        pickedReserve = PileUnder(reservePos, x, y);
    }
    const Point wasteTop = WasteTopPosition();
    if (CardHolds(wasteTop, x, y)) {
        wastePicked = 1;
    }
}

void FortyThievesGame::AfterMove() {
    if (AutoFlip()) {
        TurnEveryFaceDownTop(ColumnCount(), piles.columnCount, piles.faceDownCount, 5,
                             [this](int column) { ShowTurnedColumn(column); });
    }
}

// ---- Hit lists ---------------------------------------------------------------------------------

void FortyThievesGame::RegisterDragSources() {
    ClearDragSources();
    if (paused || over) {
        return;
    }
    if (piles.wasteCount > 0) {
        const Point top = WasteTopPosition();
        AddDragSource(top.x, top.y, &piles.waste[piles.wasteCount - 1], 1);
    }
    const bool partial = MovePartial();
    const int columns = ColumnCount();
    for (int c = 0; c < columns; ++c) {
        if (!ColumnHasFaceUp(c)) {
            continue;
        }
        const int n = piles.columnCount[c];
        const Point top = CardPlace(c, n - 1);
        AddDragSource(top.x, top.y, &piles.columns[c][n - 1], 1);
        if (!partial) {
            continue;
        }
        // Offers every run that reaches to the column's end, starts face up and fits the hand.
        // With 6 cards, 2 of them face down, index 5 is already listed alone and this adds index 4
        // with 2 cards, 3 with 3 and 2 with 4.
        for (int j = n - 2; j >= piles.faceDownCount[c] && n - j <= kHandCapacity; --j) {
            const Point at = CardPlace(c, j);
            AddDragSource(at.x, at.y, &piles.columns[c][j], n - j);
        }
    }
    if (variant.hasReserve) {
        AddSlotSources(*this, piles.reserve, reservePos, kReserveSlots);
    }
    if (variant.foundationTopsReturn) {
        for (int f = 0; f < kFoundations; ++f) {
            const int n = piles.foundationCount[f];
            if (n > 0) {
                AddDragSource(foundationPos[f].x, foundationPos[f].y, &piles.foundations[f][n - 1],
                              1);
            }
        }
    }
}

void FortyThievesGame::RegisterDropTargets() {
    ClearDropTargets();
    if (paused || over) {
        return;
    }
    AddPileTargets(*this, foundationPos, 1);
    AddNextCardTargets(*this, ColumnCount(), piles.columnCount, piles.faceDownCount, 2,
                       [this](int column, int i) { return CardPlace(column, i); });
    if (variant.hasReserve) {
        for (int slot = 0; slot < kReserveSlots; ++slot) {
            // Only a free slot is a target, as a slot holds a single card; the list must be
            // rebuilt when a slot is filled or emptied.
            if (piles.reserve[slot] == Card()) {
                AddCardTarget(*this, reservePos[slot], 2);
            }
        }
    }
}

// ---- Moves -------------------------------------------------------------------------------------

void FortyThievesGame::EmptyHand() {
    std::fill(std::begin(hand), std::end(hand), Card());
    handSource = kNothingHeld;
    handCount = 0;
}

// Moves the cards of a drag source from their pile into hand. A source counts only if it is
// marked, still shows the same card and lies at the same place. When none matches, nothing is
// lifted and the piles stay untouched. A hand that still holds cards blocks another pick-up.
void FortyThievesGame::PickUp(DragSource* heldRun) {
    if (paused || over || heldRun == nullptr || handCount > 0) {
        return;
    }
    // Marks the piles again from a point just inside the lifted card's corner, so that the marks
    // belong to this source and not to an earlier press.
    MarkPicked(heldRun->x + 1, heldRun->y + 1);
    const Card first = heldRun->cards[0];
    const auto heldAt = [heldRun](Point p) { return p.x == heldRun->x && p.y == heldRun->y; };
    // The snapshot is taken before anything leaves its pile.
    const auto takeSnapshot = [this] { TakePickUpSnapshot(); };
    // Copies the card to the hand before clearing its place, and cuts the held run to one card
    // because these piles give up only their top or slot card.
    const auto takeOne = [&](Card& from) {
        hand[0] = from;
        handCount = 1;
        heldRun->count = 1;
        from = Card();
    };
    const int slot = pickedReserve;
    const int f = pickedFoundation;
    const int c = pickedColumn;
    if (slot >= 0 && piles.reserve[slot] == first && heldAt(reservePos[slot])) {
        takeSnapshot();
        takeOne(piles.reserve[slot]);
        handSource = kFromReserve;
        DrawReserve(true, slot);
    } else if (f >= 0 && piles.foundationCount[f] > 0 && FoundationTop(f) == first &&
               heldAt(foundationPos[f])) {
        takeSnapshot();
        // The count drops while the index is worked out, so with 3 cards the slot 2 is emptied and
        // 2 remain. The snapshot above must therefore come first.
        takeOne(piles.foundations[f][--piles.foundationCount[f]]);
        handSource = kFromFoundation;
        DrawFoundations(true, f);
    } else if (wastePicked >= 0 && piles.wasteCount > 0 &&
               piles.waste[piles.wasteCount - 1] == first && heldAt(WasteTopPosition())) {
        takeSnapshot();
        takeOne(piles.waste[--piles.wasteCount]);
        handSource = kFromWaste;
        DrawWaste(true);
    } else if (c >= 0 && LiftFaceUpRun(
                             piles.columns, piles.columnCount, piles.faceDownCount, c, c + 1,
                             *heldRun, [this](int column, int i) { return CardPlace(column, i); },
                             kHandCapacity, hand, takeSnapshot) >= 0) {
        // The search covered only column c, from c up to c + 1, so the plain column index is
        // enough for CancelMove to lay the run back.
        handSource = c;
        handCount = heldRun->count;
        DrawColumns(true, c);
    }
    CheckGameOver();
}

// Tries the target as a reserve slot, then as a foundation, then as a column, in the same order as
// Drop, so both read a target alike. Slots and foundations take one card at a time.
bool FortyThievesGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr || heldRun->count < 1) {
        return false;
    }
    const Card lowest = heldRun->cards[0];
    const int slot = ReserveIndexAt(*target);
    if (slot >= 0) {
        return heldRun->count == 1 && piles.reserve[slot] == Card();
    }
    const int f = FoundationIndexAt(*target);
    if (f >= 0) {
        return heldRun->count == 1 && piles.foundationCount[f] < kFoundationCapacity &&
               FitsOn(lowest, FoundationTop(f), true);
    }
    const int c = ColumnIndexAt(*target);
    // The whole run has to fit in the column's array, not just its first card; Drop repeats the
    // test before it writes.
    if (c < 0 || piles.columnCount[c] + heldRun->count > kColumnCapacity) {
        return false;
    }
    // A column that shows only a card back takes nothing until that card is turned up. An empty
    // column passes, although it has no face-up card either.
    if (piles.columnCount[c] > 0 && !ColumnHasFaceUp(c)) {
        return false;
    }
    // Only the run's lowest card meets the column, so it alone decides the fit.
    return FitsOn(lowest, ColumnTop(c), false);
}

// Places the hand and keeps the score. It tests for room but not for rank or suit, so CanDrop must
// have agreed beforehand. Each branch that places cards empties the hand, and that is how the end
// of the method knows whether the move succeeded.
void FortyThievesGame::Drop(DragSource* heldRun, DropTarget* target) {
    if (heldRun != nullptr && target != nullptr && handCount > 0 && heldRun->cards[0] == hand[0]) {
        const int slot = ReserveIndexAt(*target);
        const int f = FoundationIndexAt(*target);
        const int c = ColumnIndexAt(*target);
        const bool fromFoundation = handSource == kFromFoundation;
        if (slot >= 0 && handCount == 1 && piles.reserve[slot] == Card()) {
            piles.reserve[slot] = hand[0];
            EmptyHand();
            PlayEffect("reserve.wav");
            DrawReserve(true, slot);
            PresentDirty();
        } else if (f >= 0 && handCount == 1 && piles.foundationCount[f] < kFoundationCapacity) {
            // A card moved between two foundations earns nothing, so that shuttling a card to
            // and fro can never pile up points.
            if (!fromFoundation) {
                // Waste to foundation earns 10 and waste to column 5; the later step from column
                // to foundation earns another 5, so the detour also comes to 10.
                points += handSource == kFromWaste ? 10 : 5;
            }
            piles.foundations[f][piles.foundationCount[f]++] = hand[0];
            EmptyHand();
            PlayEffect("foundation.wav");
            DrawFoundations(true, f);
            PresentDirty();
        } else if (c >= 0 && piles.columnCount[c] + handCount <= kColumnCapacity) {
            if (handSource == kFromWaste) {
                points += 5 * handCount;
            }
            if (fromFoundation) {
                // Takes back the 5 points that the card earns when it returns to a foundation, so
                // a round trip through a column changes nothing.
                points -= 5;
            }
            // The hand is ordered from the lowest card of the run to its end, so laying it in
            // index order keeps the run as it was.
            for (int k = 0; k < handCount; ++k) {
                piles.columns[c][piles.columnCount[c]++] = hand[k];
                PlayEffect("tableau.wav");
            }
            EmptyHand();
            DrawColumns(true, c);
            PresentDirty();
        }
    }
    // Cards still in hand mean that no branch took them. The marks are not cleared before this,
    // because CancelMove needs pickedFoundation and pickedReserve to find the pile a card came
    // from.
    if (PutBackUnplacedHand(handCount > 0)) {
        return;
    }
    pickedColumn = pickedFoundation = wastePicked = pickedReserve = kNone;
    CheckGameOver();
}

// Returns the hand to the pile named by handSource; with an empty hand it only rebuilds the lists
// and clears the marks. Scores need no correction here, since points are given only when Drop
// places a card.
void FortyThievesGame::CancelMove() {
    DropPickUpSnapshot();
    if (handCount > 0) {
        if (handSource == kFromFoundation && pickedFoundation >= 0 &&
            piles.foundationCount[pickedFoundation] < kFoundationCapacity) {
            piles.foundations[pickedFoundation][piles.foundationCount[pickedFoundation]++] =
                hand[0];
        } else if (handSource == kFromWaste && piles.wasteCount < kWasteCapacity) {
            piles.waste[piles.wasteCount++] = hand[0];
        } else if (handSource >= 0 && handSource < kColumns) {
            // A handSource within the column range is the column's own index, and the whole run
            // goes back onto its end.
            LayRun(piles.columns[handSource], piles.columnCount[handSource], hand, handCount);
        } else if (handSource == kFromReserve && pickedReserve >= 0 &&
                   piles.reserve[pickedReserve] == Card()) {
            piles.reserve[pickedReserve] = hand[0];
        }
    }
    EmptyHand();
    // The lists are rebuilt after the cards are back, so that they describe the restored piles.
    RegisterDragSources();
    RegisterDropTargets();
    CheckGameOver();
    pickedColumn = pickedFoundation = wastePicked = pickedReserve = kNone;
}

bool FortyThievesGame::IsWon() {
    return over && TableCleared();
}

bool FortyThievesGame::TableCleared() const {
    // Counts every card that is not on a foundation, the held ones included, so the table is not
    // cleared while the last card is still in the air.
    int left = deck.Remaining() + piles.wasteCount + handCount;
    for (int c = 0; c < kColumns; ++c) {
        left += piles.columnCount[c];
    }
    // The reserve has no counter, so its occupied slots are counted one by one.
    for (const Card& card : piles.reserve) {
        left += card != Card() ? 1 : 0;
    }
    return left == 0;
}

// ---- Undo --------------------------------------------------------------------------------------

void FortyThievesGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    // Piles first, then start rank, recycles and columns: Undo reads the fields in this same
    // order, so a change here needs the same change there.
    TakeSnapshot([this](SnapshotWriter& out) {
        WritePiles(out);
        out.WriteInt32(startRank);
        out.WriteInt32(recyclesUsed);
        out.WriteInt32(columnsInPlay);
    });
}

// Foundations, waste and reserve are written in a fixed sequence that ReadPiles follows step by
// step. The waste and reserve go out at full capacity, empty places included, whatever they hold.
void FortyThievesGame::WritePiles(SnapshotWriter& out) const {
    WriteColumns(out, piles.foundations, piles.foundationCount);
    out.WriteCards(piles.waste, kWasteCapacity);
    out.WriteInt32(piles.wasteCount);
    WriteFannedColumns(out, piles.columns, piles.columnCount, piles.faceDownCount);
    out.WriteCards(piles.reserve, kReserveSlots);
}

// Fills a separate Piles and leaves the live table alone. The chain stops at the first read that
// fails, and the soundness test runs last, when the cards and their counts are all in.
bool FortyThievesGame::ReadPiles(SnapshotReader& in, Piles& loaded) const {
    return in.ReadCardsOrEmpty(&loaded.foundations[0][0], kFoundations * kFoundationCapacity) &&
           in.ReadInt32s(loaded.foundationCount, kFoundations) &&
           in.ReadCardsOrEmpty(loaded.waste, kWasteCapacity) &&
           in.ReadCount(loaded.wasteCount, kWasteCapacity) &&
           ReadFannedColumns(in, loaded.columns, loaded.columnCount, loaded.faceDownCount) &&
           in.ReadCardsOrEmpty(loaded.reserve, kReserveSlots) &&
           (PilesAreSound(loaded) || in.Refuse());
}

// Counts index the fixed arrays and every card below a count is drawn, so both are checked
// before anything of the snapshot is used; the columns' reading checks their own.
bool FortyThievesGame::PilesAreSound(const Piles& loaded) {
    for (int f = 0; f < kFoundations; ++f) {
        const int n = loaded.foundationCount[f];
        // The range is tested first because n then tells AreCards how far to read into the array.
        if (n < 0 || n > kFoundationCapacity || !AreCards(loaded.foundations[f], n)) {
            return false;
        }
    }
    // The waste count needs no range test here, as ReadCount was given kWasteCapacity as its
    // limit.
    return AreCards(loaded.waste, loaded.wasteCount);
}

// A column the deal does not lay out is never drawn, so it must hold nothing.
bool FortyThievesGame::NoCardsPast(const Piles& loaded, int columns) {
    return std::all_of(loaded.columnCount + columns, loaded.columnCount + kColumns,
                       [](int32_t n) { return n == 0; });
}

// The snapshot carries the deal's start rank and its number of columns, so an undo across a new
// deal with other rules restores the old deal whole, laid out as it was. A redeal that is undone
// gives its waste back but stays counted: within a deal the count only grows, so the larger of the
// two is the one in force.
void FortyThievesGame::Undo() {
    Piles loaded;
    int32_t savedStartRank = 0;
    int32_t savedRecycles = 0;
    int32_t savedColumns = 0;
    UndoSnapshot(
        [&](SnapshotReader& in) {
            // A start rank of -1 is refused: NewGame has turned it into a real rank before play
            // begins. The column count is read and checked before NoCardsPast uses it.
            return ReadPiles(in, loaded) && in.ReadInRange(savedStartRank, 0, 12) &&
                   in.ReadInRange(savedRecycles, 0, kUnlimitedRecycles) &&
                   in.ReadInRange(savedColumns, 1, kColumns) &&
                   (NoCardsPast(loaded, savedColumns) || in.Refuse());
        },
        [&] {
            // This step changes the table only from values that were read into locals beforehand.
            piles = loaded;
            startRank = savedStartRank;
            // With 2 recycles used and 1 in the snapshot, 2 stays in force.
            recyclesUsed = std::max(recyclesUsed, savedRecycles);
            columnsInPlay = savedColumns;
            // Uses the column count set just above, so a deal of 7 columns gets its own centred
            // places back.
            LayOut();
            // The restored piles already contain a card that was lifted after the snapshot, so
            // leaving it in hand would put it on the table twice.
            EmptyHand();
        });
}
