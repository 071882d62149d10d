// A request to close while the program is busy: Klondike's deal with its effects holds the main
// thread for seconds. SIGTERM, SIGINT and SIGHUP all ask the program to close (the close box
// takes the same way through the message queue); the program must then end within a second,
// with its undo files removed and its store intact, rather than after the deal.

#include "app/MainWindow.h"
#include "framework/GameMenus.h"
#include "games/stock/KlondikeGame.h"
#include "settings/Preferences.h"
#include "tests/app/StagedProgramFixture.h"
#include "tests/support/WidgetClicks.h"
#include "toolkit/MenuItem.h"
#include "toolkit/PopupMenu.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kDealSecond = 23;
constexpr size_t kNewGameEntry = 2;
// A press on Klondike's stock turns a card, which first writes an undo file.
constexpr Point kStock{125, 120};

class CloseDuringDealTest : public StagedProgramFixture {
protected:
    static const GameMenus& Menus() { return *CurrentGame->Menus(); }

    int UndoFilesLeft() const {
        int count = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(temp / "undo", error)) {
            count += entry.path().filename().string().starts_with("UNDO") ? 1 : 0;
        }
        return count;
    }
};

TEST_F(CloseDuringDealTest, ASignalDuringADealEndsTheProgramWithinASecond) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        RememberPlayer("Ann");
        Clock::time_point signalledAt;
        std::thread closer;
        int undoFilesBeforeTheDeal = 0;
        Play({
            DismissTheLogo(kDealSecond),
            [] { SoundEffectsOn = 0; }, // the first deal is silent, to be quick
            ChooseOnTitle(KlondikeGame::kKlondikeId, "Klondike"),
            [&] {
                ASSERT_TRUE(CurrentGame);
                Script().Click(kStock.x, kStock.y);
            },
            [&] { ClickCentre(Script(), Menus().GameMenu()->Title()); },
            [&] {
                undoFilesBeforeTheDeal = UndoFilesLeft();
                ASSERT_TRUE(Menus().GameMenu()->IsShown());
                // "&New Game" deals again, now with every card's effect: seconds of waiting.
                SoundEffectsOn = 1;
                ClickCentre(Script(), Menus().GameMenu()->Controls()->Members()[kNewGameEntry]);
                closer = std::thread([&signalledAt, signal] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    signalledAt = Clock::now();
                    kill(getpid(), signal);
                });
            },
        });
        EXPECT_EQ(WinMain(), 0);
        const auto ended = Clock::now();
        if (closer.joinable()) {
            closer.join();
        }
        EXPECT_LT(ended - signalledAt, std::chrono::seconds(1));
        EXPECT_FALSE(CurrentGame);
        EXPECT_GE(undoFilesBeforeTheDeal, 1) << "the stock press writes an undo file";
        EXPECT_EQ(UndoFilesLeft(), 0);
        // The store is whole: it opens and holds the player.
        EXPECT_EQ(
            RegReadString(RegistryKey::OpenForReading(SettingsPath("Preferences")), "HumanName"),
            "Ann");
        EXPECT_EQ(Script().StepsLeft(), 0u);
    }
}

} // namespace
