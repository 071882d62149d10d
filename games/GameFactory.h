#pragma once
// Creates the game object for a game id (1 to 60, the chooser entry's index plus one). The
// launch functions call it; an id whose game is not built yet gives no object.

#include <cstdint>
#include <memory>

class GameBase;
class GraphicsManager;

class GameFactory {
public:
    static std::unique_ptr<GameBase> Create(GraphicsManager* graphics, int32_t gameId);
};
