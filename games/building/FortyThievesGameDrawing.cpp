#include "games/building/FortyThievesGame.h"

// The drawing of the stock, the waste, the foundations, the columns and Octave's reserve. Each
// operation asked to present restores its own area of the backdrop first and marks it dirty; the
// caller presents. Cards below the screen's bottom edge are clipped by the kit's copies.

#include <span>

#include "toolkit/GraphicsManager.h"

namespace {

// The deepest pile a stack of n cards shows: one more layer for every five cards.
constexpr int DepthOf(int cards) {
    return cards / 5;
}

} // namespace

bool FortyThievesGame::Redraw(bool present) {
    return RedrawWholeTable(present, [this] {
        DrawStock(false);
        DrawWaste(false);
        DrawFoundations(false, -1);
        DrawColumns(false, -1);
        DrawReserve(false, -1);
    });
}

void FortyThievesGame::DrawStock(bool present) {
    DrawStockPile(present, stockPos, RecycleLeft());
}

// The restored area reaches as far as the fullest waste the pack allows, so no layer of a tall
// pile is ever left behind on the backdrop.
void FortyThievesGame::DrawWaste(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point p = wastePos;
    if (present) {
        const int depth = DepthOf(kWasteCapacity);
        RestoreArea(p.x - 2 * depth, p.y - depth, p.x + kCardWidth, p.y + kCardHeight);
    }
    const int n = piles.wasteCount;
    if (n == 0) {
        graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
    } else {
        graphics->DrawCardPile(p.x, p.y, std::span<const Card>(piles.waste, kWasteCapacity), n,
                               WorkingBuffer(), -1, 0, 0);
    }
}

void FortyThievesGame::DrawFoundations(bool present, int index) {
    if (graphics == nullptr) {
        return;
    }
    for (int f = 0; f < kFoundations; ++f) {
        if (index >= 0 && f != index) {
            continue;
        }
        const Point p = foundationPos[f];
        if (present) {
            const int depth = DepthOf(kFoundationCapacity);
            RestoreArea(p.x - 2 * depth, p.y - depth, p.x + kCardWidth, p.y + kCardHeight);
        }
        if (piles.foundationCount[f] == 0) {
            graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
        } else {
            graphics->DrawFoundation(p.x, p.y, FoundationTop(f), WorkingBuffer(), startRank, -1);
        }
    }
}

void FortyThievesGame::DrawColumns(bool present, int index) {
    const int columns = ColumnCount();
    for (int c = 0; c < columns; ++c) {
        if (index < 0 || c == index) {
            DrawFannedColumn(present, CardPlace(c, 0), piles.columns[c], piles.columnCount[c],
                             piles.faceDownCount[c], kColumnFanDy);
        }
    }
}

void FortyThievesGame::DrawReserve(bool present, int index) {
    if (graphics == nullptr || !variant.hasReserve) {
        return;
    }
    for (int slot = 0; slot < kReserveSlots; ++slot) {
        if (index >= 0 && slot != index) {
            continue;
        }
        const Point p = reservePos[slot];
        if (present) {
            RestoreArea(p.x, p.y, p.x + kCardWidth, p.y + kCardHeight);
        }
        if (piles.reserve[slot] == Card()) {
            graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
        } else {
            graphics->DrawCard(p.x, p.y, piles.reserve[slot], WorkingBuffer(), false);
        }
    }
}
