#include "games/stock/KlondikeGame.h"

// The drawing of the stock, the waste, the foundations and the columns. Each operation asked to
// present restores its own area of the backdrop first and marks it dirty; the caller presents.

#include "toolkit/GraphicsManager.h"

// ---- Drawing -----------------------------------------------------------------------------------

void KlondikeGame::RestoreArea(int x1, int y1, int x2, int y2) {
    if (graphics == nullptr) {
        return;
    }
    graphics->RestoreBackground(x1, x2, y1, y2);
    MarkDirty({x1, y1, x2, y2});
}

bool KlondikeGame::Redraw(bool present) {
    if (graphics != nullptr) {
        graphics->RestoreBackground(0, kScreenWidth - 1, 0, kScreenHeight - 1);
    }
    DrawStock(false);
    DrawWaste(false);
    DrawFoundations(false, -1);
    DrawColumns(false, -1);
    ForgetScorePanel();
    DrawScorePanel(-1);
    DrawRootPanelControls();
    if (present) {
        MarkDirty({0, 0, kScreenWidth, kScreenHeight});
        PresentDirty();
    }
    return CheckGameOver();
}

void KlondikeGame::DrawStock(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point p = stockPos;
    if (present) {
        RestoreArea(p.x - 22, p.y - 11, p.x + kCardWidth, p.y + kCardHeight);
    }
    const bool canRedeal = !variant.rowDealStock && recyclesUsed < GetRecycles();
    graphics->DrawStock(p.x, p.y, CardBack(), deck.Remaining(), WorkingBuffer(), canRedeal);
}

void KlondikeGame::DrawWaste(bool present) {
    if (graphics == nullptr || variant.rowDealStock) {
        return;
    }
    const Point p = wastePos;
    if (present) {
        RestoreArea(p.x - 8, p.y - 4, p.x + kCardWidth + 3 * kWasteFanDx, p.y + kCardHeight);
    }
    const int buffer = WorkingBuffer();
    const int n = piles.wasteCount;
    if (n == 0) {
        graphics->DrawEmptyPile(p.x, p.y, buffer);
    } else if (GetCardsDealt() >= 2) {
        if (fannedCount <= 0) {
            graphics->DrawCard(p.x, p.y, piles.waste[n - 1], buffer, false);
        } else {
            graphics->DrawCardPile(p.x, p.y, piles.waste, n, buffer, fannedCount, kWasteFanDx, 0);
        }
    } else {
        graphics->DrawCardPile(p.x, p.y, piles.waste, n, buffer, -1, 0, 0);
    }
}

void KlondikeGame::DrawFoundations(bool present, int index) {
    if (graphics == nullptr) {
        return;
    }
    if (present) {
        if (index < 0) {
            RestoreArea(326, 78, 592, 162);
        } else {
            const Point p = foundationPos[index];
            RestoreArea(p.x - 4, p.y - 2, p.x + kCardWidth, p.y + kCardHeight);
        }
    }
    for (int f = 0; f < kFoundations; ++f) {
        if (index >= 0 && f != index) {
            continue;
        }
        const Point p = foundationPos[f];
        if (piles.foundations[f] == Card()) {
            graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
        } else {
            graphics->DrawFoundation(p.x, p.y, piles.foundations[f], WorkingBuffer(), startRank,
                                     -1);
        }
    }
}

void KlondikeGame::DrawColumns(bool present, int index) {
    if (graphics == nullptr) {
        return;
    }
    if (present) {
        if (index < 0) {
            RestoreArea(kColumnLeft, kColumnTop, 702, kScreenHeight - 1);
        } else {
            const Point p = CardPlace(index, 0);
            RestoreArea(p.x, kColumnTop, p.x + kCardWidth, kScreenHeight - 1);
        }
    }
    const int buffer = WorkingBuffer();
    for (int c = 0; c < kColumns; ++c) {
        if (index >= 0 && c != index) {
            continue;
        }
        const int n = piles.columnCount[c];
        if (n == 0) {
            const Point p = CardPlace(c, 0);
            graphics->DrawEmptyPile(p.x, p.y, buffer);
        }
        for (int i = 0; i < n; ++i) {
            const Point p = CardPlace(c, i);
            const bool faceDown =
                i < piles.faceDownCount[c] && variant.deal != Deal::TriangleFaceUp;
            if (faceDown) {
                graphics->DrawCardBack(p.x, p.y, CardBack(), buffer);
            } else {
                graphics->DrawCard(p.x, p.y, piles.columns[c][i], buffer, false);
            }
        }
    }
}
