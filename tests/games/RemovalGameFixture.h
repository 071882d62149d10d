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

// Little-endian bytes of a 32-bit value, and of a card, as snapshots store them.
inline std::vector<uint8_t> Int32Bytes(int32_t value) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    }
    return bytes;
}

inline std::vector<uint8_t> CardBytes(Card card) {
    std::vector<uint8_t> bytes = Int32Bytes(card.GetSuit());
    const std::vector<uint8_t> rank = Int32Bytes(card.GetRank());
    bytes.insert(bytes.end(), rank.begin(), rank.end());
    return bytes;
}

// Replaces the newest snapshot by the payload, written through a fresh stack so that the file's
// guard is intact and only the game's own checks can refuse it.
inline void ReplaceNewestSnapshot(const GameBase& game, const std::vector<uint8_t>& payload) {
    UndoStack forger(game.Undos().Folder());
    for (int i = 1; i < game.UndoCount(); ++i) {
        ASSERT_TRUE(forger.Push(game.GameId(), {0}));
    }
    ASSERT_TRUE(forger.Push(game.GameId(), payload));
}

// The newest snapshot's payload, without the file's guard.
inline std::vector<uint8_t> NewestSnapshotPayload(const GameBase& game) {
    std::vector<uint8_t> bytes = NewestSnapshotFile(game);
    bytes.resize(bytes.size() >= kTrailerBytes ? bytes.size() - kTrailerBytes : 0);
    return bytes;
}

// The newest snapshot again, with the bytes at `offset` overwritten.
inline void ForgeNewestSnapshot(const GameBase& game, size_t offset,
                                const std::vector<uint8_t>& patch) {
    std::vector<uint8_t> bytes = NewestSnapshotPayload(game);
    ASSERT_GT(bytes.size(), offset + patch.size());
    std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    ReplaceNewestSnapshot(game, bytes);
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
    // Replaces a card-art strip of the graphics manager by one of a single colour, so that the
    // screen shows exactly where that strip was drawn.
    static void PaintStrip(int& strip, int width, int height, Pixel colour) {
        const int previous = GetActiveBuffer();
        if (strip >= 0) {
            FreeBuffer(strip);
        }
        strip = AllocateBuffer(width, height);
        SetActiveBuffer(strip);
        FillActiveBuffer(colour);
        SetActiveBuffer(previous);
    }
    // The screen's pixels of that colour inside the inclusive rectangle.
    int PixelsOf(Pixel colour, int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                n += presenter.PixelAt(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }
    int PixelsOf(Pixel colour) const { return PixelsOf(colour, 0, 0, 799, 599); }
};

} // namespace removal_test
