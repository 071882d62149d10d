#include "games/stock/GateGame.h"

// The drawing of the stock, the waste, the two posts, the foundations and the piles. Each
// operation asked to present restores its own area of the backdrop first and marks it dirty; the
// caller presents.

#include "toolkit/GraphicsManager.h"

bool GateGame::Redraw(bool present) {
    return RedrawWholeTable(present, [this] {
        DrawStock(false);
        DrawWaste(false);
        DrawPost(false, true);
        DrawPost(false, false);
        DrawFoundations(false, -1);
        DrawTableau(false, -1);
    });
}

void GateGame::DrawStock(bool present) {
    DrawStockPile(present, stockPos, RecycleLeft());
}

void GateGame::DrawWaste(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point p = wastePos;
    if (present) {
        RestoreArea(p.x - 12, p.y - 6, p.x + kCardWidth, p.y + kCardHeight);
    }
    if (piles.wasteCount == 0) {
        graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
    } else {
        graphics->DrawCardPile(p.x, p.y, piles.waste, piles.wasteCount, WorkingBuffer(), -1, 0, 0);
    }
}

// Each post card lies face up in its own slot; the last one sits a pixel higher while the post
// is full.
void GateGame::DrawPost(bool present, bool left) {
    if (graphics == nullptr) {
        return;
    }
    const Point first = left ? LeftPostPos(0) : RightPostPos(0);
    const Point last = left ? LeftPostPos(kPostCapacity - 1) : RightPostPos(kPostCapacity - 1);
    if (present) {
        RestoreArea(first.x - 8, first.y - 4, last.x + kCardWidth + (left ? 0 : 30),
                    last.y + kCardHeight);
    }
    const Card* post = left ? piles.leftPost : piles.rightPost;
    const int n = left ? piles.leftPostCount : piles.rightPostCount;
    for (int j = 0; j < n; ++j) {
        const Point at =
            j == n - 1 ? PostTopPosition(left) : (left ? LeftPostPos(j) : RightPostPos(j));
        graphics->DrawCard(at.x, at.y, post[j], WorkingBuffer(), false);
    }
}

void GateGame::DrawFoundations(bool present, int index) {
    DrawFoundationPiles(present, index, Card(0, piles.startRank), piles.foundations,
                        kFoundationPositions, kFoundations);
}

void GateGame::DrawTableau(bool present, int index) {
    if (graphics == nullptr) {
        return;
    }
    for (int p = 0; p < kPiles; ++p) {
        if (index >= 0 && p != index) {
            continue;
        }
        const Point at = CardPlace(p, 0);
        if (present) {
            RestoreArea(at.x, at.y, at.x + kCardWidth,
                        at.y + kCardHeight + kPileCapacity * kPileFanDy + 10);
        }
        const int n = piles.tableauCount[p];
        if (n == 0) {
            graphics->DrawEmptyPile(at.x, at.y, WorkingBuffer());
        }
        for (int j = 0; j < n; ++j) {
            const Point card = CardPlace(p, j);
            graphics->DrawCard(card.x, card.y, piles.tableau[p][j], WorkingBuffer(), false);
        }
    }
}
