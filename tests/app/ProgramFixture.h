#pragma once
// The real program on the headless platform: its own settings folder and undo folder, the memory
// presenter as its screen and a script as its input. Slides run without waiting, since the
// script's clock only moves when a step says so.

#include "settings/RegistryRoutines.h"
#include "framework/GameBase.h"
#include "framework/UndoStack.h"
#include "platform/kit/Pixel.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "platform/window/HeadlessPlatform.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", temp.Path().c_str(), 1);
        Registry::UseFile(temp / "varnel-solitaire" / "settings.sqlite");
        UndoStack::SetDefaultFolder(temp / "undo");
        GameBase::SetSlideFrameTime(0);
    }
    void TearDown() override {
        UndoStack::SetDefaultFolder({});
        Registry::UseFile(temp / "unused.sqlite");
        unsetenv("XDG_CONFIG_HOME");
    }

    // A returning player who chose not to see the player dialog at start-up.
    static void RememberPlayer(const char* name) {
        RegistryKey preferences = RegistryKey::Create(SettingsPath("Preferences"));
        RegSetString(preferences, "HumanName", name);
        RegSetDword(preferences, "DontShowAgain", 1);
        // ... and who chose to start Klondike without its settings dialog.
        RegSetDword(RegistryKey::Create(SettingsPath("Klondike")), "DontShowAgain", 1);
    }

    // Every 20th pixel of the screen in both directions.
    std::vector<Pixel> Sample() {
        std::vector<Pixel> pixels;
        for (int y = 0; y < 600; y += 20) {
            for (int x = 0; x < 800; x += 20) {
                pixels.push_back(platform.Screen().PixelAt(x, y));
            }
        }
        return pixels;
    }

    bool ScreenShowsAPicture() {
        int lit = 0;
        for (Pixel p : Sample()) {
            lit += p != MakePixel(0, 0, 0) ? 1 : 0;
        }
        return lit > 100;
    }

    std::vector<Pixel> WholeScreen() { return ScreenPixels(platform.Screen()); }

    TempFolder temp;
    HeadlessPlatform platform;
};
