/*
 * Plays the game on one Fields record: the deal fills it, clicks change it, and drawing and undo
 * work from it. A click goes to the stock or, through the drag sources that CheckGameOver
 * registered, to a free card, and then ends in CheckGameOver, which settles the outcome and
 * registers the sources anew. Selections live outside Fields as card values, so a card is found
 * again by comparing values, which is unambiguous because one pack is dealt. The row count, the
 * top position and the recycles left are set from the rules at each new deal.
 */
#include "games/removal/PyramidGame.h"

#include <algorithm>
#include <vector>

#include "audio/MusicEngine.h"
#include "framework/RuleSettingsDialog.h"
#include "framework/SnapshotReader.h"
#include "games/removal/PyramidRulesView.h"
#include "games/removal/PyramidSettingsDialog.h"
#include "settings/RuleOptions.h"
#include "toolkit/GraphicsManager.h"

namespace {

// Half of kPlaceDx is kRowDx, so each card lies centred over the gap between the two cards that
// cover it in the next row.
constexpr int kApexX = 450;
constexpr int kRowDx = 30;
constexpr int kPlaceDx = 60;
constexpr int kRowDy = 50;
constexpr int kExtraGap = 10;
constexpr int kWasteFanDy = 15;
constexpr int kPairTotal = 13;
constexpr int kKingValue = 13;
constexpr int kPairPoints = 5;
constexpr int kKingPoints = 3;
constexpr int kRecycleCost = 5; // taken twice: a recycle costs 10

} // namespace

PyramidGame::PyramidGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id) {}

// ---- Options -----------------------------------------------------------------------------------

PyramidGame::Rules PyramidGame::StoredRules() {
    // One object for the program's life: the running score asks for these ten times a second,
    // and the object answers from what it read while the store is unchanged.
    static const RuleOptions options(kOptionsKey, true);
    // The rules are put together again on each call, so a caller that needs several of them keeps
    // the returned copy.
    Rules rules;
    rules.sevenRows = options.ReadFlag("SevenRows", true, true);
    rules.extraCards = options.ReadFlag("ExtraCards", false, true);
    rules.recycles = options.Read("Recycles", 0, 0, 0, kUnlimitedRecycles);
    return rules;
}

PyramidGame::Rules PyramidGame::RulesInForce() const {
    // A default-built Rules is Pyramid II's fixed set: seven rows, the extra row and no recycle.
    return gameId == kPyramidTwoId ? Rules{} : StoredRules();
}

double PyramidGame::DifficultyFactor() {
    // Seven rows raise the factor and the extra row lowers it: with both it is 1.5 * 0.75 = 1.125,
    // with six rows and no extra row 1.0.
    const Rules rules = RulesInForce();
    return (rules.sevenRows ? 1.5 : 1.0) * (rules.extraCards ? 0.75 : 1.0);
}

// ---- Geometry ----------------------------------------------------------------------------------

Point PyramidGame::PlacePosition(int row, int place) const {
    // Each row starts 30 further left and 50 lower than the one above. With apexY 70, place 2 of
    // row 6 lies at x = 450 - 180 + 120 = 390 and y = 70 + 300 = 370.
    return {kApexX - kRowDx * row + kPlaceDx * place, apexY + kRowDy * row};
}

Point PyramidGame::ExtraPosition(int slot) const {
    // Each extra card lies straight below the bottom-row card of the same index, so the extra row
    // has rowCount slots.
    const Point above = PlacePosition(rowCount - 1, slot);
    return {above.x, above.y + kCardHeight + kExtraGap};
}

// A long waste is fanned closer so that its top card stays on the screen and can be clicked.
int PyramidGame::WasteStep() const {
    // The room is what remains below the first waste card. A waste of n cards has n - 1 gaps, and
    // the division rounds down, so the whole fan fits into the room. The test for more than one
    // card also keeps the divisor from being zero.
    const int room = kScreenHeight - kCardHeight - kWastePos.y;
    return fields.wasteCount > 1 ? std::min(kWasteFanDy, room / (fields.wasteCount - 1))
                                 : kWasteFanDy;
}

Point PyramidGame::WasteTopPosition() const {
    // For an empty waste the count is held at 0, which gives the base position instead of one step
    // above it.
    return {kWastePos.x, kWastePos.y + WasteStep() * std::max(fields.wasteCount - 1, 0)};
}

bool PyramidGame::IsFree(int row, int place) const {
    // Places outside the triangle and emptied places are not free, so callers may pass any row and
    // place.
    if (row < 0 || row >= rowCount || place < 0 || place > row ||
        fields.pyramid[row][place] == Card()) {
        return false;
    }
    // A card is covered by the two below it, at the same place and the next one. The bottom row is
    // answered first, because with seven rows row + 1 would lie past the end of the array.
    return row == rowCount - 1 || (fields.pyramid[row + 1][place] == Card() &&
                                   fields.pyramid[row + 1][place + 1] == Card());
}

bool PyramidGame::PairsToThirteen(Card a, Card b) {
    return a.Value() + b.Value() == kPairTotal;
}

// ---- New deal ----------------------------------------------------------------------------------

void PyramidGame::NewGame(bool restart) {
    // The rules in force have to be turned into rowCount, recyclesLeft and apexY before Deal,
    // which uses all three to place cards and draw the stock. The old fields, selections and hit
    // lists are emptied first as well, and the clock starts only when the deal is done.
    ResetDealState();
    if (!restart) {
        AddRuleMenuEntries();
    }
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    fanDx = 0;
    fanDy = kWasteFanDy;
    const Rules rules = RulesInForce();
    rowCount = rules.sevenRows ? kMaxRows : kMaxRows - 1;
    recyclesLeft = rules.recycles;
    // The taller the layout, the higher it starts: seven rows with the extra row begin at 70, one
    // of the two alone at 110, and six plain rows at 150.
    apexY = rules.sevenRows && rules.extraCards   ? 70
            : rules.sevenRows || rules.extraCards ? 110
                                                  : 150;
    fields = Fields();
    ClearSelections();
    ClearHitLists();
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    deck.ShuffleStandardPacks(1);
    ShowNewTable();
    Deal();
    StartClock(0);
}

void PyramidGame::DealTo(Card& slot, Point at) {
    // The card leaves the deck before the stock is drawn, and the slot receives it only after the
    // slide, so the table does not hold the card while it is still moving.
    const Card card = deck.NextCard();
    DrawStockPile(true, kStockPos, recyclesLeft > 0);
    PresentDirty();
    SlideCard(kStockPos.x, kStockPos.y, at.x, at.y, card, WorkingBuffer(), true, true, -1);
    slot = card;
    PlayEffect("deal.wav");
}

void PyramidGame::Deal() {
    // Dealing runs from the apex down and from left to right, then along the extra row. Seven rows
    // take 28 cards and the extra row 7 more, which leaves 17 of a 52-card pack in the stock.
    for (int r = 0; r < rowCount; ++r) {
        for (int p = 0; p <= r; ++p) {
            DealTo(fields.pyramid[r][p], PlacePosition(r, p));
        }
    }
    if (RulesInForce().extraCards) {
        for (int i = 0; i < rowCount; ++i) {
            DealTo(fields.extra[i], ExtraPosition(i));
        }
    }
    DrawStockPile(true, kStockPos, recyclesLeft > 0);
    PresentDirty();
    // This also registers the first drag sources; without it no dealt card could be clicked.
    CheckGameOver();
}

// ---- Clicks ------------------------------------------------------------------------------------

void PyramidGame::OnLButtonDown(int /*flags*/, int x, int y) {
    if (!paused && !over) {
        // The stock is tested first since it is no drag source. For other cards the position and
        // the card are copied into a Selection, because removing the card empties the slot that
        // the record was made from.
        if (CardHolds(kStockPos, x, y)) {
            ClickStock();
        } else if (const DragSource* record = DragSourceAt(x, y)) {
            ClickCard({{record->x, record->y}, record->cards[0]});
        }
    }
    CheckGameOver();
}

void PyramidGame::ClearSelections() {
    first = Selection();
    second = Selection();
}

// A stock click drops every selection, so no pair is ever completed with a card that has gone
// under the waste. The snapshot is taken after the turned card went onto the waste.
void PyramidGame::ClickStock() {
    const bool hadSelection = first.card != Card();
    ClearSelections();
    const bool canTurn = deck.Remaining() > 0;
    // The turned card is buried only if something can follow it, a new card or a recycle. With the
    // stock empty and no recycle left it stays where it is and can still be paired.
    if (fields.turned != Card() && (canTurn || recyclesLeft > 0) &&
        fields.wasteCount < kWasteCapacity) {
        fields.waste[fields.wasteCount++] = fields.turned;
        fields.turned = Card();
    }
    if (canTurn) {
        SaveUndo();
        fields.turned = deck.NextCard();
        CheckGameOver();
        DrawStockPile(true, kStockPos, recyclesLeft > 0);
        DrawTurned(true);
        DrawWaste(true);
        PresentDirty();
        PlayEffect("flip.wav");
        return;
    }
    // A recycle only refills the stock; the next click turns its first card.
    if (recyclesLeft > 0) {
        Recycle();
        return;
    }
    // Nothing was turned or recycled, so the only change to show is that the selected card is no
    // longer dark.
    if (hadSelection) {
        DrawTurned(true);
        DrawWaste(true);
        DrawPyramid(true);
        DrawExtraRow(true);
        PresentDirty();
    }
}

void PyramidGame::Recycle() {
    // The snapshot comes before the points and the cards change, so it holds the waste as it was
    // before it went back to the stock.
    SaveUndo();
    points -= kRecycleCost;
    StockWaste::RecycleCards(fields.waste, fields.wasteCount, deck, StockWaste::Recycle::TopFirst);
    fields.turned = Card();
    --recyclesLeft;
    points -= kRecycleCost;
    DrawStockPile(true, kStockPos, recyclesLeft > 0);
    DrawTurned(true);
    DrawWaste(true);
    PresentDirty();
    PlayEffect("shuffle.wav");
}

void PyramidGame::ClickCard(const Selection& clicked) {
    // Clicking the selected card again deselects it. With nothing selected a King goes at once and
    // another card becomes the first selection. With a 5 selected, an 8 makes 13 and both go; a 9
    // makes 14, so the sound is played and the 5 stays selected. A King clicked as the second card
    // is a mismatch too.
    if (first.card != Card() && clicked.card == first.card) {
        first = Selection();
    } else if (first.card == Card()) {
        if (clicked.card.Value() == kKingValue) {
            SaveUndo();
            PlayEffect("pair.wav");
            RemoveCard(clicked.card);
            points += kKingPoints;
        } else {
            first = clicked;
        }
    } else {
        second = clicked;
        if (PairsToThirteen(first.card, second.card)) {
            RemovePair();
        } else {
            second = Selection();
            PlayEffect("nomatch1.wav");
        }
    }
    DrawStockPile(true, kStockPos, recyclesLeft > 0);
    DrawPyramid(true);
    DrawExtraRow(true);
    DrawTurned(true);
    DrawWaste(true);
    PresentDirty();
}

void PyramidGame::RemovePair() {
    // The snapshot must precede both removals, so that one undo brings back the pair. The
    // selections are cleared last, since they name the cards to remove.
    SaveUndo();
    PlayEffect("pair.wav");
    RemoveCard(first.card);
    RemoveCard(second.card);
    ClearSelections();
    points += kPairPoints;
}

// The first place that holds the card gives it up: the turned card, the waste's top, the
// pyramid, then the extra row.
bool PyramidGame::RemoveCard(Card card) {
    // An empty card would match the first empty slot and be reported as removed.
    if (card == Card()) {
        return false;
    }
    if (fields.turned == card) {
        fields.turned = Card();
        return true;
    }
    // Only the top of the waste is compared. Lowering the count uncovers the card beneath, which
    // becomes the new top.
    if (fields.wasteCount > 0 && fields.waste[fields.wasteCount - 1] == card) {
        fields.waste[--fields.wasteCount] = Card();
        return true;
    }
    // Freedom is not tested here; the caller must pass a card that may be taken.
    for (int r = 0; r < rowCount; ++r) {
        for (int p = 0; p <= r; ++p) {
            if (fields.pyramid[r][p] == card) {
                fields.pyramid[r][p] = Card();
                return true;
            }
        }
    }
    for (Card& slot : fields.extra) {
        if (slot == card) {
            slot = Card();
            return true;
        }
    }
    return false;
}

void PyramidGame::PickUp(DragSource* heldRun) {
    if (!paused && !over && heldRun != nullptr) {
        RemoveCard(heldRun->cards[0]);
    }
}

void PyramidGame::Drop(DragSource* heldRun, DropTarget* target) {
    IgnoreDrop(heldRun, target);
}

// ---- End of the game ---------------------------------------------------------------------------

bool PyramidGame::IsCleared() const {
    // Only the pyramid counts; the extra row, the waste and the stock may still hold cards.
    for (int r = 0; r < rowCount; ++r) {
        for (int p = 0; p <= r; ++p) {
            if (fields.pyramid[r][p] != Card()) {
                return false;
            }
        }
    }
    return true;
}

// The cards that turning the stock can bring up, in the order they come, then the free cards of
// the table. Two cards of the stock sequence pair only when the later one is not buried by the
// turn that brings it: it lies on the table, or right after the other.
bool PyramidGame::LookAheadFindsMove() const {
    std::vector<Card> cards;
    const Rules rules = RulesInForce();
    // While a recycle is left the whole waste can come round again; otherwise only its top can be
    // reached.
    if (rules.recycles == kUnlimitedRecycles || recyclesLeft > 0) {
        cards.insert(cards.end(), fields.waste, fields.waste + fields.wasteCount);
    } else if (fields.wasteCount > 0) {
        cards.push_back(fields.waste[fields.wasteCount - 1]);
    }
    if (fields.turned != Card()) {
        cards.push_back(fields.turned);
    }
    for (int i = 0; i < deck.Remaining(); ++i) {
        cards.push_back(deck.PeekCard(i));
    }
    // Indexes below this mark belong to the stock sequence, those from it on to cards lying on the
    // table.
    const size_t stockSequence = cards.size();
    for (const Card card : fields.extra) {
        if (card != Card()) {
            cards.push_back(card);
        }
    }
    for (int r = 0; r < rowCount; ++r) {
        for (int p = 0; p <= r; ++p) {
            if (IsFree(r, p)) {
                cards.push_back(fields.pyramid[r][p]);
            }
        }
    }
    // Each card is tried as a King and then against those before it. In a stock sequence 4, 10, 9
    // the 4 and the 9 are two apart, so they are no move; a 9 in the extra row pairs with that 4.
    // One possible removal is enough, which does not mean that the game can be won.
    for (size_t later = 0; later < cards.size(); ++later) {
        if (cards[later].Value() == kKingValue) {
            return true;
        }
        for (size_t earlier = 0; earlier < later; ++earlier) {
            if (PairsToThirteen(cards[earlier], cards[later]) &&
                (later >= stockSequence || later == earlier + 1)) {
                return true;
            }
        }
    }
    return false;
}

bool PyramidGame::CheckGameOver() {
    // A pending selection holds back the verdict that no move is left, and so does a stock not yet
    // gone through before the first recycle. With no recycles in the rules this second condition
    // lasts until the stock is empty.
    const bool selectionPending = first.card != Card() || second.card != Card();
    const bool firstPass = recyclesLeft == RulesInForce().recycles && deck.Remaining() > 0;
    const bool result =
        SettleOver(!selectionPending && !firstPass && !LookAheadFindsMove(), IsCleared());
    // This follows the settling because it reads `over`: a finished game gets no sources and so
    // takes no card clicks.
    RegisterDragSources();
    return result;
}

bool PyramidGame::IsWon() {
    return over && IsCleared();
}

void PyramidGame::RegisterDragSources() {
    // The sources point into `fields` and carry screen positions, so they must be rebuilt whenever
    // a card leaves, the waste top moves or a pyramid card becomes free.
    ClearDragSources();
    if (paused || over) {
        return;
    }
    if (fields.turned != Card()) {
        AddDragSource(kTurnedPos.x, kTurnedPos.y, &fields.turned, 1);
    }
    if (fields.wasteCount > 0) {
        const Point top = WasteTopPosition();
        AddDragSource(top.x, top.y, &fields.waste[fields.wasteCount - 1], 1);
    }
    for (int r = 0; r < rowCount; ++r) {
        for (int p = 0; p <= r; ++p) {
            if (IsFree(r, p)) {
                const Point at = PlacePosition(r, p);
                AddDragSource(at.x, at.y, &fields.pyramid[r][p], 1);
            }
        }
    }
    // No card lies over the extra row, so each card in it is free from the start.
    for (int i = 0; i < rowCount; ++i) {
        if (fields.extra[i] != Card()) {
            const Point at = ExtraPosition(i);
            AddDragSource(at.x, at.y, &fields.extra[i], 1);
        }
    }
}

// ---- Undo --------------------------------------------------------------------------------------

void PyramidGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    // The arrays are written at full size whatever the row count, 49 + 7 + 52 cards and the turned
    // one, then the count. ReadFields reads in this same order, and the two must be changed
    // together.
    TakeSnapshot([this](SnapshotWriter& out) {
        out.WriteCards(&fields.pyramid[0][0], kMaxRows * kMaxRows);
        out.WriteCards(fields.extra, kMaxRows);
        out.WriteCards(fields.waste, kWasteCapacity);
        out.WriteCard(fields.turned);
        out.WriteInt32(fields.wasteCount);
    });
}

bool PyramidGame::ReadFields(SnapshotReader& in, Fields& loaded) const {
    // Reading stops at the first part that fails. The last test asks that the slots below
    // wasteCount hold cards, so the count and the waste agree.
    return in.ReadCardsOrEmpty(&loaded.pyramid[0][0], kMaxRows * kMaxRows) &&
           in.ReadCardsOrEmpty(loaded.extra, kMaxRows) &&
           in.ReadCardsOrEmpty(loaded.waste, kWasteCapacity) &&
           in.ReadCardsOrEmpty(&loaded.turned, 1) &&
           in.ReadCount(loaded.wasteCount, kWasteCapacity) &&
           AreCards(loaded.waste, loaded.wasteCount);
}

// Undo drops every selection: a half-made pair never outlives the position it was made in.
void PyramidGame::Undo() {
    // Reading goes into a local copy, so a snapshot that fails halfway leaves the table as it was.
    Fields loaded;
    UndoSnapshot([&](SnapshotReader& in) { return ReadFields(in, loaded); },
                 [&] {
                     fields = loaded;
                     ClearSelections();
                 });
}

// ---- Commands ----------------------------------------------------------------------------------

bool PyramidGame::HandleInput() {
    return HandleInputWithRules([this] { OpenSettings(); }, [this] { OpenRulesView(); });
}

bool PyramidGame::RunLaunchSettings(GameBase& /*game*/) {
    return RuleSettingsDialog::RunAtLaunch<PyramidSettingsDialog>(kOptionsKey);
}

void PyramidGame::OpenSettings() {
    RunSettingsCommand([] { return PyramidSettingsDialog(true).RunModal(); });
}

void PyramidGame::OpenRulesView() {
    RunDialogCommand([this] { PyramidRulesView(RulesInForce()).RunModal(); });
}

// ---- Drawing -----------------------------------------------------------------------------------

bool PyramidGame::Redraw(bool present) {
    // The whole table is restored once, so the parts are drawn with false and skip restoring their
    // own areas.
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    DrawStockPile(false, kStockPos, recyclesLeft > 0);
    DrawPyramid(false);
    DrawExtraRow(false);
    DrawTurned(false);
    DrawWaste(false);
    DrawPanelOverTable(present);
    return over;
}

void PyramidGame::DrawCardAt(Point at, Card card) {
    if (graphics != nullptr && card != Card()) {
        // Selected cards are drawn dark. The test for an empty card above also matters here,
        // because an unset selection equals an empty slot.
        const bool dark = card == first.card || card == second.card;
        graphics->DrawCard(at.x, at.y, card, WorkingBuffer(), dark);
    }
}

void PyramidGame::DrawPyramid(bool present) {
    const Point bottomLeft = PlacePosition(rowCount - 1, 0);
    const Point bottomRight = PlacePosition(rowCount - 1, rowCount - 1);
    // In the drawing methods `present` asks for the background to be restored first; the caller
    // sends the result to the screen. The bottom row is the widest, so its two ends give the sides
    // of the area.
    if (present) {
        RestoreArea(bottomLeft.x, apexY, bottomRight.x + kCardWidth, bottomLeft.y + kCardHeight);
    }
    // Drawing runs from the apex down so that each row lies over the one it covers.
    for (int r = 0; r < rowCount; ++r) {
        for (int p = 0; p <= r; ++p) {
            DrawCardAt(PlacePosition(r, p), fields.pyramid[r][p]);
        }
    }
}

void PyramidGame::DrawExtraRow(bool present) {
    if (!RulesInForce().extraCards) {
        return;
    }
    for (int i = 0; i < rowCount; ++i) {
        const Point at = ExtraPosition(i);
        // Each slot is restored even when it is empty, which wipes out a card that was just
        // removed.
        if (present) {
            RestoreArea(at.x, at.y, at.x + kCardWidth, at.y + kCardHeight);
        }
        DrawCardAt(at, fields.extra[i]);
    }
}

void PyramidGame::DrawTurned(bool present) {
    if (present) {
        RestoreArea(kTurnedPos.x, kTurnedPos.y, kTurnedPos.x + kCardWidth,
                    kTurnedPos.y + kCardHeight);
    }
    if (fields.turned == Card()) {
        if (graphics != nullptr) {
            graphics->DrawEmptyPile(kTurnedPos.x, kTurnedPos.y, WorkingBuffer());
        }
        return;
    }
    DrawCardAt(kTurnedPos, fields.turned);
}

void PyramidGame::DrawWaste(bool present) {
    if (present) {
        // The column is restored down to the screen's edge, because the fan's length and step
        // change with the number of cards.
        RestoreArea(kWastePos.x, kWastePos.y, kWastePos.x + kCardWidth, kScreenHeight - 1);
    }
    const int step = WasteStep();
    for (int i = 0; i < fields.wasteCount; ++i) {
        DrawCardAt({kWastePos.x, kWastePos.y + step * i}, fields.waste[i]);
    }
}
