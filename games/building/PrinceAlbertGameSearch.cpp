#include "games/building/PrinceAlbertGame.h"

// The end test: a move is left when some sequence of moves gets somewhere: a face-down card
// turned, a card sent home or a reserve card played. Moving column tops between columns only
// leads there; until something gets somewhere the foundations, the reserve and the face-down
// cards stay as they are, so the search walks every arrangement of the face-up cards that such
// moves reach, once each, and looks in each for a way on.

#include <algorithm>

#include "framework/CardKinds.h"
#include "framework/PileArrangement.h"

namespace {

// The face-up cards of each column as the search moves them, from the lowest up, above the
// column's face-down cards.
using FaceUp = PileArrangement<PrinceAlbertGame::kColumns, PrinceAlbertGame::kColumnCapacity>;

} // namespace

// Which face-down cards lie under a column does not matter before one is turned, only how many.
// A card moved into an empty column from a column it lay alone in, with nothing under it,
// changes nothing.
bool PrinceAlbertGame::ColumnsLeadSomewhere() const {
    bool goesHome[kCardKinds] = {};
    bool takesReserveCard[kCardKinds] = {};
    bool reserveLeft = false;
    for (int kind = 0; kind < kCardKinds; ++kind) {
        const Card card = CardOfKind(kind);
        goesHome[kind] = card.GetRank() == Card::kAce || FitsSomeFoundation(card);
        for (const Card& spare : reserve) {
            takesReserveCard[kind] = takesReserveCard[kind] || FitsOn(spare, card, false);
        }
    }
    for (const Card& spare : reserve) {
        reserveLeft = reserveLeft || spare != Card();
    }
    if (std::any_of(std::begin(reserve), std::end(reserve), [&goesHome](Card spare) {
            return spare != Card() && goesHome[KindOfCard(spare)];
        })) {
        return true;
    }
    FaceUp start(kColumns);
    bool usefulCard = false;
    for (int c = 0; c < kColumns; ++c) {
        start.SetFaceDown(c, faceDown[c]);
        for (int k = faceDown[c]; k < counts[c]; ++k) {
            start.Push(c, columns[c][k]);
            usefulCard = usefulCard || goesHome[KindOfCard(columns[c][k])] ||
                         takesReserveCard[KindOfCard(columns[c][k])];
        }
    }
    // A way on: a column cleared down to face-down cards, a face-up top that goes home or takes a
    // reserve card, or an empty column for a reserve card.
    auto leadsOn = [&](const FaceUp& faceUp, int c) {
        if (faceUp.Empty(c)) {
            return faceDown[c] > 0 || reserveLeft;
        }
        const int top = KindOfCard(faceUp.Top(c));
        return goesHome[top] || (!faceUp.Full(c) && takesReserveCard[top]);
    };
    // Only such a column can lead on: without face-down cards, a useful card or a reserve card,
    // no arrangement has one.
    const bool faceDownLeft =
        std::any_of(std::begin(faceDown), std::end(faceDown), [](int32_t n) { return n > 0; });
    if (!usefulCard && !reserveLeft && !faceDownLeft) {
        return false;
    }
    auto expand = [&](const FaceUp& faceUp, auto push) {
        for (int c = 0; c < kColumns; ++c) {
            if (leadsOn(faceUp, c)) {
                return true;
            }
        }
        faceUp.ForEachTopCardMove([&](int c) { return faceUp.Vacant(c); },
                                  [&](int c) { return faceUp.Size(c) > 1 || faceDown[c] > 0; },
                                  [&](Card moving, int c) {
                                      return !faceUp.Empty(c) && !faceUp.Full(c) &&
                                             FitsOn(moving, faceUp.Top(c), false);
                                  },
                                  push);
        return false;
    };
    return ArrangementsLeadOn(start, expand);
}

bool PrinceAlbertGame::AnyMoveLeft() const {
    return handCount > 0 || deck.Remaining() > 0 || ColumnsLeadSomewhere();
}
