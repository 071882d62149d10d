#pragma once
// Game tests on a real graphics manager with the generated artwork, presented to a memory screen,
// for checks that compare what a move left on the screen with a full redraw.

#include <filesystem>

#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenPixels.h"
#include "toolkit/GraphicsManager.h"

class GameScreenFixture : public GameFixture {
protected:
    // screenFloats false gives a screen that cannot float a held run, so that it is drawn.
    explicit GameScreenFixture(int64_t clock, bool screenFloats = true)
        : dealClock(clock), presenter(800, 600, screenFloats) {}

    // The graphics manager finds the artwork relative to the working folder.
    void SetUp() override {
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(VS_DATA_DIR);
        UsePrivateStoreAndClock(dealClock);
        SetPresenter(&presenter);
        working = AllocateBuffer(800, 600);
        graphics.Init(working, NoWindow, CreateDefaultPalette());
    }
    void TearDown() override {
        SetPresenter(nullptr);
        GameFixture::TearDown();
        std::filesystem::current_path(previousFolder);
    }

    const int64_t dealClock;
    std::filesystem::path previousFolder;
    MemoryPresenter presenter;
    int working = -1;
    GraphicsManager graphics;
};
