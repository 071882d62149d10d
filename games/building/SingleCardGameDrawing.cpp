#include "games/building/SingleCardGame.h"

// The drawing of the dealing stock, the foundations and the piles. Each part asked to present
// restores its own area of the backdrop first and marks it dirty; the caller presents.

#include "toolkit/GraphicsManager.h"

namespace {

// The space a row fanned to the right leaves behind it for the drag image's shadow.
constexpr int kFanMargin = 10;

} // namespace

bool SingleCardGame::Redraw(bool present) {
    if (graphics != nullptr) {
        graphics->RestoreBackground(0, kScreenWidth - 1, 0, kScreenHeight - 1);
    }
    DrawDealingStock(false, layout.stock);
    DrawFoundations(false, -1);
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

void SingleCardGame::DrawFoundations(bool present, int index) {
    DrawFoundationPiles(present, index, baseCard, foundationTops, layout.foundations.data(),
                        kFoundations);
}

// A pile restores the area of its longest possible fan; cards past the screen's edge are
// clipped by the drawing itself.
void SingleCardGame::DrawPiles(bool present, int index) {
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
        DrawFannedPile(at, piles[p], pileCounts[p], 0, layout.fanDx, layout.fanDy);
    }
}
