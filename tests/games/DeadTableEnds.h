#pragma once
// What a game does with a table on which no sequence of moves leads anywhere: it ends the deal at
// once, lost; without the automatic end it keeps the deal open, its cards still movable, until the
// player chooses "&End Game". `Game` checks the table it was given with Refresh().

#include <gtest/gtest.h>

#include <cstdint>

#include "framework/GameBase.h"
#include "settings/Preferences.h"
#include "toolkit/InputSteps.h"

template <class Game> void ExpectTheDealToEnd(Game& game) {
    game.Refresh();
    EXPECT_TRUE(game.IsOver());
    EXPECT_FALSE(game.IsWon());
}

template <class Game> void ExpectTheDealToWaitForEndGame(Game& game) {
    const int32_t automaticEnd = AutoGameOverOn;
    AutoGameOverOn = 0;
    game.Refresh();
    EXPECT_FALSE(game.IsOver());
    EXPECT_GT(game.DragSourceCount(), 0u);
    CommandId = kCommandEndGame;
    EXPECT_TRUE(game.HandleCommand());
    EXPECT_TRUE(game.IsOver());
    EXPECT_TRUE(game.EndedByUser());
    EXPECT_EQ(game.DragSourceCount(), 0u);
    AutoGameOverOn = automaticEnd;
}
