#pragma once
// What the tests of the game classes share: a private undo folder and settings store, a fixed deal
// clock, slides without waiting, and mouse gestures sent straight to a game.

#include <gtest/gtest.h>

#include <memory>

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

    // A game of class `Game` dealt without a screen: for game id `id`, or the one game of a class
    // that plays only one.
    template <class Game> static std::unique_ptr<Game> Deal(int32_t id) {
        auto game = std::make_unique<Game>(nullptr, id);
        game->NewGame(false);
        return game;
    }
    template <class Game> static std::unique_ptr<Game> Deal() {
        auto game = std::make_unique<Game>();
        game->NewGame(false);
        return game;
    }

    HeadlessPlatform platform; // modal loops end when its empty script has run out
    TempFolder folder;
};
