/*
 * Paints the table from the current piles into the working buffer, changing none of the game's
 * state. A full redraw runs every part in a fixed order with presenting off, while a single part
 * can be redrawn alone after a change. Rule options, the variant row and the card source held in
 * the hand decide how the waste and the reserve look. Without a graphics manager the waste,
 * reserve, choice and pile parts return at once.
 */
#include "games/stock/CanfieldGame.h"

// The drawing of the stock, the waste, the reserve, the offered cards, the foundations and the
// piles. Each operation asked to present restores its own area of the backdrop first and marks it
// dirty; the caller presents.

#include <span>

#include "toolkit/GraphicsManager.h"

bool CanfieldGame::Redraw(bool present) {
    return RedrawWholeTable(present, [this] {
        DrawStock(false);
        DrawWaste(false);
        DrawReserve(false);
        DrawFoundationPiles(false, -1, piles.baseCard, piles.foundations, foundationPos,
                            kFoundations);
        // Must come before the piles: once the base is chosen this restores backdrop even with
        // presenting off, and would wipe any pile card already painted there.
        DrawChoices(false);
        DrawTableau(false, -1);
    });
}

void CanfieldGame::DrawStock(bool present) {
    DrawStockPile(present, stockPos, RecycleLeft());
}

void CanfieldGame::DrawWaste(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point p = wastePos;
    if (present) {
        RestoreArea(p.x - 12, p.y - 6, p.x + kCardWidth + 30, p.y + kCardHeight);
    }
    const int buffer = WorkingBuffer();
    const int n = piles.wasteCount;
    if (n == 0) {
        // With three cards dealt at a time, 7 in the waste and fannedCount 2, the next branch fans
        // with a step of 10 pixels; at fannedCount 0 just the seventh card is drawn.
        graphics->DrawEmptyPile(p.x, p.y, buffer);
    } else if (GetCardsDealt() >= 2 && fannedCount > 0) {
        graphics->DrawCardPile(p.x, p.y, piles.waste, n, buffer, fannedCount, kWasteFanDx, 0);
    } else if (GetCardsDealt() >= 2) {
        graphics->DrawCard(p.x, p.y, piles.waste[n - 1], buffer, false);
    } else {
        graphics->DrawCardPile(p.x, p.y, piles.waste, n, buffer, -1, 0, 0);
    }
}

// Canfield shows only the reserve's top card; under a held top card the rest lie face down.
void CanfieldGame::DrawReserve(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point p = reservePos;
    if (present) {
        RestoreArea(p.x - 8, p.y - 4, p.x + kCardWidth + 30, p.y + kCardHeight);
    }
    const int buffer = WorkingBuffer();
    const int n = piles.reserveCount;
    // The count still includes the held card here, so a count of 1 means nothing lies beneath it
    // and the empty place is drawn.
    if (n > 0 && variant.canfieldScoring && handSource == kFromReserve) {
        if (n >= 2) {
            graphics->DrawBackPile(p.x, p.y, CardBack(), n, buffer, -1, 0, 0);
        } else {
            graphics->DrawEmptyPile(p.x, p.y, buffer);
        }
    } else if (n > 0) {
        graphics->DrawCardPile(p.x, p.y, piles.reserve, n, buffer, -1, 0, 0);
    } else if (variant.canfieldScoring) {
        graphics->DrawEmptyPile(p.x, p.y, buffer);
    }
}

void CanfieldGame::DrawChoices(bool present) {
    if (graphics == nullptr || variant.base != Base::Chosen) {
        return;
    }
    for (int k = 0; k < kChoices; ++k) {
        const Point p = ChoicePos(k);
        // A chosen base clears the slots in every redraw, so the offer disappears once choices
        // holds empty cards.
        if (present || piles.baseChosen) {
            RestoreArea(p.x - 8, p.y - 4, p.x + kCardWidth + 30, p.y + kCardHeight);
        }
        if (piles.choices[k] != Card()) {
            graphics->DrawCard(p.x, p.y, piles.choices[k], WorkingBuffer(), false);
        }
    }
}

void CanfieldGame::DrawTableau(bool present, int index) {
    if (graphics == nullptr) {
        return;
    }
    if (present) {
        // A negative index spans the first to the last pile. The area runs to the screen's bottom
        // because the pile may have been longer when last drawn.
        const Point first = CardPlace(index < 0 ? 0 : index, 0);
        const Point last = CardPlace(index < 0 ? kPiles - 1 : index, 0);
        RestoreArea(first.x, first.y, last.x + kCardWidth, kScreenHeight - 1);
    }
    const int buffer = WorkingBuffer();
    for (int p = 0; p < kPiles; ++p) {
        // A pile not in play gets no empty-place marker either.
        if ((index >= 0 && p != index) || !PileInPlay(p)) {
            continue;
        }
        const int n = piles.tableauCount[p];
        if (n == 0) {
            const Point at = CardPlace(p, 0);
            graphics->DrawEmptyPile(at.x, at.y, buffer);
        }
        // Bottom card first, so each later card overlaps the one before.
        for (int j = 0; j < n; ++j) {
            const Point at = CardPlace(p, j);
            graphics->DrawCard(at.x, at.y, piles.tableau[p][j], buffer, false);
        }
    }
}
