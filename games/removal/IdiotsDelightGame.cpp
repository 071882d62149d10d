/*
 * Runs a solitaire in which the lower of two column tops of one suit is discarded until only the
 * aces are left. Press handles a click: the stock deals a row, while a column top is selected or
 * deselected, and a second selection goes to ResolvePair, which discards a card, moves one into an
 * empty column or leaves both selected. Columns, counts and selection sit together in fields,
 * which undo saves and restores as a whole. SaveUndo therefore has to run before a change, and
 * CheckGameOver after the cards have moved.
 */
#include "games/removal/IdiotsDelightGame.h"

#include "audio/MusicEngine.h"
#include "framework/FannedColumns.h"
#include "framework/SnapshotReader.h"
#include "toolkit/GraphicsManager.h"

namespace {

constexpr int kColumnLeft = 200;
constexpr int kColumnPitch = 80;
constexpr int kColumnTop = 120;
constexpr int kFanDy = 18;
constexpr int kDiscardPoints = 5;
constexpr int kAceRank = 12;

} // namespace

IdiotsDelightGame::IdiotsDelightGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id) {
    undoPointChange = 5;
}

Card IdiotsDelightGame::Top(int column) const {
    const int n = fields.counts[column];
    return n > 0 ? fields.columns[column][n - 1] : Card();
}

// Gives the place of a column's last card: with four cards in column 2 that is x = 200 + 2 x 80 =
// 360 and y = 120 + 3 x 18 = 174.
Point IdiotsDelightGame::TopPosition(int column) const {
    return {kColumnLeft + kColumnPitch * column, kColumnTop + kFanDy * (fields.counts[column] - 1)};
}

Point IdiotsDelightGame::StockTopPosition() const {
    return GraphicsManager::GetStockTopPosition(kStockPos.x, kStockPos.y, deck.Remaining());
}

// ---- New deal ----------------------------------------------------------------------------------

void IdiotsDelightGame::NewGame(bool /*restart*/) {
    ResetDealState();
    ClearHitLists();
    fanDx = 0;
    fanDy = kFanDy;
    wasteFanDx = 10;
    wasteFanDy = kFanDy;
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
        graphics->DrawGameTitle(gameId);
    }
    fields = Fields();
    // The deck holds the standard 52 it was made with: one shuffle after the reset deals them.
    deck.ShuffleSameKinds(1);
    PlayGameMusic();
    // The empty table is drawn before the first row is dealt, because DealRow slides its cards
    // across it.
    Redraw(true);
    DealRow();
    CheckGameOver();
    StartClock(0);
}

// A column never grows past its thirteen places: 52 cards over four columns of which some only
// lose cards can reach thirteen, never more, but the bound keeps a crafted position safe too.
void IdiotsDelightGame::DealRow() {
    for (int c = 0; c < kColumns && deck.Remaining() > 0; ++c) {
        // Tested before NextCard, so a full column is passed over without a card leaving the
        // stock.
        if (fields.counts[c] >= kPlaces) {
            continue;
        }
        const Card card = deck.NextCard();
        const Point to{kColumnLeft + kColumnPitch * c, kColumnTop + kFanDy * fields.counts[c]};
        SlideCard(kStockPos.x, kStockPos.y, to.x, to.y, card, WorkingBuffer(), true, true, -1);
        fields.columns[c][fields.counts[c]++] = card;
        PlayEffect("flip.wav");
    }
    DrawStock(true);
    DrawColumns(true);
    PresentDirty();
}

// ---- Clicks ------------------------------------------------------------------------------------

bool IdiotsDelightGame::CanSelect(int column) const {
    const int selected = fields.selected.Count();
    // An empty column can only be the second choice, as the place the selected top moves to. A
    // column with cards is accepted while fewer than two are selected.
    return fields.counts[column] == 0 ? selected == 1 : selected < 2;
}

// The double-click that may follow this press needs to know whether the press took the step.
void IdiotsDelightGame::OnLButtonDown(int /*flags*/, int x, int y) {
    const int32_t undoSteps = UndoCount();
    Press(x, y);
    pressTookSnapshot = UndoCount() != undoSteps;
}

void IdiotsDelightGame::Press(int x, int y) {
    if (paused || over) {
        return;
    }
    if (CardHolds(StockTopPosition(), x, y)) {
        if (deck.Remaining() > 0) {
            // Saved before the selection is cleared, so that undoing the deal brings the selection
            // back too. With an empty stock no step is taken.
            SaveUndo();
            fields.selected.Clear();
            DealRow();
            CheckGameOver();
        }
        return;
    }
    for (int c = 0; c < kColumns; ++c) {
        if (!CardHolds(TopPosition(c), x, y)) {
            continue;
        }
        if (fields.selected.IsSelected(c)) {
            SaveUndo();
            fields.selected.Deselect(c);
        } else if (CanSelect(c)) {
            SaveUndo();
            fields.selected.Select(c);
            // Two tops of different suits resolve nothing and both stay selected; a press on a
            // third column then gets the refusal sound until one of them is deselected.
            if (ResolvePair()) {
                DrawColumns(true);
                PresentDirty();
                CheckGameOver();
                return;
            }
        } else {
            PlayEffect("nomatch1.wav");
        }
    }
    DrawColumns(true);
    PresentDirty();
}

// The top is read before the count drops, and the vacated place is emptied so that no old card
// stays above the count. With an empty source or a full target nothing changes.
void IdiotsDelightGame::MoveTop(int from, int to) {
    if (fields.counts[from] == 0 || fields.counts[to] >= kPlaces) {
        return;
    }
    fields.columns[to][fields.counts[to]++] = Top(from);
    fields.columns[from][--fields.counts[from]] = Card();
}

bool IdiotsDelightGame::ResolvePair() {
    int pair[2];
    if (fields.selected.Selected(pair, 2) != 2) {
        return false;
    }
    const int a = pair[0];
    const int b = pair[1];
    // With one column empty the other's top moves over and earns no points. If both are empty,
    // MoveTop finds no card and does nothing, but the selection is still cleared.
    if (fields.counts[a] == 0 || fields.counts[b] == 0) {
        MoveTop(fields.counts[a] == 0 ? b : a, fields.counts[a] == 0 ? a : b);
        fields.selected.Clear();
        return true;
    }
    if (Top(a).GetSuit() != Top(b).GetSuit()) {
        return false;
    }
    // With the 7 and the 10 of a suit on top, the 7 goes and the 10 stays. Equal values cannot
    // meet here, because one pack has each card once.
    const int lower = Top(a).HighValue() < Top(b).HighValue() ? a : b;
    fields.columns[lower][--fields.counts[lower]] = Card();
    PlayEffect("pair.wav");
    points += kDiscardPoints;
    fields.selected.Clear();
    return true;
}

// The double-click moves a top into the first empty column and leaves the selection as it is.
// Its first press has already taken the undo step of the whole gesture, so one Undo takes the
// move back; only when that press changed nothing (a column it could not select) does the move
// take a step of its own.
bool IdiotsDelightGame::HandleDoubleClick(int x, int y) {
    if (paused || over) {
        return true;
    }
    for (int c = 0; c < kColumns; ++c) {
        if (fields.counts[c] == 0 || !CardHolds(TopPosition(c), x, y)) {
            continue;
        }
        // The search stops at the first empty column. With none, nothing moves, and the
        // double-click still counts as handled.
        for (int empty = 0; empty < kColumns; ++empty) {
            if (fields.counts[empty] == 0) {
                if (!pressTookSnapshot) {
                    SaveUndo();
                }
                MoveTop(c, empty);
                DrawColumns(true);
                PresentDirty();
                CheckGameOver();
                return true;
            }
        }
        return true;
    }
    return true;
}

void IdiotsDelightGame::Drop(DragSource* heldRun, DropTarget* target) {
    IgnoreDrop(heldRun, target);
}

// ---- End of the game ---------------------------------------------------------------------------

bool IdiotsDelightGame::AnyMoveLeft() const {
    if (deck.Remaining() > 0) {
        return true;
    }
    for (int a = 0; a < kColumns; ++a) {
        // Both orders of a pair are visited because the test for an empty column is one-sided: a
        // is the empty column and b the one that gives a card.
        for (int b = 0; b < kColumns; ++b) {
            if (a == b) {
                continue;
            }
            // Moving a lone card would only trade one empty column for another, so the giving
            // column needs at least two.
            if (fields.counts[a] == 0 && fields.counts[b] >= 2) {
                return true;
            }
            if (fields.counts[a] > 0 && fields.counts[b] > 0 &&
                Top(a).GetSuit() == Top(b).GetSuit()) {
                return true;
            }
        }
    }
    return false;
}

// The goal is exactly one ace in each column and an empty stock. From 52 cards that takes 48
// discards, which earn 48 x 5 = 240 points.
bool IdiotsDelightGame::IsCleared() const {
    for (int c = 0; c < kColumns; ++c) {
        if (fields.counts[c] != 1 || Top(c).GetRank() != kAceRank) {
            return false;
        }
    }
    return deck.Remaining() == 0;
}

bool IdiotsDelightGame::CheckGameOver() {
    return SettleOver(!AnyMoveLeft(), IsCleared());
}

bool IdiotsDelightGame::IsWon() {
    return over && IsCleared();
}

// ---- Undo --------------------------------------------------------------------------------------

void IdiotsDelightGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    // The selection belongs to the snapshot because selecting and deselecting take undo steps of
    // their own.
    TakeSnapshot([this](SnapshotWriter& out) {
        WriteColumns(out, fields.columns, fields.counts);
        fields.selected.Write(out, false);
    });
}

bool IdiotsDelightGame::ReadFields(SnapshotReader& in, Fields& loaded) const {
    if (!in.ReadCardsOrEmpty(&loaded.columns[0][0], kColumns * kPlaces)) {
        return false;
    }
    for (int c = 0; c < kColumns; ++c) {
        // The count is checked against kPlaces before AreCards walks the column with it; reversed,
        // a bad count could lead past the column's end.
        if (!in.ReadCount(loaded.counts[c], kPlaces) ||
            !AreCards(loaded.columns[c], loaded.counts[c])) {
            return false;
        }
    }
    return loaded.selected.Read(in, false);
}

void IdiotsDelightGame::Undo() {
    // Filled first and copied into fields only by the second function, so a snapshot that fails to
    // read leaves the game as it is.
    Fields loaded;
    UndoSnapshot([&](SnapshotReader& in) { return ReadFields(in, loaded); },
                 [&] { fields = loaded; });
}

// ---- Drawing -----------------------------------------------------------------------------------

bool IdiotsDelightGame::Redraw(bool present) {
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    DrawStock(false);
    DrawColumns(false);
    DrawPanelOverTable(present);
    return over;
}

void IdiotsDelightGame::DrawStock(bool present) {
    DrawDealingStock(present, kStockPos);
}

void IdiotsDelightGame::DrawColumns(bool present) {
    for (int c = 0; c < kColumns; ++c) {
        const Point at{kColumnLeft + kColumnPitch * c, kColumnTop};
        if (present) {
            // The strip reaches three fan steps below the column's end, which also wipes the old
            // top of a column that has just lost a card. With 4 cards the last one starts 54
            // pixels down, while the strip runs to 108 plus a card's height.
            RestoreArea(at.x, at.y, at.x + kCardWidth,
                        at.y + kFanDy * (fields.counts[c] + 2) + kCardHeight);
        }
        if (graphics == nullptr) {
            continue;
        }
        if (fields.counts[c] == 0) {
            graphics->DrawEmptyPile(at.x, at.y, WorkingBuffer());
            continue;
        }
        for (int p = 0; p < fields.counts[c]; ++p) {
            const bool dark = p == fields.counts[c] - 1 && fields.selected.IsSelected(c);
            graphics->DrawCard(at.x, at.y + kFanDy * p, fields.columns[c][p], WorkingBuffer(),
                               dark);
        }
    }
}
