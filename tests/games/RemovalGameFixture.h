#pragma once
// What the tests of the click games share: a private store and undo folder, a fixed deal clock,
// slides without waiting, and helpers to click, read the newest snapshot and forge a damaged one.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "audio/MusicEngine.h"
#include "framework/GameBase.h"
#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "tests/games/EffectLogFixture.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PileLayout.h"
#include "toolkit/CardGeometry.h"
#include "toolkit/GraphicsManager.h"

namespace removal_test {

constexpr size_t kFrameBytes = 960; // the pack and the two card lists
constexpr size_t kTrailerBytes = 16;

// Little-endian bytes of a card as snapshots store it.
inline std::vector<uint8_t> CardBytes(Card card) {
    std::vector<uint8_t> bytes;
    for (const int32_t v : {card.GetSuit(), card.GetRank()}) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        }
    }
    return bytes;
}

// Replaces the newest snapshot by its payload with the bytes at `offset` overwritten, written
// through a fresh stack so that the file's guard is intact and only the game's own checks can
// refuse it.
inline void ForgeNewestSnapshot(const GameBase& game, size_t offset,
                                const std::vector<uint8_t>& patch) {
    std::vector<uint8_t> bytes = NewestSnapshotFile(game);
    ASSERT_GT(bytes.size(), offset + patch.size() + kTrailerBytes);
    bytes.resize(bytes.size() - kTrailerBytes);
    std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    UndoStack forger(game.Undos().Folder());
    for (int i = 1; i < game.UndoCount(); ++i) {
        ASSERT_TRUE(forger.Push(game.GameId(), {0}));
    }
    ASSERT_TRUE(forger.Push(game.GameId(), bytes));
}

// A game with its fields, points and pack open to the test.
template <class Base> class Crafted : public Base {
public:
    using Base::Base;
    typename Base::Fields& Mutable() { return this->fields; }
    Deck& MutableDeck() { return this->deck; }
    void SetPoints(int n) { this->points = n; }
    void EmptyPack() { DrainPack(this->deck); }
};

inline void Click(GameBase& game, Point at) {
    game.OnLButtonDown(MK_LBUTTON, at.x + 10, at.y + 10);
    game.OnLButtonUp(0, at.x + 10, at.y + 10);
}

class RemovalGameTest : public GameFixture {
protected:
    void TearDown() override {
        AutoGameOverOn = 1;
        GameFixture::TearDown();
    }

    template <class Game> std::unique_ptr<Game> StartGame(int32_t id) { return Deal<Game>(id); }
};

// The same with a graphics manager drawing into a memory presenter and a log of the effects.
class RemovalScreenTest : public WithEffectLog<RemovalGameTest> {
protected:
    template <class Game> std::unique_ptr<Game> StartOnScreen(int32_t id) {
        return DealOnScreen<Game>(id);
    }
};

} // namespace removal_test
