#include "games/GameFactory.h"

#include "games/building/BeleagueredCastleGame.h"
#include "games/building/FortressGame.h"
#include "games/building/FortyThievesGame.h"
#include "games/building/KingAlbertGame.h"
#include "games/stock/BusyAcesGame.h"
#include "games/stock/CanfieldGame.h"
#include "games/stock/GateGame.h"
#include "games/stock/KlondikeGame.h"

std::unique_ptr<GameBase> GameFactory::Create(GraphicsManager* graphics, int32_t gameId) {
    if (KlondikeGame::ServesGame(gameId)) {
        return std::make_unique<KlondikeGame>(graphics, gameId);
    }
    if (FortyThievesGame::ServesGame(gameId)) {
        return std::make_unique<FortyThievesGame>(graphics, gameId);
    }
    if (CanfieldGame::ServesGame(gameId)) {
        return std::make_unique<CanfieldGame>(graphics, gameId);
    }
    if (gameId == GateGame::kGateId) {
        return std::make_unique<GateGame>(graphics, gameId);
    }
    if (BeleagueredCastleGame::ServesGame(gameId)) {
        return std::make_unique<BeleagueredCastleGame>(graphics, gameId);
    }
    if (FortressGame::ServesGame(gameId)) {
        return std::make_unique<FortressGame>(graphics, gameId);
    }
    if (gameId == KingAlbertGame::kKingAlbertId) {
        return std::make_unique<KingAlbertGame>(graphics, gameId);
    }
    if (BusyAcesGame::ServesGame(gameId)) {
        return std::make_unique<BusyAcesGame>(graphics, gameId);
    }
    return nullptr;
}
