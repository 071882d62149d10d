#include "games/building/SingleCardGame.h"

// The drawing of the dealing stock, the foundations and the piles. Each part asked to present
// restores its own area of the backdrop first and marks it dirty; the caller presents.

#include "toolkit/GraphicsManager.h"

namespace {

// The space a row fanned to the right leaves behind it for the drag image's shadow.
constexpr int kFanMargin = 10;

} // namespace

void SingleCardGame::RestoreArea(int x1, int y1, int x2, int y2) {
    if (graphics == nullptr) {
        return;
    }
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, kScreenWidth - 1);
    y2 = std::min(y2, kScreenHeight - 1);
    graphics->RestoreBackground(x1, x2, y1, y2);
    MarkDirty({x1, y1, x2, y2});
}

bool SingleCardGame::Redraw(bool present) {
    if (graphics != nullptr) {
        graphics->RestoreBackground(0, kScreenWidth - 1, 0, kScreenHeight - 1);
    }
    DrawDealingStock(false);
    DrawFoundationPiles(false, -1);
    DrawPiles(false, -1);
    DrawExtras(false);
    ForgetScorePanel();
    DrawScorePanel(-1);
    DrawRootPanelControls();
    if (present) {
        MarkDirty({0, 0, kScreenWidth, kScreenHeight});
        PresentDirty();
    }
    RegisterHitLists();
    return CheckGameOver();
}

// The pack lies at the stock's place only while the deal lasts; afterwards nothing is drawn.
void SingleCardGame::DrawDealingStock(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point s = layout.stock;
    if (present) {
        RestoreArea(s.x - 22, s.y - 11, s.x + kCardWidth, s.y + kCardHeight);
    }
    if (deck.Remaining() > 0) {
        graphics->DrawStock(s.x, s.y, CardBack(), deck.Remaining(), WorkingBuffer(), true);
    }
}

void SingleCardGame::DrawFoundationPiles(bool present, int index) {
    if (graphics == nullptr) {
        return;
    }
    for (int f = 0; f < kFoundations; ++f) {
        if (index >= 0 && f != index) {
            continue;
        }
        const Point p = layout.foundations[f];
        if (present) {
            RestoreArea(p.x - 4, p.y - 2, p.x + kCardWidth, p.y + kCardHeight);
        }
        if (foundationTops[f] == Card()) {
            graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
        } else {
            graphics->DrawFoundation(p.x, p.y, foundationTops[f], WorkingBuffer(),
                                     baseCard.GetRank(), -1);
        }
    }
}

// A pile restores the area of its longest possible fan; cards past the screen's edge are
// clipped by the drawing itself.
void SingleCardGame::DrawPiles(bool present, int index) {
    if (graphics == nullptr) {
        return;
    }
    const int buffer = WorkingBuffer();
    for (int p = 0; p < layout.pileCount; ++p) {
        if (index >= 0 && p != index) {
            continue;
        }
        const Point at = layout.piles[p];
        if (present) {
            const Point last = CardPlace(p, layout.pileCapacity - 1);
            const int margin = layout.fanDx > 0 ? kFanMargin : 0;
            RestoreArea(at.x, at.y, last.x + kCardWidth + margin, last.y + kCardHeight);
        }
        if (pileCounts[p] == 0) {
            graphics->DrawEmptyPile(at.x, at.y, buffer);
        }
        for (int k = 0; k < pileCounts[p]; ++k) {
            const Point c = CardPlace(p, k);
            graphics->DrawCard(c.x, c.y, piles[p][k], buffer, false);
        }
    }
}
