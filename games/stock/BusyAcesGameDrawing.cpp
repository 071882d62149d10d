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

void BusyAcesGame::RestoreArea(int x1, int y1, int x2, int y2) {
    if (graphics == nullptr) {
        return;
    }
    graphics->RestoreBackground(x1, x2, y1, y2);
    MarkDirty({x1, y1, x2, y2});
}

bool BusyAcesGame::Redraw(bool present) {
    if (graphics != nullptr) {
        graphics->RestoreBackground(0, kScreenWidth - 1, 0, kScreenHeight - 1);
    }
    DrawStock(false);
    DrawTableau(false, -1);
    DrawFoundations(false, -1);
    DrawWaste(false);
    ForgetScorePanel();
    DrawScorePanel(-1);
    DrawRootPanelControls();
    if (present) {
        MarkDirty({0, 0, kScreenWidth, kScreenHeight});
        PresentDirty();
    }
    return CheckGameOver();
}

void BusyAcesGame::DrawStock(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point p = variant.stockPos;
    if (present) {
        RestoreArea(p.x - variant.depthMargin.x, p.y - variant.depthMargin.y, p.x + kCardWidth,
                    p.y + kCardHeight);
    }
    graphics->DrawStock(p.x, p.y, CardBack(), deck.Remaining(), WorkingBuffer(), RecycleLeft());
}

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
    const int n = piles.wasteCount;
    if (n == 0) {
        graphics->DrawEmptyPile(p.x, p.y, buffer);
    } else if (GetCardsDealt() < 2) {
        graphics->DrawCardPile(p.x, p.y, piles.waste, n, buffer, -1, 0, 0);
    } else if (fannedCount <= 0) {
        graphics->DrawCard(p.x, p.y, piles.waste[n - 1], buffer, false);
    } else {
        graphics->DrawCardPile(p.x, p.y, piles.waste, n, buffer, std::min(fannedCount, n),
                               kWasteFanDx, 0);
    }
}

void BusyAcesGame::DrawFoundations(bool present, int index) {
    if (graphics == nullptr) {
        return;
    }
    for (int j = 0; j < variant.foundationTotal; ++j) {
        if (index >= 0 && j != index) {
            continue;
        }
        const Point p = variant.foundationPos[j];
        if (present) {
            RestoreArea(p.x, p.y, p.x + kCardWidth, p.y + kCardHeight);
        }
        if (piles.foundations[j] == Card()) {
            graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
        } else {
            graphics->DrawCard(p.x, p.y, piles.foundations[j], WorkingBuffer(), false);
        }
    }
}

void BusyAcesGame::DrawTableau(bool present, int index) {
    if (graphics == nullptr) {
        return;
    }
    for (int i = 0; i < variant.pileTotal; ++i) {
        if (index >= 0 && i != index) {
            continue;
        }
        const Point p = variant.pilePos[i];
        if (present) {
            switch (variant.pileLook) {
            case PileLook::Depth:
                RestoreArea(p.x - kPileDepthX, p.y - kPileDepthY, p.x + kCardWidth,
                            p.y + kCardHeight);
                break;
            case PileLook::TopCard:
                RestoreArea(p.x, p.y, p.x + kCardWidth, p.y + kCardHeight);
                break;
            case PileLook::Fanned:
                RestoreArea(p.x, p.y, p.x + kCardWidth, kScreenHeight - 1);
                break;
            }
        }
        DrawPile(i);
    }
}

void BusyAcesGame::DrawPile(int pile) {
    const Point p = variant.pilePos[pile];
    const int buffer = WorkingBuffer();
    const int n = piles.tableauCount[pile];
    if (n == 0) {
        graphics->DrawEmptyPile(p.x, p.y, buffer);
        return;
    }
    switch (variant.pileLook) {
    case PileLook::Depth:
        graphics->DrawCardPile(p.x, p.y, piles.tableau[pile], n, buffer, -1, 0, 0);
        break;
    case PileLook::TopCard:
        graphics->DrawCard(p.x, p.y, PileTop(pile), buffer, false);
        break;
    case PileLook::Fanned:
        for (int k = 0; k < n; ++k) {
            graphics->DrawCard(p.x, p.y + k * variant.pileFanDy, piles.tableau[pile][k], buffer,
                               false);
        }
        break;
    }
}
