/*
 * Keeps a constant table of launch entries, indexed by game id minus one, and starts games from
 * it. LaunchGame looks the id up, creates the game, lets its settings dialog accept or refuse, and
 * only then replaces CurrentGame and deals.
 */
#include "app/LaunchTable.h"

#include "app/GameChooser.h"
#include "app/MainWindow.h"
#include "framework/GameBase.h"
#include "games/GameFactory.h"
#include "platform/window/FrameClock.h"
#include "platform/window/MessageQueue.h"
#include "toolkit/GraphicsManager.h"

namespace {

// Built once, from the titles and the game factory's entries.
std::array<GameLaunch, GameCount> BuildLaunches() {
    std::array<GameLaunch, GameCount> launches{};
    for (int32_t id = 1; id <= GameCount; ++id) {
        const GameEntry* entry = GameFactory::Find(id);
        // Only the title's pointer is kept, so its characters must outlive the table. An id the
        // factory lacks gets null functions, and LaunchGame then returns false.
        launches[static_cast<size_t>(id - 1)] = {
            id, GameTitle(id).data(), entry != nullptr ? entry->create : nullptr,
            entry != nullptr ? entry->settingsAtLaunch : nullptr};
    }
    return launches;
}

const std::array<GameLaunch, GameCount> Launches = BuildLaunches();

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
    // The new game stays in a local until the dialog accepts it, so a cancel destroys it and
    // leaves CurrentGame untouched.
    if (launch->settingsAtLaunch != nullptr && !launch->settingsAtLaunch(*game)) {
        game->ClearHitLists();
        game.reset();
        MessageQueue::Current().Invalidate(MainWindowHandle);
        return false;
    }
    if (launch->settingsAtLaunch != nullptr) {
        FrameClock::Current().Mark("rule settings closed");
    }
    if (CurrentGame) {
        CurrentGame->ClearHitLists();
        CurrentGame.reset();
    }
    // The chooser's highlight picture serves the title screen only; it is read again on the way
    // back to it.
    TitleChooser.FreePicture();
    CurrentGame = std::move(game);
    CurrentGame->NewGame(false);
    return true;
}
