#include "games/building/CalculationGame.h"

// The drawing of the stock, the current card, the foundations, Four Kings' base row and the waste
// piles. Each operation asked to present restores its own area of the backdrop first and marks
// it dirty; the caller presents.

#include "toolkit/GraphicsManager.h"

bool CalculationGame::Redraw(bool present) {
    if (graphics != nullptr) {
        graphics->RestoreBackground(0, kScreenWidth - 1, 0, kScreenHeight - 1);
    }
    DrawStock(false);
    DrawCurrent(false);
    DrawFoundations(false, -1);
    DrawBaseCards();
    DrawWaste(false, -1);
    return FinishRedraw(present);
}

void CalculationGame::DrawStock(bool present) {
    DrawStockPile(present, stockPos, IsFourKings() && piles.redealsUsed < piles.redeals);
}

void CalculationGame::DrawCurrent(bool present) {
    if (graphics == nullptr || IsFourKings()) {
        return;
    }
    if (present) {
        RestoreArea(currentPos.x, currentPos.y, currentPos.x + kCardWidth,
                    currentPos.y + kCardHeight);
    }
    if (piles.current != Card()) {
        graphics->DrawCard(currentPos.x, currentPos.y, piles.current, WorkingBuffer(), false);
    }
}

void CalculationGame::DrawFoundations(bool present, int index) {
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
        graphics->DrawFoundation(p.x, p.y, piles.foundations[f], WorkingBuffer(),
                                 piles.baseRanks[f], piles.foundationCount[f]);
    }
}

void CalculationGame::DrawBaseCards() {
    if (graphics == nullptr || !IsFourKings()) {
        return;
    }
    for (int i = 0; i < kFoundations; ++i) {
        graphics->DrawCard(basePos[i].x, basePos[i].y, piles.baseCards[i], WorkingBuffer(), false);
    }
}

void CalculationGame::DrawWaste(bool present, int index) {
    if (graphics == nullptr) {
        return;
    }
    for (int i = 0; i < WastePilesInUse(); ++i) {
        if (index >= 0 && i != index) {
            continue;
        }
        const Point first = wastePos[i];
        if (present) {
            RestoreArea(first.x, first.y, first.x + kCardWidth, kScreenHeight - 1);
        }
        const Point second = WastePlace(i, 1);
        DrawFannedPile(first, piles.waste[i], piles.wasteCount[i], 0, 0, second.y - first.y);
    }
}
