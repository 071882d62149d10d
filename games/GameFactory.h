#pragma once
// Which game class plays each game id, and the rule-settings dialog a game shows before its first
// deal. A game id whose class is not built yet has no entry, and choosing it does nothing.

#include <cstdint>
#include <memory>

class GameBase;
class GraphicsManager;

struct GameEntry {
    int32_t id;
    // Creates the game object.
    std::unique_ptr<GameBase> (*create)(GraphicsManager* graphics, int32_t id);
    // The rule-settings dialog in its launch form ("&Start"): true to start, false when it was
    // cancelled. Null: the game starts at once.
    bool (*settingsAtLaunch)(GameBase& game);
};

class GameFactory {
public:
    // The entry of a built game; null for any other id.
    static const GameEntry* Find(int32_t gameId);
    static std::unique_ptr<GameBase> Create(GraphicsManager* graphics, int32_t gameId);
};
