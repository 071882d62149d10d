/*
 * Paints the table of both games from piles and the stored positions, changing neither cards nor
 * counts. Redraw runs the drawing steps with present off, because the whole table is being painted
 * anyway; with present on, a step renews just its own area. An index of -1 means every foundation
 * or waste pile. The current card is skipped in Four Kings and the base row in Calculation.
 */
#include "games/building/CalculationGame.h"

// The drawing of the stock, the current card, the foundations, Four Kings' base row and the waste
// piles. Each operation asked to present restores its own area of the backdrop first and marks
// it dirty; the caller presents.

#include "toolkit/GraphicsManager.h"

bool CalculationGame::Redraw(bool present) {
    return RedrawWholeTable(present, [this] {
        DrawStock(false);
        DrawCurrent(false);
        DrawFoundations(false, -1);
        DrawBaseCards();
        DrawWaste(false, -1);
    });
}

void CalculationGame::DrawStock(bool present) {
    // In Four Kings the flag holds while fewer redeals are used than allowed: 1 of 2 used gives
    // true, 2 of 2 gives false.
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
    for (int i = 0; i < WastePilesInUse(); ++i) {
        if (index < 0 || i == index) {
            const Point first = wastePos[i];
            // The step is measured between places 0 and 1, so a long pile that closes up is drawn
            // with its narrower step.
            DrawFannedColumn(present, first, piles.waste[i], piles.wasteCount[i], 0,
                             WastePlace(i, 1).y - first.y);
        }
    }
}
