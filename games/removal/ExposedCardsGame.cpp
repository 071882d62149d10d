/*
 * Runs the clicks, removals, undo and drawing for a table of columns whose last cards are in play.
 * A left press goes first to the game's stock hook and then to the columns. ClickColumn asks the
 * game's rules about the card, takes a snapshot, changes the selection and hands a completed set
 * to RemoveSelection. Cards and selection flags sit together in `fields`, which a snapshot records
 * and an undo replaces as a whole. Column counts are not stored but worked out from the cards, so
 * a column must keep its cards without gaps.
 */
#include "games/removal/ExposedCardsGame.h"

#include <algorithm>

#include "audio/MusicEngine.h"
#include "games/removal/ColumnCards.h"
#include "toolkit/GraphicsManager.h"

namespace {

// The table never reaches past the fixed arrays, whatever a game asks for.
ExposedCardsGame::Shape Clamped(ExposedCardsGame::Shape shape) {
    // The shape is const once the game is built, so the limits have to be applied here. A request
    // for 60 columns becomes 52, and 0 places becomes 1.
    shape.columns = std::clamp(shape.columns, 1, ExposedCardsGame::kMaxColumns);
    shape.places = std::clamp(shape.places, 1, ExposedCardsGame::kMaxPlaces);
    return shape;
}

} // namespace

ExposedCardsGame::ExposedCardsGame(GraphicsManager* graphicsManager, int32_t id,
                                   const Shape& gameShape)
    : GameBase(graphicsManager, id), shape(Clamped(gameShape)) {
    undoPointChange = shape.undoPoints;
    // WithSnapshot and Always set the same effect here; they part in Undo, which plays the sound
    // itself for Always when nothing was restored.
    undoEffect = shape.undoSound == UndoSound::Never ? nullptr : "undo.wav";
}

int ExposedCardsGame::ColumnCount(int column) const {
    return ColumnCards::Count(fields.columns[column], shape.places);
}

Card ExposedCardsGame::Exposed(int column) const {
    return ColumnCards::Exposed(fields.columns[column], shape.places);
}

Point ExposedCardsGame::ExposedPosition(int column) const {
    // With three cards the exposed one is at place 2; the max keeps an empty column from asking
    // for place -1.
    return PlacePosition(column, std::max(ColumnCount(column) - 1, 0));
}

Card ExposedCardsGame::SelectedCard(int index) const {
    int columns[kMaxColumns];
    const int n = fields.selected.Selected(columns, kMaxColumns);
    // The index counts through the selected columns, not through the table. An index outside 0 to
    // n - 1 gives the empty Card.
    return index >= 0 && index < n ? Exposed(columns[index]) : Card();
}

// ---- New deal ----------------------------------------------------------------------------------

void ExposedCardsGame::NewGame(bool /*restart*/) {
    ResetDealState();
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    ClearHitLists();
    wasteFanDx = 10;
    wasteFanDy = 0;
    // The old cards must be gone before Deal, because DealTo finds a column's next free place from
    // its card count.
    fields = Fields();
    deck.Reset(1);
    BuildPack();
    deck.Shuffle();
    ShowNewTable();
    Deal();
    DrawStock(true);
    PresentDirty();
    CheckGameOver();
    StartClock(0);
}

void ExposedCardsGame::BuildPack() {
    if (shape.addsStandardCards) {
        deck.AddStandardCards();
    }
}

bool ExposedCardsGame::DealTo(int column) {
    // The count is also the index of the next free place: a column of three cards takes the new
    // one at place 3.
    const int n = ColumnCount(column);
    if (n >= shape.places || deck.Remaining() <= 0) {
        return false;
    }
    const Card card = deck.NextCard();
    // The card has already left the deck here, so the stock is redrawn without it before the slide
    // starts.
    DrawStock(true);
    PresentDirty();
    const Point to = PlacePosition(column, n);
    SlideCard(stockPos.x, stockPos.y, to.x, to.y, card, WorkingBuffer(), true, true, -1);
    fields.columns[column][n] = card;
    PlayEffect("flip.wav");
    return true;
}

void ExposedCardsGame::Refill() {
    // Columns are served from the left, one card each. If columns 0, 3 and 5 are empty and two
    // cards remain, 0 and 3 are filled and 5 stays empty.
    for (int c = 0; c < shape.columns && deck.Remaining() > 0; ++c) {
        if (ColumnCount(c) == 0) {
            DealTo(c);
        }
    }
    DrawStock(true);
    PresentDirty();
}

// ---- Clicks ------------------------------------------------------------------------------------

bool ExposedCardsGame::ClickStock(int /*x*/, int /*y*/) {
    return false;
}

void ExposedCardsGame::OnLButtonDown(int /*flags*/, int x, int y) {
    // ClickStock stands last in the condition so that a paused or finished game does not act on
    // the press. When it returns true, the columns do not see the press.
    if (!paused && !over && !ClickStock(x, y)) {
        for (int c = 0; c < shape.columns; ++c) {
            if (ColumnCount(c) > 0 && CardHolds(ExposedPosition(c), x, y)) {
                ClickColumn(c);
            }
        }
        PresentDirty();
    }
    CheckGameOver();
}

bool ExposedCardsGame::AnyExposedPair(const std::function<bool(Card, Card)>& makesPair) const {
    for (int a = 0; a < shape.columns; ++a) {
        // Starting b after a tries each pair once, in column order, so makesPair should not depend
        // on which card comes first.
        for (int b = a + 1; b < shape.columns; ++b) {
            if (ColumnCount(a) > 0 && ColumnCount(b) > 0 && makesPair(Exposed(a), Exposed(b))) {
                return true;
            }
        }
    }
    return false;
}

bool ExposedCardsGame::SelectionAddsUpTo(int column, int total) const {
    // The count is tested first because SelectedCard(0) is the empty Card when nothing is
    // selected. With a selected card of value 4, a column showing a 6 meets a total of 10.
    return fields.selected.Count() == 1 &&
           SelectedCard(0).Value() + Exposed(column).Value() == total;
}

bool ExposedCardsGame::CanJoinSelection(int /*column*/) const {
    return fields.selected.Count() < 2;
}

// Only clicks that change the position take a snapshot, so each Undo steps back one real change.
void ExposedCardsGame::ClickColumn(int column) {
    // Deselecting skips the game's rules: a selected card can be put back whatever else is
    // selected.
    if (fields.selected.IsSelected(column)) {
        SaveUndo();
        fields.selected.Deselect(column);
        DrawColumn(column, true);
        return;
    }
    // Both questions are asked before the column is selected, so CompletesSet must count this card
    // in addition to the current selection.
    const bool joins = ColumnCount(column) > 0 && CanJoinSelection(column);
    const bool completes = joins && CompletesSet(column);
    // A first card that may join is accepted even though it completes nothing. A second one that
    // completes nothing is refused unless the shape keeps unmatched cards.
    if (!joins || (!completes && fields.selected.Count() > 0 && !shape.keepsUnmatched)) {
        if (shape.refusedSound != nullptr) {
            PlayEffect(shape.refusedSound);
        }
        return;
    }
    // The snapshot comes before the selection changes. Undoing the removal of a pair therefore
    // brings both cards back with the first still selected and the second not.
    SaveUndo();
    fields.selected.Select(column);
    DrawColumn(column, true);
    if (completes) {
        RemoveSelection();
    }
}

void ExposedCardsGame::RemoveSelection() {
    int columns[kMaxColumns];
    // The columns are listed up front because the loop below clears the flags as it goes.
    const int n = fields.selected.Selected(columns, kMaxColumns);
    // The completed set must reach the screen before the pause, or the player would not see its
    // last card selected.
    PresentDirty();
    if (shape.removalSound != nullptr) {
        PlayEffect(shape.removalSound);
    }
    Linger(shape.lingerMilliseconds);
    for (int i = 0; i < n; ++i) {
        fields.columns[columns[i]][ColumnCount(columns[i]) - 1] = Card();
        // Deselecting comes before drawing; otherwise the card uncovered underneath would be drawn
        // dark as if it were selected.
        fields.selected.Deselect(columns[i]);
        DrawColumn(columns[i], true);
    }
    PresentDirty();
    points += PointsForSet(n);
    // The hook runs after the whole set is gone and scored, so a game can refill or rearrange the
    // table here.
    AfterRemoval();
}

void ExposedCardsGame::Drop(DragSource* heldRun, DropTarget* target) {
    IgnoreDrop(heldRun, target);
}

// ---- End of the game ---------------------------------------------------------------------------

bool ExposedCardsGame::IsCleared() const {
    for (int c = 0; c < shape.columns; ++c) {
        if (ColumnCount(c) > 0) {
            return false;
        }
    }
    return true;
}

bool ExposedCardsGame::CheckGameOver() {
    return SettleOver(!AnyMoveLeft(), IsCleared());
}

bool ExposedCardsGame::IsWon() {
    return over && IsCleared();
}

// ---- Undo --------------------------------------------------------------------------------------

void ExposedCardsGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    TakeSnapshot([this](SnapshotWriter& out) {
        // ReadFields must read in this same order: the cards of each column in the shape, then the
        // selection flags.
        for (int c = 0; c < shape.columns; ++c) {
            out.WriteCards(fields.columns[c], static_cast<size_t>(shape.places));
        }
        fields.selected.Write(out, true, shape.columns);
    });
}

// Every column must fill its places from the first one on, and only a column with a card can be
// selected, or the exposed cards would be wrong.
bool ExposedCardsGame::ReadFields(SnapshotReader& in, Fields& loaded) const {
    for (int c = 0; c < shape.columns; ++c) {
        if (!in.ReadCardsOrEmpty(loaded.columns[c], static_cast<size_t>(shape.places)) ||
            !ColumnCards::IsSound(loaded.columns[c], shape.places)) {
            return false;
        }
    }
    if (!loaded.selected.Read(in, true, shape.columns)) {
        return false;
    }
    for (int c = 0; c < shape.columns; ++c) {
        // Since a sound column has no gaps, an empty first place means the whole column is empty.
        if (loaded.selected.IsSelected(c) && loaded.columns[c][0] == Card()) {
            return false;
        }
    }
    return true;
}

void ExposedCardsGame::Undo() {
    if (paused || over) {
        return;
    }
    Fields loaded;
    // Reading goes into a local copy, and the table's own fields are assigned in the second
    // function alone.
    const bool undone = UndoSnapshot([&](SnapshotReader& in) { return ReadFields(in, loaded); },
                                     [&] { fields = loaded; });
    if (!undone && shape.undoSound == UndoSound::Always) {
        PlayEffect("undo.wav");
    }
}

// ---- Drawing -----------------------------------------------------------------------------------

bool ExposedCardsGame::Redraw(bool present) {
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    DrawStock(false);
    for (int c = 0; c < shape.columns; ++c) {
        DrawColumn(c, false);
    }
    DrawPanelOverTable(present);
    return over;
}

void ExposedCardsGame::DrawStock(bool present) {
    if (shape.hasStock) {
        DrawStockPile(present, stockPos);
    }
}

void ExposedCardsGame::DrawColumn(int column, bool present) {
    if (graphics == nullptr) {
        return;
    }
    if (present) {
        // All places are restored, not just the filled ones, so that the picture of a card that
        // has left is wiped too.
        for (int p = 0; p < shape.places; ++p) {
            const Point at = PlacePosition(column, p);
            RestoreArea(at.x, at.y, at.x + kCardWidth, at.y + kCardHeight);
        }
    }
    const int n = ColumnCount(column);
    if (n == 0) {
        if (shape.outlinesEmptyColumns) {
            const Point at = PlacePosition(column, 0);
            graphics->DrawEmptyPile(at.x, at.y, WorkingBuffer());
        }
        return;
    }
    for (int p = 0; p < n; ++p) {
        const Point at = PlacePosition(column, p);
        // Only the exposed card can be selected, so cards beneath it are drawn in their normal
        // look.
        const bool dark = p == n - 1 && fields.selected.IsSelected(column);
        graphics->DrawCard(at.x, at.y, fields.columns[column][p], WorkingBuffer(), dark);
    }
}
