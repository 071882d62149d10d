#include "games/building/AuldLangSyneGame.h"

// The drawing of the stock, the foundations and the tableau piles. Each operation asked to present
// restores its own area of the backdrop first and marks it dirty; the caller presents.

#include "toolkit/GraphicsManager.h"

bool AuldLangSyneGame::Redraw(bool present) {
    return RedrawWholeTable(present, [this] {
        DrawStock(false);
        DrawFoundations(false, -1);
        DrawTableau(false, -1);
    });
}

void AuldLangSyneGame::DrawStock(bool present) {
    DrawStockPile(present, stockPos);
}

void AuldLangSyneGame::DrawFoundations(bool present, int index) {
    DrawFoundationPiles(present, index, Card(0, startRank), piles.foundations, foundationPos,
                        kFoundations);
}

void AuldLangSyneGame::DrawTableau(bool present, int index) {
    for (int i = 0; i < kPiles; ++i) {
        if (index < 0 || i == index) {
            DrawFannedColumn(present, tableauPos[i], piles.tableau[i], piles.tableauCount[i], 0,
                             kPileFanDy);
        }
    }
}
