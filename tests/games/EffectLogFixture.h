#pragma once
// Any game fixture with a graphics manager (no artwork, drawing into a memory presenter) and a
// log of the sound effects the games play. The effect files are written into the test's folder,
// which is the working folder while the test runs.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/MusicEngine.h"
#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "tests/audio/EffectLog.h"
#include "toolkit/GraphicsManager.h"

template <class Fixture> class WithEffectLog : public Fixture {
protected:
    using Effects = std::vector<std::string>;

    void SetUp() override {
        Fixture::SetUp();
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(this->folder.Path());
        log = std::make_unique<EffectLog>(this->folder);
        SetPresenter(&presenter);
        graphics.Init(AllocateBuffer(800, 600), NoWindow, CreateDefaultPalette());
    }
    void TearDown() override {
        log.reset();
        MusicWanted = false;
        SetPresenter(nullptr);
        std::filesystem::current_path(previousFolder);
        Fixture::TearDown();
    }
    // A game of class `Game` dealt for game id `id` on the graphics manager.
    template <class Game> std::unique_ptr<Game> DealOnScreen(int32_t id) {
        auto game = std::make_unique<Game>(&graphics, id);
        game->NewGame(false);
        return game;
    }
    // The effects played since the last call, in order.
    Effects Played() { return log->Take(); }

    std::filesystem::path previousFolder;
    MemoryPresenter presenter;
    GraphicsManager graphics;
    std::unique_ptr<EffectLog> log;
};
