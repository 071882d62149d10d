#include "app/LaunchTable.h"

#include "app/MainWindow.h"
#include "framework/GameBase.h"
#include "games/GameFactory.h"
#include "games/building/BeleagueredCastleGame.h"
#include "games/building/FortressGame.h"
#include "games/building/FortyThievesGame.h"
#include "games/building/KingAlbertGame.h"
#include "games/building/SpiderGame.h"
#include "games/removal/CribbageSolitaireIGame.h"
#include "games/stock/BusyAcesGame.h"
#include "games/stock/CanfieldGame.h"
#include "games/stock/KlondikeGame.h"
#include "platform/window/FrameClock.h"
#include "platform/window/MessageQueue.h"
#include "toolkit/GraphicsManager.h"

namespace {

// Built once, from the titles and the game factory's entries.
std::array<GameLaunch, GameCount> BuildLaunches() {
    std::array<GameLaunch, GameCount> launches{};
    for (int32_t id = 1; id <= GameCount; ++id) {
        const GameEntry* entry = GameFactory::Find(id);
        launches[static_cast<size_t>(id - 1)] = {
            id, GameTitle(id).data(), entry != nullptr ? entry->create : nullptr,
            entry != nullptr ? entry->settingsAtLaunch : nullptr};
    }
    return launches;
}

const std::array<GameLaunch, GameCount> Launches = BuildLaunches();
constexpr auto Klondike = &Create<KlondikeGame>;
constexpr auto FortyThieves = &Create<FortyThievesGame>;
constexpr auto CribbageSolitaireI = &Create<CribbageSolitaireIGame>;
constexpr auto BeleagueredCastle = &Create<BeleagueredCastleGame>;
constexpr auto Fortress = &Create<FortressGame>;
constexpr auto KingAlbert = &Create<KingAlbertGame>;
constexpr auto Canfield = &Create<CanfieldGame>;
constexpr auto BusyAces = &Create<BusyAcesGame>;
constexpr auto BusyAcesSettings = &BusyAcesGame::RunLaunchSettings;
constexpr auto Spider = &Create<SpiderGame>;

const std::array<GameLaunch, GameCount> Launches{{
    {1, "Accordion", nullptr, nullptr},
    {2, "Aces Up", Klondike, nullptr},
    {3, "Agnes", nullptr, nullptr},
    {4, "Auld Lang Syne", nullptr, nullptr},
    {5, "Baroness", nullptr, nullptr},
    {6, "Beleaguered Castle", BeleagueredCastle, nullptr},
    {7, "Betrothal", nullptr, nullptr},
    {8, "Block Solitaire", nullptr, nullptr},
    {9, "Busy Aces", BusyAces, BusyAcesSettings},
    {10, "Calculation", nullptr, nullptr},
    {11, "Canfield", nullptr, nullptr},
    {12, "Chameleon", Canfield, nullptr},
    {13, "Chessboard", Fortress, nullptr},
    {14, "Citadel", BeleagueredCastle, nullptr},
    {15, "Cribbage Solitaire I", CribbageSolitaireI, nullptr},
    {16, "Cribbage Solitaire II", nullptr, nullptr},
    {17, "Decade", nullptr, nullptr},
    {18, "Emperor", FortyThieves, nullptr},
    {19, "Fortress", Fortress, nullptr},
    {20, "Fortune's Favor", nullptr, nullptr},
    {21, "Forty Thieves", FortyThieves, &FortyThievesGame::RunLaunchSettings},
    {22, "Four Kings", nullptr, nullptr},
    {23, "Four Seasons", BusyAces, BusyAcesSettings},
    {24, "Gate", nullptr, nullptr},
    {25, "Golf", nullptr, nullptr},
    {26, "Idiot's Delight", nullptr, nullptr},
    {27, "Indian", FortyThieves, nullptr},
    {28, "Joker Canfield", nullptr, nullptr},
    {29, "Joker Klondike", nullptr, nullptr},
    {30, "King Albert", KingAlbert, nullptr},
    {31, "Klondike", Klondike, nullptr},
    {32, "Limited", FortyThieves, nullptr},
    {33, "Lucas", FortyThieves, nullptr},
    {34, "Maria", FortyThieves, nullptr},
    {35, "Midshipman", FortyThieves, nullptr},
    {36, "Monte Carlo", nullptr, nullptr},
    {37, "Nestor", nullptr, nullptr},
    {38, "Number Ten", FortyThieves, nullptr},
    {39, "Octave", FortyThieves, nullptr},
    {40, "Poker Solitaire", nullptr, nullptr},
    {41, "Prince Albert", nullptr, nullptr},
    {42, "Puss In Corner", nullptr, nullptr},
    {43, "Pyramid I", nullptr, nullptr},
    {44, "Pyramid II", nullptr, nullptr},
    {45, "Quadrille", nullptr, nullptr},
    {46, "Rank and File", FortyThieves, nullptr},
    {47, "Rouge Et Noir", BusyAces, BusyAcesSettings},
    {48, "Scorpion", nullptr, nullptr},
    {49, "Selective Canfield", nullptr, nullptr},
    {50, "Simple Addition", nullptr, nullptr},
    {51, "Simplicity", BusyAces, BusyAcesSettings},
    {52, "Sir Tommy", nullptr, nullptr},
    {53, "Spider", Spider, &SpiderGame::RunLaunchSettings},
    {54, "Spiderette", Spider, nullptr},
    {55, "Storehouse", Canfield, nullptr},
    {56, "Streets and Alleys", BeleagueredCastle, nullptr},
    {57, "Take Fourteen", nullptr, nullptr},
    {58, "Thumb and Pouch", Klondike, nullptr},
    {59, "Whitehead", Klondike, nullptr},
    {60, "Will o' the Wisp", Spider, nullptr},
}};

} // namespace

const GameLaunch* FindGameLaunch(int32_t id) {
    if (id < 1 || id > GameCount) {
        return nullptr;
    }
    return &Launches[static_cast<size_t>(id - 1)];
}

bool LaunchGame(int32_t id) {
    const GameLaunch* launch = FindGameLaunch(id);
    if (launch == nullptr || launch->create == nullptr) {
        return false;
    }
    FrameClock::Current().Mark("game chosen");
    std::unique_ptr<GameBase> game = launch->create(Graphics.get(), id);
    if (launch->settingsAtLaunch != nullptr && !launch->settingsAtLaunch(*game)) {
        game->ClearHitLists();
        game.reset();
        MessageQueue::Current().Invalidate(MainWindowHandle);
        return false;
    }
    if (CurrentGame) {
        CurrentGame->ClearHitLists();
        CurrentGame.reset();
    }
    CurrentGame = std::move(game);
    CurrentGame->NewGame(false);
    return true;
}
