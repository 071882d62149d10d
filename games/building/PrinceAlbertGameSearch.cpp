#include "games/building/PrinceAlbertGame.h"

// The end test: a move is left when some sequence of moves gets somewhere: a face-down card
// turned, a card sent home or a reserve card played. Moving column tops between columns only
// leads there; until something gets somewhere the foundations, the reserve and the face-down
// cards stay as they are, so the search walks every arrangement of the face-up cards that such
// moves reach, once each, and looks in each for a way on.

#include <algorithm>
#include <array>
#include <string>

#include "framework/CardKinds.h"
#include "framework/MoveSearch.h"

namespace {

// The face-up cards of each column as the search moves them, as card kinds from the lowest up.
using FaceUp = std::array<std::string, PrinceAlbertGame::kColumns>;

} // namespace

// Columns with face-down cards keep them in place, so only columns without any are alike and
// may be told apart by their cards alone. A card moved into an empty column from a column it lay
// alone in, with nothing under it, changes nothing.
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
    FaceUp start;
    for (int c = 0; c < kColumns; ++c) {
        for (int k = faceDown[c]; k < counts[c]; ++k) {
            start[c].push_back(static_cast<char>(KindOfCard(columns[c][k])));
        }
    }
    auto keyOf = [this](const FaceUp& faceUp) {
        std::array<std::string, kColumns> parts;
        for (int c = 0; c < kColumns; ++c) {
            parts[c] = static_cast<char>(faceDown[c] > 0 ? c + 1 : 0);
            parts[c] += faceUp[c];
        }
        std::sort(parts.begin(), parts.end());
        std::string key;
        for (const std::string& part : parts) {
            key += part;
            key += '|';
        }
        return key;
    };
    auto isEmpty = [this](const FaceUp& faceUp, int c) {
        return faceUp[c].empty() && faceDown[c] == 0;
    };
    auto expand = [&](const FaceUp& faceUp, auto push) {
        for (int c = 0; c < kColumns; ++c) {
            const std::string& cards = faceUp[c];
            if (cards.empty()
                    ? faceDown[c] > 0 || reserveLeft
                    : goesHome[static_cast<int>(cards.back())] ||
                          (faceDown[c] + static_cast<int>(cards.size()) < kColumnCapacity &&
                           takesReserveCard[static_cast<int>(cards.back())])) {
                return true;
            }
        }
        for (int a = 0; a < kColumns; ++a) {
            const std::string& from = faceUp[a];
            if (from.empty()) {
                continue;
            }
            const Card moving = CardOfKind(from.back());
            const bool leavesSomething = from.size() > 1 || faceDown[a] > 0;
            bool triedEmpty = false;
            for (int b = 0; b < kColumns; ++b) {
                const std::string& to = faceUp[b];
                const bool fits =
                    isEmpty(faceUp, b)
                        ? leavesSomething && !triedEmpty
                        : !to.empty() &&
                              faceDown[b] + static_cast<int>(to.size()) < kColumnCapacity &&
                              FitsOn(moving, CardOfKind(to.back()), false);
                if (b == a || !fits) {
                    continue;
                }
                triedEmpty = triedEmpty || isEmpty(faceUp, b);
                FaceUp next = faceUp;
                next[b].push_back(next[a].back());
                next[a].pop_back();
                push(std::move(next));
            }
        }
        return false;
    };
    return SearchLeavesDealOpen(SearchForProgress(start, keyOf, expand));
}

bool PrinceAlbertGame::AnyMoveLeft() const {
    return handCount > 0 || deck.Remaining() > 0 || ColumnsLeadSomewhere();
}
