/*
 * Runs rounds of dealing, dragging and scoring on one Table, which drawing, hit lists and undo all
 * work from. Deal fills the places; PickUp then moves a card from the hand into heldCard, and Drop
 * puts it in the crib or CancelMove returns it. The Drop that fills the crib leads to
 * ScoreRoundWhenCribIsFull, which adds the points and calls Deal again. CheckGameOver has to
 * follow a change to the table, because it both decides whether the game is over and rebuilds the
 * lists of what can be dragged and where it can go.
 */
#include "games/removal/CribbageSolitaireIGame.h"

#include <algorithm>

#include "audio/MusicEngine.h"
#include "framework/HighScores.h"
#include "framework/PileLookup.h"
#include "games/removal/CribbageHand.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/PopupMenu.h"

namespace {

constexpr int kFanDy = 15;

} // namespace

CribbageSolitaireIGame::CribbageSolitaireIGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id) {}

// ---- Deals and rounds --------------------------------------------------------------------------

void CribbageSolitaireIGame::NewGame(bool restart) {
    ResetDealState();
    if (!restart && menus != nullptr) {
        // The entry is there for the menu's shape; the game has no settings to choose.
        menus->OptionsMenu()->AddEntry("&Game Settings...", kCommandGameSettings);
    }
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    ClearHitLists();
    fanDx = 0;
    fanDy = kFanDy;
    // Emptied before Deal, which would otherwise put the previous game's starter into the freshly
    // shuffled pack as a duplicate.
    table = Table();
    heldCard = Card();
    heldIndex = kHeldAfterDeal;
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    deck.ShuffleStandardPacks(1);
    ShowNewTable();
    Deal();
    StartClock(0);
}

// The starter is cut from the pack and goes back into it at the next deal.
void CribbageSolitaireIGame::Deal() {
    // Must come before the table is cleared, since the table holds the card. With its return a
    // round costs the pack eight cards: 52 cards fall to 4 after six rounds, and the check below
    // then ends the game because 4 is less than kCardsForRound.
    if (table.starter != Card()) {
        deck.InsertRandom(table.starter);
    }
    table = Table();
    heldCard = Card();
    heldIndex = kHeldAfterDeal;
    DrawStarter(true);
    DrawCrib(true);
    DrawHand(true);
    PresentDirty();
    // Checked while hand and crib are empty, as PlacesAreEmpty requires for a short pack to end
    // the game.
    if (!CheckGameOver()) {
        for (int place = 0; place < kHandPlaces; ++place) {
            DealToPlace(handPositions[place], table.hand[place], true);
        }
        for (int place = 0; place < kDealtCribCards; ++place) {
            DealToPlace(cribPositions[place], table.crib[place], false);
        }
    }
    // A second call, because the first one built the hit lists for an empty table; this one makes
    // the dealt hand cards draggable and leaves the two free crib places as targets.
    CheckGameOver();
}

void CribbageSolitaireIGame::DealToPlace(Point to, Card& place, bool faceUp) {
    const Card card = deck.NextCard();
    DrawStockPile(true, stockPosition);
    PresentDirty();
    if (card == Card()) {
        return; // a pack that ran short leaves the place empty
    }
    SlideCard(stockPosition.x, stockPosition.y, to.x, to.y, card, WorkingBuffer(), true, true,
              faceUp ? -1 : CardBack());
    PlayEffect("deal.wav");
    place = card;
    if (faceUp) {
        DrawHand(true);
    } else {
        DrawCrib(true);
    }
    PresentDirty();
}

bool CribbageSolitaireIGame::CribIsFull() const {
    return std::none_of(std::begin(table.crib), std::end(table.crib),
                        [](Card c) { return c == Card(); });
}

bool CribbageSolitaireIGame::PlacesAreEmpty() const {
    auto empty = [](Card c) { return c == Card(); };
    return std::all_of(std::begin(table.crib), std::end(table.crib), empty) &&
           std::all_of(std::begin(table.hand), std::end(table.hand), empty);
}

// Once the crib holds four cards the starter is cut, the hand and the crib are scored with it
// and the next round is dealt.
void CribbageSolitaireIGame::ScoreRoundWhenCribIsFull() {
    if (!CribIsFull()) {
        return;
    }
    table.starter = deck.NextCard();
    DrawStarter(true);
    // Two of the six hand places are empty by now, anywhere in the row, so the remaining cards are
    // closed up into the four that Score takes: with places 1 and 4 empty, kept holds the cards of
    // places 0, 2, 3 and 5.
    Card kept[4];
    int n = 0;
    for (Card c : table.hand) {
        if (c != Card() && n < 4) {
            kept[n++] = c;
        }
    }
    const Card s = table.starter;
    points += CribbageHand::Score(s, kept[0], kept[1], kept[2], kept[3]);
    points += CribbageHand::Score(s, table.crib[0], table.crib[1], table.crib[2], table.crib[3]);
    DrawScorePanel(-1);
    PresentDirty();
    // Comes last, because Deal clears the hand, crib and starter that were just scored.
    Deal();
}

// ---- Moves -------------------------------------------------------------------------------------

void CribbageSolitaireIGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        return;
    }
    GameBase::OnLButtonDown(flags, x, y);
}

void CribbageSolitaireIGame::PickUp(DragSource* heldRun) {
    if (paused || over || heldRun == nullptr || heldCard != Card()) {
        return;
    }
    for (int place = 0; place < kHandPlaces; ++place) {
        // The run is matched to the hand by card, not by position, which finds the right place
        // because one pack holds no card twice.
        if (table.hand[place] == Card() || table.hand[place] != heldRun->cards[0]) {
            continue;
        }
        // Taken while the card is still in the hand and heldCard is empty, so the snapshot can
        // show the table as it was before the move.
        TakePickUpSnapshot();
        heldCard = table.hand[place];
        heldIndex = place;
        table.hand[place] = Card();
        DrawHand(true);
        break;
    }
    CheckGameOver();
}

int CribbageSolitaireIGame::CribPlaceAt(const DropTarget& target) const {
    for (int place = 0; place < kCribPlaces; ++place) {
        if (cribPositions[place].x == target.x && cribPositions[place].y == target.y) {
            return place;
        }
    }
    return -1;
}

void CribbageSolitaireIGame::Drop(DragSource* heldRun, DropTarget* target) {
    if (heldRun != nullptr && target != nullptr && heldCard != Card() &&
        heldRun->cards[0] == heldCard) {
        const int place = CribPlaceAt(*target);
        if (place >= 0 && table.crib[place] == Card()) {
            RemoveDropTarget(target);
            table.crib[place] = heldCard;
            // Marks the player's own cards to be drawn face up; the two dealt ones keep 0 and show
            // their backs.
            table.cribFaceUp[place] = 1;
            heldCard = Card();
            heldIndex = kNothingHeld;
            PlayEffect("tableau.wav");
            DrawCrib(true);
            PresentDirty();
            CheckGameOver();
        }
    }
    // heldCard is still set when the drop missed a free crib place; a true result here ends the
    // call without scoring.
    if (PutBackUnplacedHand(heldCard != Card())) {
        return;
    }
    ScoreRoundWhenCribIsFull();
}

void CribbageSolitaireIGame::CancelMove() {
    DropPickUpSnapshot();
    // The range test turns away both markers, -1 and -3, which aren't places in the hand, and the
    // empty test keeps a card already there from being overwritten.
    if (heldCard != Card() && heldIndex >= 0 && heldIndex < kHandPlaces &&
        table.hand[heldIndex] == Card()) {
        table.hand[heldIndex] = heldCard;
    }
    heldCard = Card();
    DrawHand(true);
    heldIndex = kNothingHeld;
    CheckGameOver();
}

// ---- Game over and hit lists -------------------------------------------------------------------

bool CribbageSolitaireIGame::CheckGameOver() {
    // Empty places alone don't end the game: a card in heldCard belongs to neither the hand nor
    // the crib, so it is tested as well.
    over = endedByUser ||
           (PlacesAreEmpty() && heldCard == Card() && deck.Remaining() < kCardsForRound);
    RegisterHitLists();
    return over;
}

void CribbageSolitaireIGame::RegisterHitLists() {
    ClearHitLists();
    if (paused || over) {
        return;
    }
    for (int place = 0; place < kHandPlaces; ++place) {
        if (table.hand[place] != Card()) {
            const Point p = handPositions[place];
            AddDragSource(p.x, p.y, &table.hand[place], 1);
        }
    }
    for (int place = 0; place < kCribPlaces; ++place) {
        if (table.crib[place] == Card()) {
            AddCardTarget(*this, cribPositions[place], 2);
        }
    }
}

// ---- Undo --------------------------------------------------------------------------------------

void CribbageSolitaireIGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    // The order crib, hand, starter, face-up flags is the snapshot's format; Undo has to read the
    // same fields in the same order.
    TakeSnapshot([this](SnapshotWriter& out) {
        out.WriteCards(table.crib, kCribPlaces);
        out.WriteCards(table.hand, kHandPlaces);
        out.WriteCard(table.starter);
        out.WriteBytes(table.cribFaceUp, kCribPlaces);
    });
}

bool CribbageSolitaireIGame::TableIsSound(const Table& loaded) {
    return std::all_of(
               std::begin(loaded.crib), std::end(loaded.crib),
               [](Card c) { return IsCardOrEmpty(c) && c.GetSuit() != Card::kJokerSuit; }) &&
           std::all_of(
               std::begin(loaded.hand), std::end(loaded.hand),
               [](Card c) { return IsCardOrEmpty(c) && c.GetSuit() != Card::kJokerSuit; }) &&
           IsCardOrEmpty(loaded.starter) &&
           std::all_of(std::begin(loaded.cribFaceUp), std::end(loaded.cribFaceUp),
                       [](uint8_t b) { return b <= 1; });
}

void CribbageSolitaireIGame::Undo() {
    // Read into a local table and copied to the live one in a separate step, so a short read or a
    // failed TableIsSound can't leave the live table half changed.
    Table loaded;
    UndoSnapshot(
        [&](SnapshotReader& in) {
            return in.ReadCards(loaded.crib, kCribPlaces) &&
                   in.ReadCards(loaded.hand, kHandPlaces) && in.ReadCard(loaded.starter) &&
                   in.ReadBytes(loaded.cribFaceUp, kCribPlaces) && TableIsSound(loaded);
        },
        [&] {
            table = loaded;
            // The snapshot has no held card, and keeping the old one could put the same card in
            // play twice.
            heldCard = Card();
            heldIndex = kNothingHeld;
        });
}

// ---- Drawing -----------------------------------------------------------------------------------

bool CribbageSolitaireIGame::Redraw(bool present) {
    return RedrawWholeTable(present, [this] {
        DrawStockPile(false, stockPosition);
        DrawHand(false);
        DrawCrib(false);
        DrawStarter(false);
    });
}

void CribbageSolitaireIGame::DrawHand(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point first = handPositions[0];
    const Point last = handPositions[kHandPlaces - 1];
    // One rectangle from the first place to the last covers the row, which works only while the
    // positions run left to right at one height: here x from 130 to 480 plus a card's width.
    if (present) {
        RestoreArea(first.x, first.y, last.x + kCardWidth, last.y + kCardHeight);
    }
    for (int place = 0; place < kHandPlaces; ++place) {
        const Point p = handPositions[place];
        if (table.hand[place] == Card()) {
            graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
        } else {
            graphics->DrawCard(p.x, p.y, table.hand[place], WorkingBuffer(), false);
        }
    }
}

void CribbageSolitaireIGame::DrawCrib(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point first = cribPositions[0];
    const Point last = cribPositions[kCribPlaces - 1];
    if (present) {
        RestoreArea(first.x, first.y, last.x + kCardWidth, last.y + kCardHeight);
    }
    for (int place = 0; place < kCribPlaces; ++place) {
        const Point p = cribPositions[place];
        if (table.crib[place] == Card()) {
            graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
        } else if (table.cribFaceUp[place] != 0) {
            graphics->DrawCard(p.x, p.y, table.crib[place], WorkingBuffer(), false);
        } else {
            graphics->DrawCardBack(p.x, p.y, CardBack(), WorkingBuffer());
        }
    }
}

// The cut card is shown only once the game is over; during play its place stays empty.
void CribbageSolitaireIGame::DrawStarter(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point p = starterPosition;
    if (present) {
        RestoreArea(p.x, p.y, p.x + kCardWidth, p.y + kCardHeight);
    }
    if (over && table.starter != Card()) {
        graphics->DrawCard(p.x, p.y, table.starter, WorkingBuffer(), false);
    } else {
        graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
    }
}
