#include "games/stock/BusyAcesGame.h"

// The drawing of the stock, the waste, the foundations and the piles. Each operation asked to
// present restores its own area of the backdrop first and marks it dirty; the caller presents.

#include <algorithm>

#include "toolkit/GraphicsManager.h"

namespace {

// A squared pile of up to 13 cards shows 13 / 5 depth layers, 2 pixels left and 1 up each.
constexpr int kPileDepthX = 2 * (BusyAcesGame::kPileCapacity / 5);
constexpr int kPileDepthY = BusyAcesGame::kPileCapacity / 5;

} // namespace

bool BusyAcesGame::Redraw(bool present) {
    return RedrawWholeTable(present, [this] {
        DrawStock(false);
        DrawTableau(false, -1);
        DrawFoundations(false, -1);
        DrawWaste(false);
    });
}

void BusyAcesGame::DrawStock(bool present) {
    DrawStockPile(present, variant.stockPos, RecycleLeft());
}

// A waste of one card a click is a depth pile; with more it shows the last click's cards fanned.
void BusyAcesGame::DrawWaste(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point p = variant.wastePos;
    if (present) {
        RestoreArea(p.x - variant.depthMargin.x, p.y - variant.depthMargin.y,
                    p.x + 3 * kWasteFanDx + kCardWidth, p.y + kCardHeight);
    }
    const int buffer = WorkingBuffer();
    const int n = waste.Count();
    const std::span<const Card> cards(waste.Cards(), static_cast<size_t>(n));
    if (n == 0) {
        graphics->DrawEmptyPile(p.x, p.y, buffer);
    } else if (GetCardsDealt() < 2) {
        graphics->DrawCardPile(p.x, p.y, cards, n, buffer, -1, 0, 0);
    } else if (waste.FannedCount() <= 0) {
        graphics->DrawCard(p.x, p.y, waste.Top(), buffer, false);
    } else {
        graphics->DrawCardPile(p.x, p.y, cards, n, buffer, waste.FannedCount(), kWasteFanDx, 0);
    }
}

void BusyAcesGame::DrawFoundations(bool present, int index) {
    DrawPileTops(present, index, variant.foundationPos, variant.foundationTotal,
                 [this](int j) { return piles.foundations[j]; });
}

// Piles that show their top card alone are drawn as the foundations are; a squared pile shows
// its depth, a fanned one every card down from its place.
void BusyAcesGame::DrawTableau(bool present, int index) {
    if (variant.pileLook == PileLook::TopCard) {
        DrawPileTops(present, index, variant.pilePos, variant.pileTotal,
                     [this](int i) { return PileTop(i); });
        return;
    }
    if (graphics == nullptr) {
        return;
    }
    const bool fanned = variant.pileLook == PileLook::Fanned;
    for (int i = 0; i < variant.pileTotal; ++i) {
        if (index >= 0 && i != index) {
            continue;
        }
        const Point p = variant.pilePos[i];
        if (present && fanned) {
            RestoreArea(p.x, p.y, p.x + kCardWidth, kScreenHeight - 1);
        } else if (present) {
            RestoreArea(p.x - kPileDepthX, p.y - kPileDepthY, p.x + kCardWidth, p.y + kCardHeight);
        }
        DrawPile(i);
    }
}

void BusyAcesGame::DrawPile(int pile) {
    const Point p = variant.pilePos[pile];
    const int n = piles.tableauCount[pile];
    if (variant.pileLook == PileLook::Fanned) {
        DrawFannedPile(p, piles.tableau[pile], n, 0, 0, variant.pileFanDy);
    } else if (n == 0) {
        graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
    } else {
        graphics->DrawCardPile(p.x, p.y, piles.tableau[pile], n, WorkingBuffer(), -1, 0, 0);
    }
}
