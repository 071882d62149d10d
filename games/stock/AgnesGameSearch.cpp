#include "games/stock/AgnesGame.h"

// The game-over search: after every change it decides whether the player still has a useful
// move. Useful is a card sent home, a face-down card turned or a reserve card played; while the
// stock has cards a press deals them. Moving runs between the columns only leads there, and until
// something useful happens the foundations and the reserve tops stay as they are, so Klondike's
// search over the arrangements of the columns decides, with the reserve tops as its cards in
// play. Its largest dead tables are small enough for each check to walk them afresh.

#include <vector>

// A deal is won only once no move is left: the last card in the hand is not home yet.
bool AgnesGame::CheckGameOver() {
    const bool noMoveLeft = !FindsMove();
    SettleOver(noMoveLeft, noMoveLeft && AllCardsHome());
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

bool AgnesGame::FindsMove() const {
    if (dragging || handCount > 0 || deck.Remaining() > 0) {
        return true;
    }
    for (int c = 0; c < kColumns; ++c) {
        if (piles.columnCount[c] > 0 && !ColumnHasFaceUp(c)) {
            return true;
        }
    }
    return ArrangementsFindProgressAfresh(kSearchPositions);
}

std::vector<Card> AgnesGame::CardsInPlay() const {
    std::vector<Card> tops;
    for (int pile = 0; pile < kReserves; ++pile) {
        const Card top = PlayableReserveTop(pile);
        if (top != Card()) {
            tops.push_back(top);
        }
    }
    return tops;
}
