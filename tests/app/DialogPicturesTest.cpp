// Every dialog and menu of a Klondike session as the player sees it: the real program on the
// headless platform with the generated artwork, each dialog and popup opened where the player
// opens it and closed again. Closing must leave the screen exactly as it was before opening.
//
// With VS_DIALOG_PICTURES naming a folder, the screen of every open dialog and popup is written
// there as a PPM picture, for a person to look at.

#include "app/GameChooser.h"
#include "app/MainWindow.h"
#include "framework/GameBase.h"
#include "framework/HighScores.h"
#include "framework/HighScoresDialog.h"
#include "platform/kit/Kit.h"
#include "platform/registry/Registry.h"
#include "platform/window/HeadlessPlatform.h"
#include "settings/RegistryRoutines.h"
#include "tests/support/ScopedUndoFolder.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempFolder.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/MessageDialog.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Screen = std::vector<Pixel>;

// Cards slide in frames of real time, which a scripted session need not wait for.
constexpr int DefaultSlideFrameTime = 2;

void WritePicture(const std::string& file, const Screen& screen) {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n800 600\n255\n";
    for (Pixel p : screen) {
        const char rgb[3] = {char(PixelRed(p)), char(PixelGreen(p)), char(PixelBlue(p))};
        out.write(rgb, 3);
    }
}

class DialogPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", temp.Path().c_str(), 1);
        Registry::UseFile(temp / "varnel-solitaire" / "settings.sqlite");
        RegistryKey preferences = RegistryKey::Create(SettingsPath("Preferences"));
        RegSetString(preferences, "HumanName", "Ann");
        RegSetDword(preferences, "DontShowAgain", 1);
        // A button's click sound plays to its end before the click counts.
        RegistryKey options = RegistryKey::Create(SettingsPath("Preferences\\20"));
        RegSetDword(options, "SoundEnabled", 0);
        // Klondike starts without its settings dialog.
        RegSetDword(RegistryKey::Create(SettingsPath("Klondike")), "DontShowAgain", 1);
        GameBase::SetSlideFrameTime(0);
        const char* folder = std::getenv("VS_DIALOG_PICTURES");
        pictureFolder = folder != nullptr ? folder : "";
    }
    void TearDown() override {
        GameBase::SetSlideFrameTime(DefaultSlideFrameTime);
        Registry::UseFile(temp / "unused.sqlite");
        unsetenv("XDG_CONFIG_HOME");
    }

    Screen Shot() { return ScreenPixels(platform.Screen()); }

    // A clock step lets the loop that is running present what it drew before the next step. It
    // is kept to a millisecond: the game clock runs while a menu is open, and ten seconds of it
    // would change the score panel.
    void Look(const std::string& name, bool opensSomething = true) {
        script().Advance(1).Call([this, name, opensSomething] {
            const Screen open = Shot();
            if (!pictureFolder.empty()) {
                WritePicture(pictureFolder + "/" + name + ".ppm", open);
            }
            if (opensSomething) {
                EXPECT_NE(ScreenDifference(open, before), "same") << name << " showed nothing";
            }
        });
    }
    void RememberScreen() {
        script().Advance(1).Call([this] { before = Shot(); });
    }
    void ExpectScreenRestored(const std::string& name) {
        script().Advance(1).Call([this, name] {
            EXPECT_EQ(ScreenDifference(Shot(), before), "same") << "after " << name;
        });
    }
    // Opens, looks, closes and compares the screen with the one before opening.
    void OpenAndClose(const std::string& name, const std::function<void()>& open,
                      const std::function<void()>& close) {
        RememberScreen();
        open();
        Look(name);
        close();
        ExpectScreenRestored(name);
    }

    void StartKlondike() {
        const GameChooser::Point klondike = TitleChooser.ScreenPoint(30);
        script().Click(klondike.x + 80, klondike.y + 12);
        script().MouseMove(700, 580); // away from the bar
        RememberScreen();
    }
    // The background chooser with the theme typed in and taken with Enter.
    void ChooseTheme(int theme) {
        ChooseEntry(1, 2);
        Key(VK_BACK, ScanCode::Backspace);
        Key(uint32_t('0' + theme), ScanCode::Digit1 + uint32_t(theme - 1));
        Key(VK_RETURN, ScanCode::Enter);
        script().MouseMove(700, 580);
    }

    void RunAsTheGameDoes(const std::string& name, std::function<void()> runDialog) {
        RememberScreen();
        script().Call([runDialog] {
            runDialog();
            Graphics->PresentDirtyRects();
        });
        Look(name);
    }

    ScriptedMessageSource& script() { return platform.Script(); }
    void Key(uint32_t virtualKey, uint32_t scanCode) {
        script().KeyDown(virtualKey, scanCode).KeyUp(virtualKey, scanCode);
    }
    void Escape() { Key(VK_ESCAPE, ScanCode::Escape); }
    // A press on the bar away from the titles closes an open popup and touches nothing else.
    void CloseMenu() { script().Click(520, 16); }
    // A menu title of the game's bar: Game, Options, View, Help.
    void OpenMenu(int index) { script().Click(54 + 101 * index + 48, 16); }
    void ChooseEntry(int menu, int entry) {
        OpenMenu(menu);
        script().Click(54 + 101 * menu + 60, 35 + 20 * entry + 10);
    }

    TempFolder temp;
    ScopedUndoFolder undoFolder;
    HeadlessPlatform platform;
    std::string pictureFolder;
    Screen before;
};

TEST_F(DialogPicturesTest, EveryDialogAndMenuLeavesTheScreenAsItWas) {
    AddHighScore("Klondike", "Ann", 1234);
    AddHighScore("Klondike", "Bartholomew Longname", 980);
    AddHighScore("Klondike", "Cy", 75);

    script().Click(400, 300); // the logo
    // Once clicked, the Player button keeps its focus mark: the first round leaves it there.
    script().Click(60, 47).Click(483, 355).MouseMove(400, 300);
    OpenAndClose(
        "player-select", [&] { script().Click(60, 47); },
        [&] { script().Click(483, 355).MouseMove(400, 300); }); // Cancel, then off the button
    OpenAndClose(
        "you-must-enter-a-name",
        [&] {
            script().Click(60, 47);
            for (int i = 0; i < 3; ++i) {
                Key(VK_BACK, ScanCode::Backspace);
            }
            script().Click(316, 355); // OK with no name
        },
        [&] {
            Key(VK_RETURN, ScanCode::Enter); // the message box's OK
            script().Click(483, 355).MouseMove(400, 300);
        });

    StartKlondike();
    Look("klondike", false);

    const char* menus[] = {"menu-game", "menu-options", "menu-view", "menu-help"};
    for (int m = 0; m < 4; ++m) {
        OpenAndClose(
            menus[m], [&, m] { OpenMenu(m); }, [&] { Escape(); });
    }
    // The appearance choosers, also with their number stepped up by the Up key.
    const char* choosers[] = {"card-front", "card-back", "background"};
    for (int c = 0; c < 3; ++c) {
        const std::string name = choosers[c];
        OpenAndClose(
            name, [&, c] { ChooseEntry(1, c); },
            [&, name] {
                for (int step = 0; step < 3; ++step) {
                    Key(VK_UP, ScanCode::Keypad8);
                }
                Look(name + "-3");
                Escape();
            });
    }
    struct Entry {
        const char* name;
        int menu, entry;
        std::function<void()> close;
    };
    const std::vector<Entry> dialogs = {
        {"music", 1, 3, [&] { script().Click(473, 405); }}, // Cancel
        {"high-scores", 2, 0, [&] { script().Click(298, 425); }},
        {"rule-help", 3, 0,
         [&] {
             for (const char* page : {"rule-help-2", "rule-help-3"}) {
                 script().Click(575, 515); // ">>"
                 Look(page);
             }
             script().Click(400, 515); // OK
         }},
        {"about", 3, 1, [&] { script().Click(400, 455); }},
    };
    for (const Entry& d : dialogs) {
        OpenAndClose(
            d.name, [&] { ChooseEntry(d.menu, d.entry); }, d.close);
    }
    // What the end of a game opens: the message box, and the high scores with the new score
    // highlighted and "&Play Again". The steps after each call reach the dialog's own loop.
    RunAsTheGameDoes("no-moves-left", [] {
        MessageDialog(nullptr, "", MessageOk, "There are no moves left.").RunModal();
    });
    Escape();
    ExpectScreenRestored("no-moves-left");
    RunAsTheGameDoes("high-scores-after-a-game",
                     [] { HighScoresDialog("Klondike", 980, true).RunModal(); });
    script().Click(298, 395); // Close
    ExpectScreenRestored("high-scores-after-a-game");
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(script().StepsLeft(), 0u);
}

// The five other themes bring their own dialog art, menu art and colours.
TEST_F(DialogPicturesTest, EveryThemeDrawsItsDialogsAndMenus) {
    AddHighScore("Klondike", "Ann", 1234);
    script().Click(400, 300); // the logo
    StartKlondike();
    for (int theme = 1; theme <= 5; ++theme) {
        const std::string suffix = "-theme" + std::to_string(theme);
        ChooseTheme(theme);
        RememberScreen();
        Look("klondike" + suffix, false);
        OpenAndClose(
            "menu-options" + suffix, [&] { OpenMenu(1); }, [&] { CloseMenu(); });
        OpenAndClose(
            "card-back" + suffix, [&] { ChooseEntry(1, 1); }, [&] { Escape(); });
        OpenAndClose(
            "high-scores" + suffix, [&] { ChooseEntry(2, 0); }, [&] { script().Click(298, 425); });
        OpenAndClose(
            "music" + suffix, [&] { ChooseEntry(1, 3); }, [&] { script().Click(473, 405); });
    }
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(script().StepsLeft(), 0u);
}

} // namespace
