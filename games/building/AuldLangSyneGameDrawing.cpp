#include "games/building/AuldLangSyneGame.h"

// The drawing of the stock, the foundations and the tableau piles. Each operation asked to present
// restores its own area of the backdrop first and marks it dirty; the caller presents.

#include "toolkit/GraphicsManager.h"

bool AuldLangSyneGame::Redraw(bool present) {
    if (graphics != nullptr) {
        graphics->RestoreBackground(0, kScreenWidth - 1, 0, kScreenHeight - 1);
    }
    DrawStock(false);
    DrawFoundations(false, -1);
    DrawTableau(false, -1);
    return FinishRedraw(present);
}

void AuldLangSyneGame::DrawStock(bool present) {
    DrawStockPile(present, stockPos);
}

void AuldLangSyneGame::DrawFoundations(bool present, int index) {
    if (graphics == nullptr) {
        return;
    }
    for (int f = 0; f < kFoundations; ++f) {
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

void AuldLangSyneGame::DrawTableau(bool present, int index) {
    for (int i = 0; i < kPiles; ++i) {
        if (index >= 0 && i != index) {
            continue;
        }
        const Point first = tableauPos[i];
        if (present) {
            RestoreArea(first.x, first.y, first.x + kCardWidth, kScreenHeight - 1);
        }
        DrawFannedPile(first, piles.tableau[i], piles.tableauCount[i], 0, 0, kPileFanDy);
    }
}
