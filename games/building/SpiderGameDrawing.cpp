#include "games/building/SpiderGame.h"

// The drawing of the stock, the foundations and the columns. Each operation asked to present
// restores its own area of the backdrop first and marks it dirty; the caller presents. A full
// column of thirty cards ends on the screen's last row; the kit clips anything lower.

#include "toolkit/GraphicsManager.h"

bool SpiderGame::Redraw(bool present) {
    if (graphics != nullptr) {
        graphics->RestoreBackground(0, kScreenWidth - 1, 0, kScreenHeight - 1);
    }
    DrawStock(false);
    DrawFoundations(false, -1);
    DrawColumns(false, -1);
    return FinishRedraw(present);
}

void SpiderGame::DrawStock(bool present) {
    DrawStockPile(present, stockPos);
}

void SpiderGame::DrawFoundations(bool present, int index) {
    if (graphics == nullptr) {
        return;
    }
    for (int f = 0; f < variant.foundations; ++f) {
        if (index >= 0 && f != index) {
            continue;
        }
        const Point p = foundationPos[f];
        if (present) {
            RestoreArea(p.x - 4, p.y - 2, p.x + kCardWidth, p.y + kCardHeight);
        }
        if (piles.foundations[f] == Card()) {
            graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
        } else {
            graphics->DrawFoundation(p.x, p.y, piles.foundations[f], WorkingBuffer(), startRank,
                                     -1);
        }
    }
}

void SpiderGame::DrawColumns(bool present, int index) {
    if (graphics == nullptr) {
        return;
    }
    for (int c = 0; c < variant.columns; ++c) {
        if (index >= 0 && c != index) {
            continue;
        }
        const Point first = CardPlace(c, 0);
        if (present) {
            RestoreArea(first.x, first.y, first.x + kCardWidth, kScreenHeight - 1);
        }
        DrawFannedPile(first, piles.columns[c], piles.columnCount[c], piles.faceDownCount[c], 0,
                       kColumnFanDy);
    }
}
