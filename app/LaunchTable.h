#pragma once
// The sixty games of the title screen's chooser, by game id (the chooser entry plus one, in the
// alphabetical order of their titles), with what creates each one. A game whose class is not
// built yet has no factory, and choosing it does nothing.

#include <cstdint>
#include <memory>

#include "framework/GameTitles.h"

class GameBase;
class GraphicsManager;

struct GameLaunch {
    int32_t id;
    const char* title;
    // Creates the game object; null while the game's class is not built.
    std::unique_ptr<GameBase> (*create)(GraphicsManager* graphics, int32_t id);
    // The rule-settings dialog shown before the first deal in its launch form ("&Start"), for
    // the games that have one: true to start, false when it was cancelled. Null: none.
    bool (*settingsAtLaunch)(GameBase& game);
};

// The entry of a game id 1..60; null for any other id.
const GameLaunch* FindGameLaunch(int32_t id);

// Creates the game with the id, runs its settings dialog where it has one, makes it the current
// game and deals. False (nothing changes) when the game is not built or the dialog was
// cancelled; the title screen then stays as it was.
bool LaunchGame(int32_t id);
