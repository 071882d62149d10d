/*
 * Keeps the cards in fixed places, so a played card leaves a gap and the others stay where they
 * are on screen. PickUp moves a card from its place into heldCard and registers its targets; then
 * Drop overwrites the target card, or CancelMove puts the held card back. Both end in
 * CheckGameOver, which settles the result and registers the drag sources for the next move. A
 * heldPlace of -1 means that no card is held.
 */
#include "games/removal/AccordionGame.h"

#include "audio/MusicEngine.h"
#include "framework/PileLookup.h"
#include "framework/SnapshotReader.h"
#include "toolkit/GraphicsManager.h"

namespace {

constexpr int kRowLength = 11;
constexpr Point kOrigin{100, 80};
constexpr int kStepX = 55;
constexpr int kStepY = 90;
constexpr int kMovePoints = 5;
constexpr int kTargetKind = 2;

} // namespace

AccordionGame::AccordionGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id) {}

// Places fill rows from left to right: place 12 is column 1 of row 1, at (155, 170).
Point AccordionGame::PlacePosition(int place) {
    return {kOrigin.x + kStepX * (place % kRowLength), kOrigin.y + kStepY * (place / kRowLength)};
}

// The inverse of PlacePosition, giving -1 outside the grid. Division rounds toward zero, so a
// point just left of or above the origin would count as column or row 0 without the checks on x
// and y. Without the column check, x = 705 in row 0 would give column 11 and so place 11, the
// start of the next row.
int AccordionGame::PlaceAt(Point position) {
    const int column = (position.x - kOrigin.x) / kStepX;
    const int row = (position.y - kOrigin.y) / kStepY;
    const int place = row * kRowLength + column;
    return position.x >= kOrigin.x && position.y >= kOrigin.y && column < kRowLength &&
                   place < kPlaces
               ? place
               : -1;
}

bool AccordionGame::IsMatch(Card a, Card b) {
    return a != Card() && b != Card() && (a.GetRank() == b.GetRank() || a.GetSuit() == b.GetSuit());
}

int AccordionGame::CardToTheLeft(int place, int steps) const {
    for (int p = place - 1; p >= 0; --p) {
        // Steps count down only at places that hold a card. With cards at 0, 2 and 3, two steps
        // from place 3 lead to 0 and three steps give -1.
        if (fields.line[p] != Card() && --steps == 0) {
            return p;
        }
    }
    return -1;
}

int AccordionGame::CardsLeft() const {
    int n = 0;
    for (int p = 0; p < kLine; ++p) {
        n += fields.line[p] != Card() ? 1 : 0;
    }
    return n;
}

// ---- New deal ----------------------------------------------------------------------------------

void AccordionGame::NewGame(bool /*restart*/) {
    ResetDealState();
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    fanDx = kStepX;
    fanDy = kStepY;
    // Empties all the places; the deal fills only the first 52, so the last three stay empty.
    fields = Fields();
    heldCard = Card();
    heldPlace = -1;
    deck.ShuffleStandardPacks(1);
    for (int p = 0; p < kLine; ++p) {
        fields.line[p] = deck.NextCard();
    }
    ClearHitLists();
    ShowNewTable();
    CheckGameOver();
    StartClock(0);
}

// ---- Moves -------------------------------------------------------------------------------------

void AccordionGame::AddPlaceTarget(int place) {
    AddCardTarget(*this, PlacePosition(place), kTargetKind);
}

// The card may go onto the first or the third card to its left; its own empty place takes it
// back.
void AccordionGame::PickUp(DragSource* heldRun) {
    const int place = heldRun != nullptr ? PlaceAt({heldRun->x, heldRun->y}) : -1;
    // The card must still be the one in the line at that place, or the pick-up is ignored.
    if (paused || over || place < 0 || fields.line[place] != heldRun->cards[0]) {
        return;
    }
    // Must come before the card leaves the line, since SaveUndo writes only the line and not
    // heldCard.
    TakePickUpSnapshot();
    heldPlace = place;
    heldCard = fields.line[place];
    fields.line[place] = Card();
    heldRun->count = 1;
    DrawPlace(place);
    ClearDropTargets();
    AddPlaceTarget(place);
    for (const int steps : {1, 3}) {
        const int left = CardToTheLeft(place, steps);
        if (left >= 0) {
            AddPlaceTarget(left);
        }
    }
}

bool AccordionGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr || heldPlace < 0) {
        return false;
    }
    const int place = PlaceAt({target->x, target->y});
    // The held card's own place is empty by now, so IsMatch refuses it there.
    return place >= 0 && IsMatch(heldCard, fields.line[place]);
}

void AccordionGame::Drop(DragSource* heldRun, DropTarget* target) {
    const int place = target != nullptr ? PlaceAt({target->x, target->y}) : -1;
    if (heldRun == nullptr || place < 0 || heldPlace < 0 || heldRun->cards[0] != heldCard) {
        return;
    }
    // Overwriting the covered card is what takes it out of the game; the line then holds one card
    // fewer than before the pick-up.
    fields.line[place] = heldCard;
    heldCard = Card();
    // Cleared before CheckGameOver, which never finds the game over while a card is held.
    heldPlace = -1;
    DrawPlace(place);
    PresentDirty();
    points += kMovePoints;
    PlayEffect("tableau.wav");
    CheckGameOver();
}

void AccordionGame::CancelMove() {
    if (heldPlace < 0) {
        return;
    }
    fields.line[heldPlace] = heldCard;
    DrawPlace(heldPlace);
    heldCard = Card();
    heldPlace = -1;
    CheckGameOver();
}

// ---- End of the game ---------------------------------------------------------------------------

bool AccordionGame::AnyMatch() const {
    for (int p = kLine - 1; p >= 0; --p) {
        if (fields.line[p] == Card()) {
            continue;
        }
        for (const int steps : {1, 3}) {
            const int left = CardToTheLeft(p, steps);
            if (left >= 0 && IsMatch(fields.line[p], fields.line[left])) {
                return true;
            }
        }
    }
    return false;
}

bool AccordionGame::CheckGameOver() {
    // A held card is missing from the line, so the test for matches would be wrong during a drag.
    // A single remaining card has no match, which ends the game as won.
    const bool result = SettleOver(heldPlace < 0 && !AnyMatch(), CardsLeft() == 1);
    // Comes after SettleOver because no sources are registered once the game is over.
    RegisterDragSources();
    return result;
}

void AccordionGame::RegisterDragSources() {
    ClearDragSources();
    if (paused || over) {
        return;
    }
    for (int p = 0; p < kLine; ++p) {
        if (fields.line[p] != Card()) {
            const Point at = PlacePosition(p);
            // The source points into fields.line itself, so the sources are registered again after
            // each change to the line.
            AddDragSource(at.x, at.y, &fields.line[p], 1);
        }
    }
}

bool AccordionGame::IsWon() {
    return over && CardsLeft() == 1;
}

// ---- Undo --------------------------------------------------------------------------------------

void AccordionGame::SaveUndo() {
    TakeSnapshot([this](SnapshotWriter& out) { out.WriteCards(fields.line, kPlaces); });
}

void AccordionGame::Undo() {
    // Reading into a separate copy keeps a failed read from leaving the line half replaced.
    Fields loaded;
    UndoSnapshot([&](SnapshotReader& in) { return in.ReadCardsOrEmpty(loaded.line, kPlaces); },
                 [&] { fields = loaded; });
}

// ---- Drawing -----------------------------------------------------------------------------------

bool AccordionGame::Redraw(bool present) {
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    if (graphics != nullptr) {
        for (int p = 0; p < kPlaces; ++p) {
            if (fields.line[p] != Card()) {
                const Point at = PlacePosition(p);
                graphics->DrawCard(at.x, at.y, fields.line[p], WorkingBuffer(), false);
            }
        }
    }
    DrawPanelOverTable(present);
    return over;
}

void AccordionGame::DrawPlace(int place) {
    const Point at = PlacePosition(place);
    // Restoring the backdrop first lets the same call erase a place that has just been emptied, as
    // PickUp needs.
    RestoreArea(at.x, at.y, at.x + kCardWidth, at.y + kCardHeight);
    if (graphics != nullptr && fields.line[place] != Card()) {
        graphics->DrawCard(at.x, at.y, fields.line[place], WorkingBuffer(), false);
    }
}
