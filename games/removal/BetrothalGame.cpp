#include "games/removal/BetrothalGame.h"

#include "audio/MusicEngine.h"
#include "framework/SnapshotReader.h"
#include "games/removal/ColumnCards.h"
#include "toolkit/GraphicsManager.h"

namespace {

constexpr int kRemovalPoints = 5;

bool Matches(Card a, Card b) {
    return a != Card() && b != Card() && (a.Value() == b.Value() || a.GetSuit() == b.GetSuit());
}

} // namespace

BetrothalGame::BetrothalGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id) {
    undoPointChange = 5;
}

Point BetrothalGame::PlacePosition(int place) {
    return place == 0 ? Point{700, 200} : Point{640 - 20 * place, 200};
}

int BetrothalGame::RowLength() const {
    return ColumnCards::Count(fields.row, kRowCapacity);
}

// ---- New deal ----------------------------------------------------------------------------------

void BetrothalGame::NewGame(bool /*restart*/) {
    ResetDealState();
    ClearHitLists();
    fanDx = 20;
    fanDy = 25;
    wasteFanDx = 10;
    wasteFanDy = 0;
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
        graphics->DrawGameTitle(gameId);
    }
    fields = Fields();
    // The King's kind was kept only so that the last deal's pack stayed sound in its snapshots;
    // this deal shuffles the kinds that deal left, which lack the Queen and the King both.
    if (!deck.InComposition(kQueen.GetSuit(), kQueen.GetRank())) {
        deck.DropKind(kKing);
    }
    deck.ShuffleSameKinds(1);
    PlayGameMusic();
    Redraw(true);
    PlaceQueen();
    StartClock(0);
}

// The Queen leaves the pack for the row; the King leaves it and goes back under it, so it comes
// last. Its kind then stays one the pack knows: a pack holding a card of a kind it does not know
// is refused by every undo snapshot.
void BetrothalGame::PlaceQueen() {
    deck.RemoveCard(kQueen);
    deck.RemoveCard(kKing);
    deck.PutBack(kKing);
    deck.KeepKind(kKing);
    fields.row[0] = kQueen;
    const Point to = PlacePosition(0);
    SlideCard(stockPos.x, stockPos.y, to.x, to.y, kQueen, WorkingBuffer(), true, true, -1);
    PlayEffect("flip.wav");
    DrawStockPile(true, stockPos);
    DrawRow(true);
    PresentDirty();
    CheckGameOver();
}

// ---- Play --------------------------------------------------------------------------------------

// Only a press on the stock while it has cards does anything.
void BetrothalGame::OnLButtonDown(int /*flags*/, int x, int y) {
    if (!paused && !over && deck.Remaining() > 0 && StockTopHolds(stockPos, x, y)) {
        SaveUndo();
        DealOne();
        RemoveMatches();
    }
    CheckGameOver();
}

void BetrothalGame::DealOne() {
    const int place = std::min(RowLength(), kRowCapacity - 1);
    const Card card = deck.NextCard();
    const Point to = PlacePosition(place);
    SlideCard(stockPos.x, stockPos.y, to.x, to.y, card, WorkingBuffer(), true, true, -1);
    fields.row[place] = card;
    PlayEffect("flip.wav");
    DrawStockPile(true, stockPos);
    DrawRow(true);
    PresentDirty();
}

BetrothalGame::Removal BetrothalGame::FindRemoval(const Card* row, int length) {
    auto at = [row, length](int i) { return i < length ? row[i] : Card(); };
    for (int i = 0; at(i + 1) != Card(); ++i) {
        if (Matches(at(i), at(i + 2))) {
            return {i + 1, 1};
        }
        if (Matches(at(i), at(i + 3))) {
            return {i + 1, 2};
        }
    }
    return {};
}

// Each removal can open a new match anywhere, so the search starts again from the Queen.
void BetrothalGame::RemoveMatches() {
    for (Removal removal = FindRemoval(fields.row, RowLength()); removal.cards > 0;
         removal = FindRemoval(fields.row, RowLength())) {
        PlayEffect("pair.wav");
        points += kRemovalPoints;
        CloseGap(removal.first, removal.cards);
    }
}

void BetrothalGame::CloseGap(int first, int cards) {
    const int length = RowLength();
    for (int i = first; i < length; ++i) {
        fields.row[i] = i + cards < length ? fields.row[i + cards] : Card();
        DrawRow(true);
        PresentDirty();
    }
}

void BetrothalGame::Drop(DragSource* heldRun, DropTarget* target) {
    IgnoreDrop(heldRun, target);
}

// ---- End of the game ---------------------------------------------------------------------------

bool BetrothalGame::IsPaired() const {
    return fields.row[0] == kQueen && fields.row[1] == kKing;
}

bool BetrothalGame::CheckGameOver() {
    return SettleOver(deck.Remaining() == 0, IsPaired());
}

bool BetrothalGame::IsWon() {
    return over && IsPaired();
}

// ---- Undo --------------------------------------------------------------------------------------

void BetrothalGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    TakeSnapshot([this](SnapshotWriter& out) { out.WriteCards(fields.row, kRowCapacity); });
}

void BetrothalGame::Undo() {
    Fields loaded;
    UndoSnapshot(
        [&](SnapshotReader& in) {
            return in.ReadCardsOrEmpty(loaded.row, kRowCapacity) &&
                   ColumnCards::IsSound(loaded.row, kRowCapacity);
        },
        [&] { fields = loaded; });
}

// ---- Drawing -----------------------------------------------------------------------------------

bool BetrothalGame::Redraw(bool present) {
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    DrawStockPile(false, stockPos);
    DrawRow(false);
    DrawPanelOverTable(present);
    return over;
}

// Each later card covers the left part of the one before it; cards left of the screen are
// clipped by the drawing.
void BetrothalGame::DrawRow(bool present) {
    if (graphics == nullptr) {
        return;
    }
    if (present) {
        RestoreArea(0, PlacePosition(0).y, PlacePosition(0).x + kCardWidth,
                    PlacePosition(0).y + kCardHeight);
    }
    const int length = RowLength();
    for (int i = 0; i < length; ++i) {
        const Point at = PlacePosition(i);
        graphics->DrawCard(at.x, at.y, fields.row[i], WorkingBuffer(), false);
    }
}
