#pragma once
// What the tests of the open building games share: a headless fixture with its own undo folder
// and settings store and a fixed deal clock, mouse gestures, the newest snapshot's bytes, and a
// view into a single-card game's piles so that tests can lay out positions of their own.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "framework/GameBase.h"
#include "framework/UndoStack.h"
#include "games/building/SingleCardGame.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/HeadlessPlatform.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "tests/support/TempFolder.h"

namespace building_test {

constexpr int64_t kDealClock = 1766120000; // the clock every deal is seeded from
constexpr int kSpade = 0;                  // colour 0
constexpr int kHeart = 1;                  // colour 1
constexpr int kClub = 2;                   // colour 0
constexpr int kDiamond = 3;                // colour 1
constexpr int kAce = 12;
constexpr int kKing = 11;
constexpr int kQueen = 10;
constexpr size_t kFrameBytes = 960;  // the frame every snapshot starts with
constexpr size_t kTrailerBytes = 16; // the guard every undo file ends with

class BuildingGameTest : public testing::Test {
protected:
    void SetUp() override {
        UndoStack::SetDefaultFolder(folder.Path() / "undo");
        Registry::UseFile(folder.Path() / "settings.sqlite");
        SetSecondsClock([] { return kDealClock; });
        GameBase::SetSlideFrameTime(0);
        AutoGameOverOn = 1;
    }
    void TearDown() override {
        SetSecondsClock({});
        UndoStack::SetDefaultFolder({});
    }

    HeadlessPlatform platform; // modal loops end when its empty script has run out
    TempFolder folder;
};

struct Spot {
    int x = 0;
    int y = 0;
};

inline Spot Inside(int x, int y) {
    return {x + 10, y + 10};
}

inline void Drag(GameBase& game, Spot from, Spot to) {
    game.OnLButtonDown(MK_LBUTTON, from.x, from.y);
    game.OnMouseMove(MK_LBUTTON, (from.x + to.x) / 2, (from.y + to.y) / 2);
    game.OnMouseMove(MK_LBUTTON, to.x, to.y);
    game.OnLButtonUp(0, to.x, to.y);
}

inline void Click(GameBase& game, Spot at) {
    game.OnLButtonDown(MK_LBUTTON, at.x, at.y);
    game.OnLButtonUp(0, at.x, at.y);
}

inline std::vector<uint8_t> NewestSnapshotFile(const GameBase& game) {
    std::ifstream in(game.Undos().FileFor(game.UndoCount()), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Every drag source and drop target pair that the game accepts, as pointer spots.
inline std::vector<std::pair<Spot, Spot>> LegalDrags(GameBase& game) {
    std::vector<std::pair<Spot, Spot>> legal;
    for (size_t s = 0; s < game.DragSourceCount(); ++s) {
        DragSource run = *game.DragSourceByIndex(s);
        for (size_t t = 0; t < game.DropTargetCount(); ++t) {
            DropTarget target = *game.DropTargetByIndex(t);
            if (game.CanDrop(&run, &target)) {
                legal.push_back({{run.x + 5, run.y + 5}, {target.left + 5, target.top + 5}});
            }
        }
    }
    return legal;
}

// Opens a single-card game's piles to the tests.
template <class Game> class Crafted : public Game {
public:
    using Game::Game;
    void ClearTable() {
        for (int p = 0; p < SingleCardGame::kMaxPiles; ++p) {
            SetPile(p, {});
        }
        for (Card& top : this->foundationTops) {
            top = Card();
        }
        while (this->deck.Remaining() > 0) {
            this->deck.NextCard();
        }
    }
    void SetPile(int p, const std::vector<Card>& cards) {
        this->pileCounts[p] = static_cast<int32_t>(cards.size());
        for (int i = 0; i < SingleCardGame::kMaxPileCapacity; ++i) {
            this->piles[p][i] = i < static_cast<int>(cards.size()) ? cards[i] : Card();
        }
    }
    void SetFoundation(int f, Card top) { this->foundationTops[f] = top; }
    void SetBase(Card base) { this->baseCard = base; }
    void SetPoints(int n) { this->points = n; }
    // Registers the hit lists and runs the end test again, as a move would.
    void Settle() { this->Redraw(false); }
    Spot EndSpot(int p) const {
        const auto at = this->CardPlace(p, this->PileSize(p) - 1);
        return Inside(at.x, at.y);
    }
    Spot NextSpot(int p) const {
        const auto at = this->CardPlace(p, this->PileSize(p));
        return Inside(at.x, at.y);
    }
    Spot FoundationSpot(int f) const {
        const auto at = this->FoundationPos(f);
        return Inside(at.x, at.y);
    }
};

// Every card of a single-card game's piles, hand excluded, with the cards implied under each
// foundation top counted from the base rank.
inline std::map<std::pair<int, int>, int> CardsInPlay(const SingleCardGame& game, int baseRank) {
    std::map<std::pair<int, int>, int> cards;
    for (int p = 0; p < game.GetLayout().pileCount; ++p) {
        for (int i = 0; i < game.PileSize(p); ++i) {
            ++cards[{game.PileCard(p, i).GetSuit(), game.PileCard(p, i).GetRank()}];
        }
    }
    for (int f = 0; f < SingleCardGame::kFoundations; ++f) {
        const Card top = game.FoundationTop(f);
        if (top == Card()) {
            continue;
        }
        for (int rank = baseRank;; rank = (rank + 1) % 13) {
            ++cards[{top.GetSuit(), rank}];
            if (rank == top.GetRank()) {
                break;
            }
        }
    }
    for (int i = 0; i < game.GetDeck().Remaining(); ++i) {
        ++cards[{game.GetDeck().PeekCard(i).GetSuit(), game.GetDeck().PeekCard(i).GetRank()}];
    }
    return cards;
}

inline bool HoldsWholePack(const std::map<std::pair<int, int>, int>& cards) {
    if (cards.size() != 52) {
        return false;
    }
    for (const auto& [card, count] : cards) {
        if (count != 1 || card.first < 0 || card.first > 3 || card.second < 0 || card.second > 12) {
            return false;
        }
    }
    return true;
}

} // namespace building_test
