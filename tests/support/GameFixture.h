#pragma once
// What the tests of the game classes share: a private undo folder and settings store, a fixed deal
// clock, slides without waiting, and mouse gestures sent straight to a game.

#include <gtest/gtest.h>

#include "framework/GameBase.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/HeadlessPlatform.h"
#include "settings/Preferences.h"
#include "tests/support/GameGestures.h"
#include "tests/support/TempFolder.h"

class GameFixture : public testing::Test {
protected:
    static constexpr int64_t kDealClock = 1766120000; // the clock every deal is seeded from

    void SetUp() override {
        UsePrivateStoreAndClock();
        AutoGameOverOn = 1;
    }
    // For fixtures that set the player's options in their own way or deal from another clock.
    void UsePrivateStoreAndClock(int64_t dealClock = kDealClock) {
        UndoStack::SetDefaultFolder(folder.Path() / "undo");
        Registry::UseFile(folder.Path() / "settings.sqlite");
        SetSecondsClock([dealClock] { return dealClock; });
        GameBase::SetSlideFrameTime(0);
    }
    void TearDown() override {
        SetSecondsClock({});
        UndoStack::SetDefaultFolder({});
    }

    HeadlessPlatform platform; // modal loops end when its empty script has run out
    TempFolder folder;
};
