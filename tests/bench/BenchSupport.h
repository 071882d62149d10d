#pragma once
// What the game benchmarks share: a private settings store and undo folder, slides that do not
// wait, and a screen to draw on with the generated pictures and a memory presenter.

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "framework/GameBase.h"
#include "framework/UndoStack.h"
#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"

namespace bench_support {

inline std::filesystem::path BenchFolder() {
    static const std::filesystem::path folder = [] {
        char name[] = "/tmp/vs-bench-games-XXXXXX";
        return std::filesystem::path(mkdtemp(name));
    }();
    return folder;
}

inline void UseBenchStore() {
    Registry::UseFile(BenchFolder() / "settings.sqlite");
    UndoStack::SetDefaultFolder(BenchFolder() / "undo");
    GameBase::SetSlideFrameTime(0);
    AutoGameOverOn = 1;
}

struct BenchScreen {
    bool ready = false;
    MemoryPresenter memory;
    std::unique_ptr<GraphicsManager> graphics;

    BenchScreen() {
        SetDataFolder(VS_DATA_DIR);
        if (!EnterDataFolder()) {
            return;
        }
        SetPresenter(&memory);
        const int working = AllocateBuffer(800, 600);
        graphics = std::make_unique<GraphicsManager>();
        graphics->Init(working, NoWindow, CreateDefaultPalette());
        ready = true;
    }
    ~BenchScreen() { SetPresenter(nullptr); }
};

} // namespace bench_support
