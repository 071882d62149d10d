/*
 * Plays a pair-removal game on a grid filled from the stock. A press goes from OnLButtonDown to
 * ClickCell, which keeps the first chosen cell in first and, once a matching neighbour is pressed,
 * takes a snapshot, empties both places, scores and may call Consolidate. NewGame copies the
 * stored rules into rows and shiftAfterAllMoves, and play works from those copies. The end of the
 * game is not tracked but worked out again from the grid and the stock by CheckGameOver, so that
 * call has to follow each change to them.
 */
#include "games/removal/MonteCarloGame.h"

#include <cstdlib>
#include <vector>

#include "audio/MusicEngine.h"
#include "framework/RuleSettingsDialog.h"
#include "framework/SnapshotReader.h"
#include "games/removal/MonteCarloRulesView.h"
#include "games/removal/MonteCarloSettingsDialog.h"
#include "settings/RuleOptions.h"
#include "toolkit/GraphicsManager.h"

namespace {

constexpr Point kOrigin{180, 80};
constexpr int kStepX = 60;
constexpr int kStepY = 90;
constexpr int kPairPoints = 5;

} // namespace

MonteCarloGame::MonteCarloGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id) {}

// ---- Options -----------------------------------------------------------------------------------

MonteCarloGame::Rules MonteCarloGame::StoredRules() {
    // One object for the program's life: the running score asks for these ten times a second,
    // and the object answers from what it read while the store is unchanged.
    static const RuleOptions options(kOptionsKey, true);
    Rules rules;
    rules.rows = options.Read("Rows", 5, 5, 3, kMaxRows);
    rules.shiftAfterAllMoves = options.ReadFlag("ShiftAfterAllMoves", true, true);
    return rules;
}

// The two rules multiply: four rows with the delayed close-up give 1.2 * 1.35 = 1.62, and five
// rows without it give 1.0. The stored rules are read here, not the copies held for the deal.
double MonteCarloGame::DifficultyFactor() {
    const Rules rules = StoredRules();
    const double factor = rules.rows == 3 ? 1.5 : rules.rows == 4 ? 1.2 : 1.0;
    return rules.shiftAfterAllMoves ? factor * 1.35 : factor;
}

// ---- Geometry ----------------------------------------------------------------------------------

Point MonteCarloGame::CellPosition(int row, int column) {
    return {kOrigin.x + kStepX * column, kOrigin.y + kStepY * row};
}

// A cell also touches itself, so ClickCell deals with a second press on the selected cell before
// it asks. Rows do not wrap: (0, 4) and (1, 0) follow each other in reading order but their
// columns differ by 4.
bool MonteCarloGame::Touch(Cell a, Cell b) {
    return std::abs(a.row - b.row) <= 1 && std::abs(a.column - b.column) <= 1;
}

// A cell outside the used rows or the columns reads as an empty card, which lets AnyAdjacentPair
// ask for neighbours past the edges without its own bounds checks.
Card MonteCarloGame::At(Cell cell) const {
    return cell.row >= 0 && cell.row < rows && cell.column >= 0 && cell.column < kColumns
               ? fields.grid[cell.row][cell.column]
               : Card();
}

bool MonteCarloGame::IsSelected(int row, int column) const {
    return first.row == row && first.column == column;
}

// Each card is compared with its right, lower-left, lower and lower-right neighbours that lie
// inside the used rows and the five columns.
bool MonteCarloGame::AnyAdjacentPair() const {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Card card = fields.grid[r][c];
            if (card == Card()) {
                continue;
            }
            // Four of the eight neighbours are enough: the left and the three upper ones were
            // compared with this card when their own turn came.
            for (const Cell next :
                 {Cell{r, c + 1}, Cell{r + 1, c - 1}, Cell{r + 1, c}, Cell{r + 1, c + 1}}) {
                const Card other = At(next);
                if (other != Card() && other.GetRank() == card.GetRank()) {
                    return true;
                }
            }
        }
    }
    return false;
}

// ---- New deal ----------------------------------------------------------------------------------

void MonteCarloGame::NewGame(bool restart) {
    ResetDealState();
    if (!restart) {
        AddRuleMenuEntries();
    }
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    fanDx = 0;
    fanDy = 15;
    const Rules rules = StoredRules();
    rows = rules.rows;
    shiftAfterAllMoves = rules.shiftAfterAllMoves;
    // This empties the rows beyond the used ones too, which matters because snapshots hold the
    // whole array.
    fields = Fields();
    first = Cell();
    ClearHitLists();
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    deck.ShuffleStandardPacks(1);
    ShowNewTable();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Card card = deck.NextCard();
            DrawStockPile(true, kStockPos);
            PresentDirty();
            const Point to = CellPosition(r, c);
            SlideCard(kStockPos.x, kStockPos.y, to.x, to.y, card, WorkingBuffer(), true, true, -1);
            fields.grid[r][c] = card;
            PlayEffect("deal.wav");
        }
    }
    DrawStockPile(true, kStockPos);
    PresentDirty();
    // The grid is full at this point, so a deal without a touching pair is already blocked.
    CheckGameOver();
    StartClock(0);
}

// ---- Clicks ------------------------------------------------------------------------------------

void MonteCarloGame::OnLButtonDown(int /*flags*/, int x, int y) {
    if (paused || over) {
        return;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Empty places are passed over, so ClickCell is given only cells that hold a card and
            // an empty place can't become the selection.
            if (fields.grid[r][c] != Card() && CardHolds(CellPosition(r, c), x, y)) {
                ClickCell({r, c});
                return;
            }
        }
    }
}

void MonteCarloGame::ClickCell(Cell cell) {
    if (IsSelected(cell.row, cell.column)) {
        // The selection has to change before the cell is drawn, because DrawCell asks IsSelected
        // whether to mark the card.
        first = Cell();
        DrawCell(cell.row, cell.column);
        PresentDirty();
        CheckGameOver();
        return;
    }
    if (first.row < 0) {
        first = cell;
        DrawCell(cell.row, cell.column);
        PresentDirty();
        CheckGameOver();
        return;
    }
    // A refused partner leaves the first card selected, so another partner can be tried at once.
    if (At(first).GetRank() != At(cell).GetRank() || !Touch(first, cell)) {
        PlayEffect("nomatch1.wav");
        CheckGameOver();
        return;
    }
    // The snapshot is taken while both cards are still in the grid; after the removal it would
    // lose the pair.
    SaveUndo();
    const Cell pair = first;
    first = Cell();
    fields.grid[pair.row][pair.column] = Card();
    fields.grid[cell.row][cell.column] = Card();
    DrawCell(pair.row, pair.column);
    DrawCell(cell.row, cell.column);
    PlayEffect("pair.wav");
    points += kPairPoints;
    // With the delayed rule the gaps stay as long as a touching pair is left. The test runs after
    // both places are emptied, so the pair just taken does not count.
    if (!shiftAfterAllMoves || !AnyAdjacentPair()) {
        Consolidate();
        DrawStockPile(true, kStockPos);
        // Closing up can move any card, so the whole grid is drawn again and not just the two
        // cells.
        DrawGrid(true);
    }
    CheckGameOver();
    PresentDirty();
}

// The cards left close up in reading order and the cells after them fill from the stock.
void MonteCarloGame::Consolidate() {
    // The cards are collected before any place is written. If the first two cards of a 15-place
    // grid are taken, the 13 left move to places 0 to 12, and places 13 and 14 are filled from the
    // deck.
    std::vector<Card> cards;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (fields.grid[r][c] != Card()) {
                cards.push_back(fields.grid[r][c]);
            }
        }
    }
    size_t next = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            fields.grid[r][c] = next < cards.size() ? cards[next++] : deck.NextCard();
        }
    }
}

void MonteCarloGame::Drop(DragSource* heldRun, DropTarget* target) {
    IgnoreDrop(heldRun, target);
}

// ---- End of the game ---------------------------------------------------------------------------

bool MonteCarloGame::IsGridFull() const {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (fields.grid[r][c] == Card()) {
                return false;
            }
        }
    }
    return true;
}

bool MonteCarloGame::IsCleared() const {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (fields.grid[r][c] != Card()) {
                return false;
            }
        }
    }
    return true;
}

// A grid with gaps and cards in the stock is never blocked: the next close-up refills it.
bool MonteCarloGame::CheckGameOver() {
    // A full grid without a pair cannot change, and with a spent stock no new card can come.
    // ClickCell closes the grid up before it asks, so gaps that could still bring cards together
    // have been used. An empty grid with a spent stock counts as blocked too, and IsCleared marks
    // it as a win.
    const bool blocked = !AnyAdjacentPair() && (IsGridFull() || deck.Remaining() == 0);
    return SettleOver(blocked, IsCleared());
}

// An empty grid alone does not prove a win, since the grid is also empty before the first card is
// dealt.
bool MonteCarloGame::IsWon() {
    return over && IsCleared();
}

// ---- Undo --------------------------------------------------------------------------------------

void MonteCarloGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    // All 25 places are written whatever the number of rows, so Undo can read back the same fixed
    // count.
    TakeSnapshot(
        [this](SnapshotWriter& out) { out.WriteCards(&fields.grid[0][0], kMaxRows * kColumns); });
}

// Undo drops the selection, so a half-made pair never outlives the position it was made in.
void MonteCarloGame::Undo() {
    // Reading goes into a separate copy, and the live grid changes only when the second callback
    // installs it.
    Fields loaded;
    UndoSnapshot(
        [&](SnapshotReader& in) {
            return in.ReadCardsOrEmpty(&loaded.grid[0][0], kMaxRows * kColumns);
        },
        [&] {
            fields = loaded;
            first = Cell();
        });
}

// ---- Commands ----------------------------------------------------------------------------------

bool MonteCarloGame::HandleInput() {
    return HandleInputWithRules([this] { OpenSettings(); }, [this] { OpenRulesView(); });
}

bool MonteCarloGame::RunLaunchSettings(GameBase& /*game*/) {
    return RuleSettingsDialog::RunAtLaunch<MonteCarloSettingsDialog>(kOptionsKey);
}

void MonteCarloGame::OpenSettings() {
    RunSettingsCommand([] { return MonteCarloSettingsDialog(true).RunModal(); });
}

void MonteCarloGame::OpenRulesView() {
    RunDialogCommand([] { MonteCarloRulesView(StoredRules()).RunModal(); });
}

// ---- Drawing -----------------------------------------------------------------------------------

bool MonteCarloGame::Redraw(bool present) {
    // The stock and the grid are drawn without presenting; the caller's choice is passed on only
    // with the last call, after the table is complete.
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    DrawStockPile(false, kStockPos);
    DrawGrid(false);
    DrawPanelOverTable(present);
    return over;
}

void MonteCarloGame::DrawGrid(bool present) {
    if (present) {
        // The cleared area is that of the largest grid, from (180, 80) to one card beyond (420,
        // 440), so it covers any number of rows. Redraw passes false because it has already
        // restored the whole screen.
        const Point last = CellPosition(kMaxRows - 1, kColumns - 1);
        RestoreArea(kOrigin.x, kOrigin.y, last.x + kCardWidth, last.y + kCardHeight);
    }
    if (graphics == nullptr) {
        return;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (fields.grid[r][c] != Card()) {
                const Point at = CellPosition(r, c);
                graphics->DrawCard(at.x, at.y, fields.grid[r][c], WorkingBuffer(),
                                   IsSelected(r, c));
            }
        }
    }
}

// The background is restored first, so drawing a cell that was just emptied erases its card.
void MonteCarloGame::DrawCell(int row, int column) {
    const Point at = CellPosition(row, column);
    RestoreArea(at.x, at.y, at.x + kCardWidth, at.y + kCardHeight);
    if (graphics != nullptr && fields.grid[row][column] != Card()) {
        graphics->DrawCard(at.x, at.y, fields.grid[row][column], WorkingBuffer(),
                           IsSelected(row, column));
    }
}
