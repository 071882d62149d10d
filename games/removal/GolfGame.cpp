/*
 * Plays a click game in which column cards and stock cards go onto one foundation. NewGame takes
 * the layout from the stored rules and deals; after that a press either turns a stock card or
 * plays a column's last card, and both ways end in CheckGameOver. Cards and counts live in
 * `fields`, with columnTotal and rows describing the layout; a snapshot carries the column total,
 * and an undo sets all of them together. The wrap-around rule is read from the options at each
 * move, while a changed layout waits for the next deal.
 */
#include "games/removal/GolfGame.h"

#include <cstdlib>

#include "audio/MusicEngine.h"
#include "framework/FannedColumns.h"
#include "framework/RuleSettingsDialog.h"
#include "framework/SnapshotReader.h"
#include "games/removal/GolfRulesView.h"
#include "games/removal/GolfSettingsDialog.h"
#include "settings/RuleOptions.h"
#include "toolkit/GraphicsManager.h"

namespace {

constexpr int kColumnLeft = 160;
constexpr int kColumnPitch = 80;
constexpr int kColumnTop = 140;
constexpr int kFanDy = 15;
constexpr int kFoundationFanDx = 10;
constexpr int kMovePoints = 5;
constexpr int kOntoKingCost = 3;
constexpr int kAceValue = 1;
constexpr int kKingValue = 13;

} // namespace

GolfGame::GolfGame(GraphicsManager* graphicsManager, int32_t id) : GameBase(graphicsManager, id) {}

// ---- Options -----------------------------------------------------------------------------------

GolfGame::Rules GolfGame::StoredRules() {
    const RuleOptions options(kOptionsKey, true);
    Rules rules;
    rules.wrapAround = options.ReadFlag("WrapAround", false, false);
    rules.flipFirst = options.ReadFlag("FlipFirst", false, false);
    rules.sevenByFive = options.ReadFlag("SevenByFive", true, true);
    return rules;
}

// The factor of the layout on the table, which an undo past a restart may have brought back.
double GolfGame::DifficultyFactor() {
    return columnTotal == kMaxColumns ? 0.95 : 1.0;
}

// Seven columns of five, or six of six.
int GolfGame::RowsFor(int columns) {
    // The deal uses 7 x 5 = 35 cards or 6 x 6 = 36, which leaves 17 or 16 of the 52 for the stock.
    return columns == kMaxColumns ? 5 : 6;
}

// ---- Rules -------------------------------------------------------------------------------------

bool GolfGame::IsNextTo(Card card, Card top, bool wrapAround) {
    if (card == Card()) {
        return false;
    }
    // The empty Card as top stands for an empty foundation, which takes any card.
    if (top == Card()) {
        return true;
    }
    const int value = card.Value();
    const int below = top.Value();
    // King and Ace are 12 apart, so the difference test at the end would miss them; wrap-around
    // admits them in both directions.
    if (wrapAround && ((value == kKingValue && below == kAceValue) ||
                       (value == kAceValue && below == kKingValue))) {
        return true;
    }
    // Without wrap-around a King on top stops the run: not even a Queen may follow, although a
    // King may still go onto a Queen.
    if (!wrapAround && below == kKingValue) {
        return false;
    }
    return std::abs(value - below) == 1;
}

Card GolfGame::FoundationTop() const {
    return fields.foundationCount > 0 ? fields.foundation[fields.foundationCount - 1] : Card();
}

// A card played onto a King, and a King played onto an Ace, score less.
int GolfGame::MovePoints(Card card, Card top) const {
    // The result is 5 or 2, since the top card cannot be a King and an Ace at once. A Queen onto a
    // King gives 5 - 3 = 2. Under IsNextTo both cheaper cases arise only with wrap-around.
    int gained = kMovePoints;
    if (top != Card() && top.Value() == kKingValue) {
        gained -= kOntoKingCost;
    }
    if (top != Card() && card.Value() == kKingValue && top.Value() == kAceValue) {
        gained -= kOntoKingCost;
    }
    return gained;
}

// ---- Geometry ----------------------------------------------------------------------------------

Point GolfGame::CardPosition(int column, int place) const {
    // Column 2, place 3 lies at 160 + 80 * 2 = 320 across and 140 + 15 * 3 = 185 down.
    return {kColumnLeft + kColumnPitch * column, kColumnTop + kFanDy * place};
}

Point GolfGame::ExposedPosition(int column) const {
    // The max keeps an empty column at place 0 instead of -1.
    return CardPosition(column, std::max(fields.columnCounts[column] - 1, 0));
}

Point GolfGame::StockTopPosition() const {
    // The number of cards left goes into the position, so it is asked for anew at each press
    // instead of being kept.
    return GraphicsManager::GetStockTopPosition(kStockPos.x, kStockPos.y, deck.Remaining());
}

// ---- New deal ----------------------------------------------------------------------------------

void GolfGame::NewGame(bool restart) {
    ResetDealState();
    if (!restart) {
        AddRuleMenuEntries();
    }
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    fanDx = 0;
    fanDy = kFanDy;
    // The layout is fixed here for the whole deal. Later code uses columnTotal, not the stored
    // rule, so changing the option does not disturb the cards on the table.
    columnTotal = StoredRules().sevenByFive ? kMaxColumns : kMaxColumns - 1;
    rows = RowsFor(columnTotal);
    // The counts must be back at zero before Deal, which uses them as the next free place of each
    // column.
    fields = Fields();
    ClearHitLists();
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    deck.ShuffleStandardPacks(1);
    ShowNewTable();
    Deal();
    StartClock(0);
}

void GolfGame::Deal() {
    // Cards go out row by row: with seven columns, the eighth card lands in column 0, row 1.
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columnTotal; ++c) {
            const Card card = deck.NextCard();
            DrawStockPile(true, kStockPos);
            PresentDirty();
            const Point to = CardPosition(c, row);
            SlideCard(kStockPos.x, kStockPos.y, to.x, to.y, card, WorkingBuffer(), true, true, -1);
            fields.columns[c][fields.columnCounts[c]++] = card;
            PlayEffect("deal.wav");
        }
    }
    // TurnStock ends with its own CheckGameOver, so the check is needed here just for a deal that
    // turns no card.
    if (StoredRules().flipFirst) {
        TurnStock();
    } else {
        CheckGameOver();
    }
}

// The foundation takes only a card that came: a spent stock turns nothing.
void GolfGame::TurnStock() {
    const Card card = deck.NextCard();
    // One pack of 52 cannot overfill the foundation's 52 places; the test still guards the array.
    if (card != Card() && fields.foundationCount < kFoundationCapacity) {
        fields.foundation[fields.foundationCount++] = card;
    }
    DrawStockPile(true, kStockPos);
    DrawFoundation(true);
    PresentDirty();
    PlayEffect("flip.wav");
    CheckGameOver();
}

// ---- Clicks ------------------------------------------------------------------------------------

void GolfGame::OnLButtonDown(int /*flags*/, int x, int y) {
    if (paused || over) {
        return;
    }
    if (CardHolds(StockTopPosition(), x, y)) {
        // A press on a spent stock changes no card, so it must not leave an undo step.
        if (deck.Remaining() > 0) {
            SaveUndo();
        }
        TurnStock();
        return;
    }
    for (int c = 0; c < columnTotal; ++c) {
        if (fields.columnCounts[c] > 0 && CardHolds(ExposedPosition(c), x, y)) {
            PlayColumn(c);
            // Returning at the first hit lets one press play at most one card.
            return;
        }
    }
}

// A card that does not fit stays where it is, silently; a move leaves one undo step.
void GolfGame::PlayColumn(int column) {
    // The column must hold a card, which OnLButtonDown checks; with a count of 0 the index would
    // be -1.
    const Card card = fields.columns[column][fields.columnCounts[column] - 1];
    // The old top is kept because MovePoints needs it after the slide, to compare it with the card
    // played.
    const Card top = FoundationTop();
    if (!IsNextTo(card, top, StoredRules().wrapAround) ||
        fields.foundationCount >= kFoundationCapacity) {
        return;
    }
    // Taken after the move is known to be allowed and before anything changes, so the snapshot
    // holds the card still in its column.
    SaveUndo();
    // Read before the count drops; afterwards it would give the place of the card beneath, 15
    // higher.
    const Point from = ExposedPosition(column);
    fields.columns[column][--fields.columnCounts[column]] = Card();
    // The column is redrawn without the card first, so the card is not seen in two places during
    // the slide.
    DrawColumn(column, true);
    // The count not yet raised is the new card's index: with four cards lying there, the fifth
    // goes to 150 + 10 * 4 = 190.
    const Point to{kFoundationPos.x + kFoundationFanDx * fields.foundationCount, kFoundationPos.y};
    SlideCard(from.x, from.y, to.x, to.y, card, WorkingBuffer(), true, false, -1);
    points += MovePoints(card, top);
    fields.foundation[fields.foundationCount++] = card;
    DrawFoundation(true);
    PresentDirty();
    PlayEffect("foundation.wav");
    CheckGameOver();
}

void GolfGame::Drop(DragSource* heldRun, DropTarget* target) {
    IgnoreDrop(heldRun, target);
}

// ---- End of the game ---------------------------------------------------------------------------

bool GolfGame::AnyCardFits() const {
    const Card top = FoundationTop();
    // IsNextTo would take any card here, yet this answers no. CheckGameOver asks only once the
    // stock is spent, and by then the turned cards lie on the foundation.
    if (top == Card()) {
        return false;
    }
    const bool wrapAround = StoredRules().wrapAround;
    for (int c = 0; c < columnTotal; ++c) {
        const int n = fields.columnCounts[c];
        if (n > 0 && IsNextTo(fields.columns[c][n - 1], top, wrapAround)) {
            return true;
        }
    }
    return false;
}

bool GolfGame::IsCleared() const {
    for (int c = 0; c < columnTotal; ++c) {
        if (fields.columnCounts[c] > 0) {
            return false;
        }
    }
    return true;
}

bool GolfGame::CheckGameOver() {
    // As long as the stock has cards there is still something to turn, and the && saves the search
    // through the columns.
    return SettleOver(deck.Remaining() == 0 && !AnyCardFits(), IsCleared());
}

bool GolfGame::IsWon() {
    return over && IsCleared();
}

// ---- Undo --------------------------------------------------------------------------------------

void GolfGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    TakeSnapshot([this](SnapshotWriter& out) {
        // The whole array is written, empty places included, so its length does not depend on the
        // count that follows. ReadFields relies on this order: foundation, its count, columns,
        // their counts, layout.
        out.WriteCards(fields.foundation, kFoundationCapacity);
        out.WriteInt32(fields.foundationCount);
        WriteColumns(out, fields.columns, fields.columnCounts);
        // The rows need no entry of their own, since RowsFor derives them from this number.
        out.WriteInt32(columnTotal);
    });
}

// The layout a snapshot was taken in follows the column counts: 7 or 6 columns. A snapshot
// written before the layout was recorded ends with the points and the clock right after the
// counts; it is read in the layout on the table, as it was then.
bool GolfGame::ReadLayout(SnapshotReader& in, int32_t& columns) const {
    constexpr size_t kPointsAndClockBytes = 8;
    // A recorded layout puts its own four bytes ahead of these eight, so 12 are left in that case
    // and the number is read and must be 6 or 7.
    if (in.Left() == kPointsAndClockBytes) {
        columns = columnTotal;
        return true;
    }
    return in.ReadInRange(columns, kMaxColumns - 1, kMaxColumns);
}

bool GolfGame::ReadFields(SnapshotReader& in, Fields& loaded, int32_t& columns) const {
    // The order of the tests matters: the foundation count is checked against its capacity before
    // AreCards uses it to walk the array. The columns are read as one run of 7 x 6 = 42 cards.
    if (!in.ReadCardsOrEmpty(loaded.foundation, kFoundationCapacity) ||
        !in.ReadCount(loaded.foundationCount, kFoundationCapacity) ||
        !AreCards(loaded.foundation, loaded.foundationCount) ||
        !in.ReadCardsOrEmpty(&loaded.columns[0][0], kMaxColumns * kMaxRows) ||
        !in.ReadInt32s(loaded.columnCounts, kMaxColumns) || !ReadLayout(in, columns)) {
        return false;
    }
    // Every count must fit its column in that layout, and every card below it be a card.
    for (int c = 0; c < kMaxColumns; ++c) {
        // A column outside the layout must be empty: with six columns, column 6 has limit 0. With
        // seven, each may hold 5 cards although the array has room for 6.
        const int limit = c < columns ? RowsFor(columns) : 0;
        // The range is tested before AreCards, which would otherwise walk past the end of the
        // column.
        if (loaded.columnCounts[c] < 0 || loaded.columnCounts[c] > limit ||
            !AreCards(loaded.columns[c], loaded.columnCounts[c])) {
            return in.Refuse();
        }
    }
    return true;
}

// The undo restores the layout the snapshot was taken in, so a deal from before a restart that
// changed the layout comes back whole.
void GolfGame::Undo() {
    Fields loaded;
    // Reading fills these two locals; the table's own cards and layout are assigned in the second
    // function alone.
    int32_t columns = columnTotal;
    UndoSnapshot([&](SnapshotReader& in) { return ReadFields(in, loaded, columns); },
                 [&] {
                     fields = loaded;
                     columnTotal = columns;
                     // The rows must follow the restored column total, or the two would describe
                     // different layouts.
                     rows = RowsFor(columns);
                 });
}

// ---- Commands ----------------------------------------------------------------------------------

bool GolfGame::HandleInput() {
    return HandleInputWithRules([this] { OpenSettings(); }, [this] { OpenRulesView(); });
}

bool GolfGame::RunLaunchSettings(GameBase& /*game*/) {
    return RuleSettingsDialog::RunAtLaunch<GolfSettingsDialog>(kOptionsKey);
}

void GolfGame::OpenSettings() {
    RunSettingsCommand([] { return GolfSettingsDialog(true).RunModal(); });
}

// Golf's rules view leaves the clock running.
void GolfGame::OpenRulesView() {
    // The view gets the stored rules, whose layout may differ from the one on the table if the
    // option was changed since the deal.
    GolfRulesView(StoredRules()).RunModal();
    PresentDirty();
}

// ---- Drawing -----------------------------------------------------------------------------------

bool GolfGame::Redraw(bool present) {
    // The whole screen area is restored at once, so the calls below pass false and skip restoring
    // their own parts.
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    DrawStockPile(false, kStockPos);
    DrawFoundation(false);
    for (int c = 0; c < columnTotal; ++c) {
        DrawColumn(c, false);
    }
    return FinishRedraw(present);
}

void GolfGame::DrawFoundation(bool present) {
    if (present) {
        // The pile spreads to the right, its 52nd card starting at 150 + 10 * 51 = 660, so the
        // strip is cleared up to the screen's edge.
        RestoreArea(kFoundationPos.x, kFoundationPos.y, kScreenWidth - 1,
                    kFoundationPos.y + kCardHeight);
    }
    if (graphics == nullptr) {
        return;
    }
    if (fields.foundationCount == 0) {
        graphics->DrawEmptyPile(kFoundationPos.x, kFoundationPos.y, WorkingBuffer());
    }
    for (int i = 0; i < fields.foundationCount; ++i) {
        graphics->DrawCard(kFoundationPos.x + kFoundationFanDx * i, kFoundationPos.y,
                           fields.foundation[i], WorkingBuffer(), false);
    }
}

void GolfGame::DrawColumn(int column, bool present) {
    const Point at = CardPosition(column, 0);
    if (present) {
        // The strip allows for an offset of 7 * 15 = 105, more than the 5 * 15 = 75 of the last
        // card in a column of six.
        RestoreArea(at.x, at.y, at.x + kCardWidth, at.y + 7 * kFanDy + kCardHeight);
    }
    DrawFannedPile(at, fields.columns[column], fields.columnCounts[column], 0, 0, kFanDy);
}
