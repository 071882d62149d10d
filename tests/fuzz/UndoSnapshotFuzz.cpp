// Feeds arbitrary snapshots to the undo of every built game. The first byte picks the game; the
// rest is the snapshot's payload, wrapped in a valid trailer so that the game's own checks, not
// the file's guard, are what meet the bytes. Whatever they hold, the game refuses them or takes
// a position it can go on playing from, and never reads or writes out of bounds.

#include "framework/GameBase.h"
#include "framework/UndoStack.h"
#include "games/GameFactory.h"
#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/registry/Registry.h"
#include "platform/window/HeadlessPlatform.h"
#include "toolkit/GraphicsManager.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kGameCount = 60;

// The headless table every input is played on, made once.
struct Table {
    Table() {
        folder =
            std::filesystem::temp_directory_path() / ("vs-fuzz-undo-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        UndoStack::SetDefaultFolder(folder / "undo");
        Registry::UseFile(folder / "settings.sqlite");
        GameBase::SetSlideFrameTime(0);
        SetPresenter(&presenter);
        graphics.Init(AllocateBuffer(800, 600), NoWindow, CreateDefaultPalette());
    }

    HeadlessPlatform platform;
    MemoryPresenter presenter;
    GraphicsManager graphics;
    std::filesystem::path folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Table table;
    if (size == 0) {
        return 0;
    }
    const int32_t id = 1 + data[0] % kGameCount;
    std::unique_ptr<GameBase> game = GameFactory::Create(&table.graphics, id);
    if (!game) {
        return 0;
    }
    game->NewGame(false);
    game->SaveUndo();
    // The game's newest snapshot file is replaced by the input.
    UndoStack(game->Undos().Folder()).Push(id, std::vector<uint8_t>(data + 1, data + size));
    game->Undo();
    // Whatever was taken must stand up to the next move's snapshot and another undo.
    game->SaveUndo();
    game->Undo();
    return 0;
}
