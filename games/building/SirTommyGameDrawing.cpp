#include "games/building/SirTommyGame.h"

// The drawing of the stock, the foundations, the waste piles and the turned card. Each operation
// asked to present restores its own area of the backdrop first and marks it dirty; the caller
// presents.

#include "toolkit/GraphicsManager.h"

bool SirTommyGame::Redraw(bool present) {
    if (graphics != nullptr) {
        graphics->RestoreBackground(0, kScreenWidth - 1, 0, kScreenHeight - 1);
    }
    DrawStock(false);
    DrawFoundations(false, -1);
    DrawWaste(false, -1);
    DrawTurned(false);
    // The score timer paints the panel afresh at its next tick.
    ForgetScorePanel();
    DrawRootPanelControls();
    if (present) {
        MarkDirty({0, 0, kScreenWidth, kScreenHeight});
        PresentDirty();
    }
    RegisterDragSources();
    return CheckGameOver();
}

void SirTommyGame::DrawStock(bool present) {
    DrawStockPile(present, stockPos, piles.regatherLeft);
}

void SirTommyGame::DrawFoundations(bool present, int index) {
    DrawFoundationPiles(present, index, Card(0, Card::kAce), piles.foundations, foundationPos,
                        kFoundations);
}

void SirTommyGame::DrawWaste(bool present, int index) {
    for (int w = 0; w < kWastePiles; ++w) {
        if (index < 0 || w == index) {
            const Point first = wastePos[w];
            DrawFannedColumn(present, first, piles.waste[w], piles.wasteCount[w], 0,
                             WastePlace(w, 1).y - first.y);
        }
    }
}

void SirTommyGame::DrawTurned(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point p = turnedPos;
    if (present) {
        RestoreArea(p.x, p.y, p.x + kCardWidth, p.y + kCardHeight);
    }
    if (piles.turned == Card()) {
        graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
    } else {
        graphics->DrawCard(p.x, p.y, piles.turned, WorkingBuffer(), false);
    }
}
