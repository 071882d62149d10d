/*
 * Plays a game that fills a square grid card by card and scores its rows and columns as hands. A
 * press either places the turned card at once or goes to the base class's dragging; PickUp takes
 * the card into heldCard, and Drop puts it on a square or a reserve pile and refills the turned
 * place. CheckGameOver rebuilds the hit lists from the table, and drop targets are matched back to
 * squares and piles by their position. A full grid is scored inside Drop, but the end of the game
 * waits in endPending until FinishWhenScored runs after the mouse handling.
 */
#include "games/removal/GridScoringGame.h"

#include <algorithm>
#include <string>

#include "audio/MusicEngine.h"
#include "framework/FannedColumns.h"
#include "framework/HighScores.h"
#include "framework/PileLookup.h"
#include "platform/kit/Kit.h"
#include "toolkit/FontText.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/Toolkit.h"

namespace {

constexpr int kFanDy = 15;
constexpr int kScoreBaselineDy = 45; // 82 x 0.55
constexpr int kScoreCentreDx = 23;   // 52 x 0.45

// These games deal one pack without jokers.
bool IsPackCard(Card card) {
    return IsCard(card) && card.GetSuit() != Card::kJokerSuit;
}

bool IsPackCardOrEmpty(Card card) {
    return card == Card() || IsPackCard(card);
}

bool Inside(Point p, int x, int y) {
    return CardHolds(p, x, y);
}

} // namespace

GridScoringGame::GridScoringGame(GraphicsManager* graphicsManager, int32_t id,
                                 const Layout& gameLayout)
    : GameBase(graphicsManager, id), layout(gameLayout), options(gameLayout.optionsKey, true) {}

// ---- Options -----------------------------------------------------------------------------------

int GridScoringGame::ReservePiles() const {
    return options.Read("ReservePiles", 0, 0, 0, kReservePiles);
}

int GridScoringGame::CardsPerPile() const {
    return options.Read("CardsPerPile", 1, 1, 1, kReserveCapacity);
}

// ---- Geometry ----------------------------------------------------------------------------------

Point GridScoringGame::SquarePosition(int square) const {
    // Squares are numbered row by row from the top-left: with a side of 5, square 7 is column 7 %
    // 5 = 2 and row 7 / 5 = 1, so it lies two column pitches to the right and one row pitch down.
    return {layout.firstSquare.x + (square % layout.side) * layout.pitchX,
            layout.firstSquare.y + (square / layout.side) * layout.pitchY};
}

// Piles fan downwards by 15 pixels a card: in a pile of two the cards lie at offsets 0 and 15, and
// the next card's place is at 30.
Point GridScoringGame::ReservePlace(int pile, int index) const {
    return {layout.reserves[pile].x, layout.reserves[pile].y + kFanDy * index};
}

// Compares corners exactly, which works because RegisterHitLists builds the targets from the same
// SquarePosition. A target that is no square gives -1, which the callers' range tests turn into a
// refusal.
int GridScoringGame::SquareAt(const DropTarget& target) const {
    for (int square = 0; square < Squares(); ++square) {
        const Point p = SquarePosition(square);
        if (p.x == target.x && p.y == target.y) {
            return square;
        }
    }
    return -1;
}

// A pile's target sits where its next card would go, so the match depends on the current count: a
// target registered before the count changed no longer matches until RegisterHitLists has run
// again.
int GridScoringGame::ReservePileAt(const DropTarget& target) const {
    const int piles = ReservePiles();
    for (int pile = 0; pile < piles; ++pile) {
        const Point next = ReservePlace(pile, table.reserveCount[pile]);
        if (next.x == target.x && next.y == target.y) {
            return pile;
        }
    }
    return -1;
}

bool GridScoringGame::GridIsFull() const {
    return std::none_of(table.grid, table.grid + Squares(), [](Card c) { return c == Card(); });
}

// Looks at up to eight neighbours, diagonals included, with the ranges clamped at the edges. For
// square 0 on a side of 5 the loops cover rows 0 to 1 and columns 0 to 1, so squares 1, 5 and 6
// are tested.
bool GridScoringGame::TouchesPlacedCard(int square) const {
    const int row = square / layout.side;
    const int column = square % layout.side;
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, layout.side - 1); ++r) {
        for (int c = std::max(column - 1, 0); c <= std::min(column + 1, layout.side - 1); ++c) {
            if ((r != row || c != column) && table.grid[r * layout.side + c] != Card()) {
                return true;
            }
        }
    }
    return false;
}

bool GridScoringGame::SquareTakesCard(int square) const {
    // The range tests must come before the grid access, since SquareAt passes -1 for a target that
    // is no square.
    if (square < 0 || square >= Squares() || table.grid[square] != Card()) {
        return false;
    }
    if (!layout.placesNextToPlaced) {
        return true;
    }
    // An empty grid is the exception to the neighbour rule; without it the first card of a deal
    // could go nowhere.
    const bool gridEmpty =
        std::all_of(table.grid, table.grid + Squares(), [](Card c) { return c == Card(); });
    return gridEmpty || TouchesPlacedCard(square);
}

// ---- New deal ----------------------------------------------------------------------------------

void GridScoringGame::NewGame(bool restart) {
    ResetDealState();
    if (!restart) {
        AddRuleMenuEntries();
    }
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    ClearHitLists();
    pickedFrom = kFromCurrent;
    fanDx = 0;
    fanDy = kFanDy;
    table = Table();
    heldCard = Card();
    endPending = false;
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    deck.ShuffleStandardPacks(1);
    // One card is turned at the deal; TurnNextCard turns the next whenever a finished move leaves
    // the turned place empty and the grid still has room.
    table.currentCard = deck.NextCard();
    ShowNewTable();
    StartClock(0);
}

// ---- Moves -------------------------------------------------------------------------------------

bool GridScoringGame::CanDrop(DragSource* /*heldRun*/, DropTarget* target) {
    if (target == nullptr) {
        return false;
    }
    // The CardsPerPile option is enforced here: PlaceOnReserve checks only the room of the array,
    // so a drop that skipped this test could overfill a pile set to fewer cards.
    const int pile = ReservePileAt(*target);
    if (pile >= 0) {
        return table.reserveCount[pile] < CardsPerPile();
    }
    // The neighbour rule is applied here as well, because PlaceOnSquare tests only that the square
    // exists and is empty.
    return SquareTakesCard(SquareAt(*target));
}

// Moves a card from the table into heldCard and finds its origin by comparing cards, which is
// unambiguous because one pack has no duplicates. A pick-up while a card is already held is
// refused, as it would overwrite that card.
void GridScoringGame::PickUp(DragSource* heldRun) {
    if (paused || over || heldRun == nullptr || heldCard != Card()) {
        return;
    }
    const Card card = heldRun->cards[0];
    if (table.currentCard != Card() && table.currentCard == card) {
        // The snapshot comes before the card leaves its place, so that it shows the table as it
        // was before the move.
        TakePickUpSnapshot();
        heldCard = card;
        pickedFrom = kFromCurrent;
        table.currentCard = Card();
        DrawCurrentCard(true);
    } else {
        const int piles = ReservePiles();
        for (int pile = 0; pile < piles; ++pile) {
            int32_t& count = table.reserveCount[pile];
            if (count > 0 && table.reserve[pile][count - 1] == card) {
                TakePickUpSnapshot();
                heldCard = card;
                // Pile 0 is stored as -3, pile 1 as -4 and pile 2 as -5; CancelMove turns the
                // number back into the pile.
                pickedFrom = kFromReserve - pile;
                table.reserve[pile][--count] = Card();
                DrawReserves(true);
                break;
            }
        }
    }
    // Rebuilds the hit lists for the table without the held card, so a reserve pile that gave it
    // up now offers the vacated place as a target.
    CheckGameOver();
}

bool GridScoringGame::PlaceOnSquare(int square) {
    if (square < 0 || square >= Squares() || table.grid[square] != Card()) {
        return false;
    }
    table.grid[square] = heldCard;
    PlayEffect("tableau.wav");
    DrawGrid(true);
    PresentDirty();
    return true;
}

bool GridScoringGame::PlaceOnReserve(int pile) {
    if (pile < 0 || table.reserveCount[pile] >= kReserveCapacity) {
        return false;
    }
    table.reserve[pile][table.reserveCount[pile]++] = heldCard;
    // The cost falls due for every card laid here, including one that was picked up from a reserve
    // pile; CancelMove puts a card back without charging.
    points -= kReserveCost;
    PlayEffect("reserve.wav");
    DrawReserves(true);
    PresentDirty();
    return true;
}

void GridScoringGame::Drop(DragSource* heldRun, DropTarget* target) {
    // At most one placement happens: the || skips the reserve once a square has taken the card,
    // and a lookup that gave -1 makes its placement fail without touching the table.
    if (heldRun != nullptr && target != nullptr && heldCard != Card() &&
        heldRun->cards[0] == heldCard &&
        (PlaceOnSquare(SquareAt(*target)) || PlaceOnReserve(ReservePileAt(*target)))) {
        // An empty heldCard is the sign that the card was placed; one that is still held counts as
        // unplaced in the next test.
        heldCard = Card();
        pickedFrom = kNothingHeld;
    }
    if (PutBackUnplacedHand(heldCard != Card())) {
        return;
    }
    // The lines are scored as soon as the grid is full, whichever card filled it; the end of
    // the game follows once the move itself is over.
    if (GridIsFull()) {
        CheckGameOver(); // the full grid ends the game, so the starter is turned face up
        ScoreLines();
    } else if (table.currentCard == Card()) {
        // Only an emptied turned place is refilled. After a move from a reserve pile the turned
        // card still lies there, and no card leaves the stock.
        TurnNextCard();
    }
    CheckGameOver();
}

// The stock cannot run out here: while the grid has room at most 24 cards lie on it and 15 in the
// reserves, so with the turned one 40 of the 52 are out and a starter is still left.
void GridScoringGame::TurnNextCard() {
    table.currentCard = deck.NextCard();
    DrawStockPile(true, layout.stock);
    DrawCurrentCard(true);
    PresentDirty();
    PlayEffect(layout.turnSound);
}

void GridScoringGame::ScoreLines() {
    // Returns when the end is already waiting or a final score exists, because a second run would
    // add the line total to the points again and could turn another starter.
    if (endPending || finalScore != kNoFinalScore) {
        return;
    }
    if (layout.turnsStarter) {
        table.starter = deck.NextCard();
        DrawStockPile(true, layout.stock);
        DrawStarter(true);
        PresentDirty();
        PlayEffect(layout.turnSound);
    }
    const int side = layout.side;
    Card line[kMaxSide];
    table.lineTotal = 0;
    // Each pass fills the line twice, from row i and then from column i. With a side of 5 and i =
    // 1, squares 5 to 9 give lineScores[1], and squares 1, 6, 11, 16 and 21 give lineScores[6].
    for (int i = 0; i < side; ++i) {
        for (int k = 0; k < side; ++k) {
            line[k] = table.grid[i * side + k];
        }
        table.lineScores[i] = ScoreLine(line);
        for (int k = 0; k < side; ++k) {
            line[k] = table.grid[k * side + i];
        }
        table.lineScores[side + i] = ScoreLine(line);
        table.lineTotal += table.lineScores[i] + table.lineScores[side + i];
    }
    points += table.lineTotal;
    endPending = true;
}

// Runs the end of the game for lines scored in this move, after the drag has ended, and shows
// the starter and the line scores only while the scored deal is still on the table ("&Play
// Again" deals anew).
void GridScoringGame::FinishWhenScored() {
    if (!endPending) {
        return;
    }
    // Cleared before the calls below, so that a nested call, or the button release that follows a
    // click, does not run the end a second time.
    endPending = false;
    CheckGameOver();
    GetScore();
    if (over && finalScore != kNoFinalScore) {
        DrawStarter(false);
        DrawLineScores();
        MarkDirty({0, 0, kScreenWidth, kScreenHeight});
        PresentDirty();
    }
}

// Puts a held card back where PickUp found it and drops the pick-up snapshot, since a move that
// did not happen leaves nothing to undo.
void GridScoringGame::CancelMove() {
    DropPickUpSnapshot();
    if (heldCard != Card()) {
        // For pile 2 pickedFrom is -5, and -3 - (-5) = 2. kFromCurrent gives -2 and kNothingHeld
        // gives -1, so neither passes the test for a pile.
        const int pile = kFromReserve - pickedFrom;
        if (pickedFrom == kFromCurrent && table.currentCard == Card()) {
            table.currentCard = heldCard;
        } else if (pile >= 0 && pile < kReservePiles &&
                   table.reserveCount[pile] < kReserveCapacity) {
            table.reserve[pile][table.reserveCount[pile]++] = heldCard;
        }
    }
    heldCard = Card();
    pickedFrom = kNothingHeld;
    DrawCurrentCard(true);
    DrawReserves(true);
    CheckGameOver();
}

// A press on an empty square slides the turned card there without a drag, running PickUp and Drop
// itself. Presses elsewhere, or with no turned card, go to the base class.
void GridScoringGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        return;
    }
    CancelDrag();
    for (int square = 0; square < Squares(); ++square) {
        const Point p = SquarePosition(square);
        if (table.grid[square] != Card() || !Inside(p, x, y) || table.currentCard == Card()) {
            continue;
        }
        DropTarget* registered = DropTargetAt(x, y);
        // The target under the pointer must be this very square and must accept the card;
        // otherwise the press is left to the base class.
        if (registered == nullptr || registered->x != p.x || registered->y != p.y ||
            !CanDrop(nullptr, registered)) {
            break;
        }
        // Copied because PickUp rebuilds the hit lists through CheckGameOver, after which the
        // registered pointer must not be used.
        DropTarget target = *registered;
        DragSource source;
        source.x = layout.current.x;
        source.y = layout.current.y;
        source.cards[0] = table.currentCard;
        source.count = 1;
        PickUp(&source);
        SlideCard(source.x, source.y, p.x, p.y, source.cards[0], WorkingBuffer(), true, false, -1);
        Drop(&source, &target);
        KeepPickUpSnapshot();
        FinishWhenScored();
        return;
    }
    GameBase::OnLButtonDown(flags, x, y);
}

void GridScoringGame::OnLButtonUp(int flags, int x, int y) {
    GameBase::OnLButtonUp(flags, x, y);
    // Comes after the base class, so that the drag is over before the end of the game starts;
    // unless lines were scored in this move it returns at once.
    FinishWhenScored();
}

// ---- Game over and hit lists -------------------------------------------------------------------

bool GridScoringGame::CheckGameOver() {
    // The state is set before the lists are rebuilt, because RegisterHitLists leaves them empty
    // once the game is over.
    SetOver(endedByUser || GridIsFull());
    RegisterHitLists();
    return over;
}

void GridScoringGame::RegisterHitLists() {
    ClearHitLists();
    if (paused || over) {
        return;
    }
    if (table.currentCard != Card()) {
        AddDragSource(layout.current.x, layout.current.y, &table.currentCard, 1);
    }
    const int piles = ReservePiles();
    for (int pile = 0; pile < piles; ++pile) {
        const int n = table.reserveCount[pile];
        if (n > 0) {
            // Just the last card of a pile can be dragged; those beneath it become available as
            // the ones above leave.
            const Point top = ReservePlace(pile, n - 1);
            AddDragSource(top.x, top.y, &table.reserve[pile][n - 1], 1);
        }
    }
    // Every empty square is registered, even one the neighbour rule forbids at the moment, and so
    // are full reserve piles below; CanDrop does the refusing.
    for (int square = 0; square < Squares(); ++square) {
        if (table.grid[square] == Card()) {
            AddCardTarget(*this, SquarePosition(square), 2);
        }
    }
    for (int pile = 0; pile < piles; ++pile) {
        AddCardTarget(*this, ReservePlace(pile, table.reserveCount[pile]), 4);
    }
}

// ---- Commands ----------------------------------------------------------------------------------

bool GridScoringGame::HandleInput() {
    return HandleInputWithRules(
        [this] { RunSettingsCommand([this] { return RunSettingsDialog(); }); },
        [this] { RunDialogCommand([this] { RunRulesView(); }); });
}

// ---- Undo --------------------------------------------------------------------------------------

void GridScoringGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    // Undo reads these parts in the same order, so a change here needs the matching change there.
    // Only the first Squares() entries of the grid are written.
    TakeSnapshot([this](SnapshotWriter& out) {
        out.WriteCard(table.currentCard);
        out.WriteCards(table.grid, static_cast<size_t>(Squares()));
        WriteMiddleFields(out);
        WriteColumns(out, table.reserve, table.reserveCount);
    });
}

// Counts index the fixed piles and every card below a count is drawn and played, so both are
// checked before anything of the snapshot is used.
bool GridScoringGame::TableIsSound(const Table& loaded) const {
    if (!IsPackCardOrEmpty(loaded.currentCard) || !IsPackCardOrEmpty(loaded.starter) ||
        !std::all_of(loaded.grid, loaded.grid + Squares(), IsPackCardOrEmpty)) {
        return false;
    }
    for (int pile = 0; pile < kReservePiles; ++pile) {
        // Undo has already limited this count to kReserveCapacity, so the range stays inside the
        // pile's array.
        const int n = loaded.reserveCount[pile];
        if (!std::all_of(loaded.reserve[pile], loaded.reserve[pile] + n, IsPackCard)) {
            return false;
        }
    }
    return true;
}

void GridScoringGame::Undo() {
    // The snapshot is read into a local table, so one that cannot be read or fails TableIsSound
    // leaves the table in play untouched.
    Table loaded;
    UndoSnapshot(
        [&](SnapshotReader& in) {
            bool read = in.ReadCard(loaded.currentCard) &&
                        in.ReadCards(loaded.grid, static_cast<size_t>(Squares())) &&
                        ReadMiddleFields(in, loaded) &&
                        in.ReadCards(&loaded.reserve[0][0], kReservePiles * kReserveCapacity);
            for (int pile = 0; pile < kReservePiles && read; ++pile) {
                read = in.ReadCount(loaded.reserveCount[pile], kReserveCapacity);
            }
            return read && TableIsSound(loaded);
        },
        [&] {
            table = loaded;
            // The restored table is complete in itself; a card left in hand would exist a second
            // time.
            heldCard = Card();
            pickedFrom = kNothingHeld;
            endPending = false;
        });
}

// ---- Drawing -----------------------------------------------------------------------------------

bool GridScoringGame::Redraw(bool present) {
    return RedrawWholeTable(present, [this] {
        DrawStockPile(false, layout.stock);
        DrawCurrentCard(false);
        DrawReserves(false);
        DrawStarter(false);
        DrawGrid(false);
        if (over && finalScore != kNoFinalScore) {
            DrawLineScores();
        }
    });
}

void GridScoringGame::DrawCurrentCard(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point p = layout.current;
    if (present) {
        RestoreArea(p.x, p.y, p.x + kCardWidth, p.y + kCardHeight);
    }
    if (table.currentCard != Card()) {
        graphics->DrawCard(p.x, p.y, table.currentCard, WorkingBuffer(), false);
    } else if (!over) {
        // The outline marks the vacant place only while play goes on; after the end nothing is
        // drawn there.
        graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
    }
}

void GridScoringGame::DrawReserves(bool present) {
    const int piles = ReservePiles();
    if (graphics == nullptr || piles == 0) {
        return;
    }
    if (present) {
        const Point first = layout.reserves[0];
        const Point last = layout.reserves[kReservePiles - 1];
        // A fan's length varies and it may just have lost a card, so the strip is cleared down to
        // the bottom of the screen. This relies on the layout listing the piles from left to right
        // at one height or lower.
        RestoreArea(first.x, first.y, last.x + kCardWidth, kScreenHeight - 1);
    }
    for (int pile = 0; pile < piles; ++pile) {
        const int n = table.reserveCount[pile];
        if (n == 0) {
            graphics->DrawEmptyPile(layout.reserves[pile].x, layout.reserves[pile].y,
                                    WorkingBuffer());
        }
        for (int k = 0; k < n; ++k) {
            const Point p = ReservePlace(pile, k);
            graphics->DrawCard(p.x, p.y, table.reserve[pile][k], WorkingBuffer(), false);
        }
    }
}

void GridScoringGame::DrawStarter(bool present) {
    if (graphics == nullptr || !layout.turnsStarter) {
        return;
    }
    const Point p = layout.starter;
    if (present) {
        RestoreArea(p.x, p.y, p.x + kCardWidth, p.y + kCardHeight);
    }
    if (over && table.starter != Card()) {
        graphics->DrawCard(p.x, p.y, table.starter, WorkingBuffer(), false);
    }
}

void GridScoringGame::DrawGrid(bool present) {
    if (graphics == nullptr) {
        return;
    }
    if (present) {
        const Point last = SquarePosition(Squares() - 1);
        RestoreArea(layout.firstSquare.x, layout.firstSquare.y, last.x + kCardWidth,
                    last.y + kCardHeight);
    }
    for (int square = 0; square < Squares(); ++square) {
        const Point p = SquarePosition(square);
        if (table.grid[square] == Card()) {
            graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
        } else {
            graphics->DrawCard(p.x, p.y, table.grid[square], WorkingBuffer(), false);
        }
    }
}

void GridScoringGame::DrawLineScores() {
    if (graphics == nullptr) {
        return;
    }
    SetActiveBuffer(WorkingBuffer());
    if (MainFont != 0) {
        SelectFont(MainFont);
    }
    SetColor(graphics->dialogTextColour);
    SetTextJustify(0, -1);
    auto drawAt = [](int x, int y, int32_t score) {
        const std::string text = std::to_string(score);
        MoveCursor(x, y);
        DrawFontText(text.c_str(), static_cast<int>(text.size()));
    };
    // Pass i writes row i's score and then column i's. With a side of 5 and i = 2, the row takes
    // its height from square 10 and the column its x from square 2, with the score in
    // lineScores[7].
    for (int i = 0; i < layout.side; ++i) {
        const Point square = SquarePosition(i * layout.side);
        drawAt(layout.rowScoreX, square.y + kScoreBaselineDy, table.lineScores[i]);
        const Point top = SquarePosition(i);
        drawAt(top.x + kScoreCentreDx, layout.columnScoreY, table.lineScores[layout.side + i]);
    }
}
