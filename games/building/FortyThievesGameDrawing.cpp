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

void FortyThievesGame::RestoreArea(int x1, int y1, int x2, int y2) {
    if (graphics == nullptr) {
        return;
    }
    graphics->RestoreBackground(x1, x2, y1, y2);
    MarkDirty({x1, y1, x2, y2});
}

bool FortyThievesGame::Redraw(bool present) {
    if (graphics != nullptr) {
        graphics->RestoreBackground(0, kScreenWidth - 1, 0, kScreenHeight - 1);
    }
    DrawStock(false);
    DrawWaste(false);
    DrawFoundations(false, -1);
    DrawColumns(false, -1);
    DrawReserve(false, -1);
    ForgetScorePanel();
    DrawScorePanel(-1);
    DrawRootPanelControls();
    if (present) {
        MarkDirty({0, 0, kScreenWidth, kScreenHeight});
        PresentDirty();
    }
    return CheckGameOver();
}

void FortyThievesGame::DrawStock(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point p = stockPos;
    if (present) {
        const int depth = DepthOf(2 * 52);
        RestoreArea(p.x - 2 * depth, p.y - depth - 1, p.x + kCardWidth, p.y + kCardHeight);
    }
    const bool canRedeal = recyclesUsed < Recycle() || Recycle() == kUnlimitedRecycles;
    graphics->DrawStock(p.x, p.y, CardBack(), deck.Remaining(), WorkingBuffer(), canRedeal);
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
    if (graphics == nullptr) {
        return;
    }
    const int buffer = WorkingBuffer();
    const int columns = ColumnCount();
    for (int c = 0; c < columns; ++c) {
        if (index >= 0 && c != index) {
            continue;
        }
        const Point first = CardPlace(c, 0);
        if (present) {
            RestoreArea(first.x, first.y, first.x + kCardWidth, kScreenHeight - 1);
        }
        const int n = piles.columnCount[c];
        if (n == 0) {
            graphics->DrawEmptyPile(first.x, first.y, buffer);
        }
        for (int i = 0; i < n; ++i) {
            const Point at = CardPlace(c, i);
            if (i < piles.faceDownCount[c]) {
                graphics->DrawCardBack(at.x, at.y, CardBack(), buffer);
            } else {
                graphics->DrawCard(at.x, at.y, piles.columns[c][i], buffer, false);
            }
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
