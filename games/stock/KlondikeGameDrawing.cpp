/*
 * Paints the table's piles into the working buffer, each routine reading the pile state and
 * drawing one kind of pile. A full redraw calls all of them with present set to false, since the
 * whole table is repainted anyway, while a move redraws just the piles it touched with present set
 * to true. The foundation and column routines take an index, where a negative one stands for every
 * pile of that kind.
 */
#include "games/stock/KlondikeGame.h"

// The drawing of the stock, the waste, the foundations and the columns. Each operation asked to
// present restores its own area of the backdrop first and marks it dirty; the caller presents.

#include "toolkit/GraphicsManager.h"

// ---- Drawing -----------------------------------------------------------------------------------

bool KlondikeGame::Redraw(bool present) {
    return RedrawWholeTable(present, [this] {
        DrawStock(false);
        DrawWaste(false);
        DrawFoundations(false, -1);
        DrawColumns(false, -1);
        DrawExtraPiles(false);
    });
}

void KlondikeGame::DrawStock(bool present) {
    DrawStockPile(present, stockPos,
                  variant.hasWaste && !variant.rowDealStock && recyclesUsed < GetRecycles());
}

void KlondikeGame::DrawWaste(bool present) {
    if (graphics == nullptr || variant.rowDealStock || !variant.hasWaste) {
        return;
    }
    const Point p = wastePos;
    if (present) {
        // Three fan steps are added on the right, so that the edges of a wider fan are wiped when
        // fewer cards are fanned now.
        RestoreArea(p.x - 8, p.y - 4, p.x + kCardWidth + 3 * kWasteFanDx, p.y + kCardHeight);
    }
    const int buffer = WorkingBuffer();
    const int n = piles.wasteCount;
    if (n == 0) {
        graphics->DrawEmptyPile(p.x, p.y, buffer);
    } else if (GetCardsDealt() >= 2) {
        // With no fanned card left the top card is drawn alone; n is at least 1 here, so n - 1
        // stays in range.
        if (fannedCount <= 0) {
            graphics->DrawCard(p.x, p.y, piles.waste[n - 1], buffer, false);
        } else {
            graphics->DrawCardPile(p.x, p.y, piles.waste, n, buffer, fannedCount, kWasteFanDx, 0);
        }
    } else {
        graphics->DrawCardPile(p.x, p.y, piles.waste, n, buffer, -1, 0, 0);
    }
}

void KlondikeGame::DrawFoundations(bool present, int index) {
    DrawFoundationPiles(present, index, Card(0, startRank), piles.foundations, foundationPos,
                        kFoundations);
}

void KlondikeGame::DrawColumns(bool present, int index) {
    if (graphics == nullptr) {
        return;
    }
    if (present) {
        if (index < 0) {
            const Point last = CardPlace(kColumns - 1, 0);
            // The area runs to the bottom of the screen, because a column that has just become
            // shorter leaves old cards below its new end.
            RestoreArea(columnOrigin.x, columnOrigin.y, last.x + kCardWidth, kScreenHeight - 1);
        } else {
            const Point p = CardPlace(index, 0);
            RestoreArea(p.x, columnOrigin.y, p.x + kCardWidth, kScreenHeight - 1);
        }
    }
    // Whitehead deals its columns face up.
    const bool showsFaceDown = variant.deal != Deal::TriangleFaceUp;
    for (int c = 0; c < kColumns; ++c) {
        if (index < 0 || c == index) {
            DrawFannedPile(CardPlace(c, 0), piles.columns[c], piles.columnCount[c],
                           showsFaceDown ? piles.faceDownCount[c] : 0, 0, kColumnFanDy);
        }
    }
}
