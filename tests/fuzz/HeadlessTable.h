#pragma once
// The headless table the undo snapshots of every game are played on: the platform without a
// screen, a graphics manager, and a scratch folder of this process for the undo files and the
// settings store, removed again when the table goes.

#include "framework/GameBase.h"
#include "framework/UndoStack.h"
#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/registry/Registry.h"
#include "platform/window/HeadlessPlatform.h"
#include "toolkit/GraphicsManager.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

struct HeadlessTable {
    HeadlessTable() {
        folder =
            std::filesystem::temp_directory_path() / ("vs-fuzz-undo-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        UndoStack::SetDefaultFolder(folder / "undo");
        Registry::UseFile(folder / "settings.sqlite");
        GameBase::SetSlideFrameTime(0);
        SetPresenter(&presenter);
        graphics.Init(AllocateBuffer(800, 600), NoWindow, CreateDefaultPalette());
    }
    ~HeadlessTable() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    HeadlessTable(const HeadlessTable&) = delete;
    HeadlessTable& operator=(const HeadlessTable&) = delete;

    HeadlessPlatform platform;
    MemoryPresenter presenter;
    GraphicsManager graphics;
    std::filesystem::path folder;
};
