#pragma once
// What the tests of the game classes share: a private undo folder and settings store, a fixed deal
// clock, slides without waiting, and mouse gestures sent straight to a game.

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "framework/GameBase.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/HeadlessPlatform.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "tests/support/TempFolder.h"

class GameFixture : public testing::Test {
protected:
    static constexpr int64_t kDealClock = 1766120000; // the clock every deal is seeded from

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

template <class Place> void Drag(GameBase& game, Place from, Place to) {
    game.OnLButtonDown(MK_LBUTTON, from.x, from.y);
    game.OnMouseMove(MK_LBUTTON, (from.x + to.x) / 2, (from.y + to.y) / 2);
    game.OnMouseMove(MK_LBUTTON, to.x, to.y);
    game.OnLButtonUp(0, to.x, to.y);
}

template <class Place> void Click(GameBase& game, Place at) {
    game.OnLButtonDown(MK_LBUTTON, at.x, at.y);
    game.OnLButtonUp(0, at.x, at.y);
}

template <class Place> Place Inside(Place p) {
    return {p.x + 10, p.y + 10};
}

inline std::vector<uint8_t> NewestSnapshotFile(const GameBase& game) {
    std::ifstream in(game.Undos().FileFor(game.UndoCount()), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Every drag from a registered source onto a target that accepts it, as (press, release) points.
template <class Place> std::vector<std::pair<Place, Place>> LegalDrags(GameBase& game) {
    std::vector<std::pair<Place, Place>> legal;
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
