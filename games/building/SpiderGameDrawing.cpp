#include "games/building/SpiderGame.h"

// The drawing of the stock, the foundations and the columns. Each operation asked to present
// restores its own area of the backdrop first and marks it dirty; the caller presents. A full
// column of thirty cards ends on the screen's last row; the kit clips anything lower.

#include "toolkit/GraphicsManager.h"

bool SpiderGame::Redraw(bool present) {
    return RedrawWholeTable(present, [this] {
        DrawStock(false);
        DrawFoundations(false, -1);
        DrawColumns(false, -1);
    });
}

void SpiderGame::DrawStock(bool present) {
    DrawStockPile(present, stockPos);
}

void SpiderGame::DrawFoundations(bool present, int index) {
    DrawFoundationPiles(present, index, Card(0, startRank), piles.foundations, foundationPos,
                        variant.foundations);
}

void SpiderGame::DrawColumns(bool present, int index) {
    for (int c = 0; c < variant.columns; ++c) {
        if (index < 0 || c == index) {
            DrawFannedColumn(present, CardPlace(c, 0), piles.columns[c], piles.columnCount[c],
                             piles.faceDownCount[c], kColumnFanDy);
        }
    }
}
