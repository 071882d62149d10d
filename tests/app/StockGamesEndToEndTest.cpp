// Busy Aces, Four Seasons, Rouge Et Noir, Simplicity and Fortune's Favor played through the real
// message loop: each game is chosen on the title screen, its settings dialog started where it has
// one, a stock click made, and Esc takes the player back to the title screen.

#include <deque>
#include <functional>
#include <string>

#include "app/GameChooser.h"
#include "app/MainWindow.h"
#include "games/stock/BusyAcesGame.h"
#include "games/stock/FortunesFavorGame.h"
#include "platform/window/MessageQueue.h"
#include "tests/app/ProgramFixture.h"

namespace {

constexpr uint32_t kDealSecond = 23; // the script clock's second at which the deals start
constexpr Point kStartButton = {316, 445};

struct Launch {
    int32_t id;
    const char* name;
    bool startsWithDialog;
};

const Launch kLaunches[] = {
    {BusyAcesGame::kBusyAcesId, "Busy Aces", true},
    {BusyAcesGame::kFourSeasonsId, "Four Seasons", true},
    {BusyAcesGame::kRougeEtNoirId, "Rouge Et Noir", true},
    {BusyAcesGame::kSimplicityId, "Simplicity", true},
    {FortunesFavorGame::kFortunesFavorId, "Fortune's Favor", false},
};

class StockGamesEndToEndTest : public ProgramFixture {
protected:
    using Stage = std::function<void()>;

    ScriptedMessageSource& Script() { return platform.Script(); }

    void Play(std::deque<Stage> list) {
        stages = std::move(list);
        Script().Call([this] { RunNextStage(); });
    }
    void RunNextStage() {
        Stage stage = std::move(stages.front());
        stages.pop_front();
        stage();
        if (!HasFatalFailure() && !stages.empty()) {
            Script().Call([this] { RunNextStage(); });
        }
    }

    static Point StockPoint() {
        if (auto* fortunes = dynamic_cast<FortunesFavorGame*>(CurrentGame.get())) {
            const Point p = fortunes->StockTopPosition();
            return {p.x + 10, p.y + 10};
        }
        const Point p = static_cast<BusyAcesGame&>(*CurrentGame).StockTopPosition();
        return {p.x + 10, p.y + 10};
    }
    static int WasteCount() {
        if (auto* fortunes = dynamic_cast<FortunesFavorGame*>(CurrentGame.get())) {
            return fortunes->GetWaste().Count();
        }
        return static_cast<BusyAcesGame&>(*CurrentGame).GetWaste().Count();
    }

    std::deque<Stage> stages;
};

TEST_F(StockGamesEndToEndTest, EachGameLaunchesFromTheTitlePlaysAndReturns) {
    RememberPlayer("Ann");
    RegSetDword(RegistryKey::Create(SettingsPath("Preferences\\20")), "SoundEnabled", 0);
    int gamesPlayed = 0;
    std::deque<Stage> list;
    list.push_back([this] { Script().Click(400, 300).Advance(kDealSecond * 1000); });
    for (const Launch& launch : kLaunches) {
        list.push_back([this, launch] {
            SCOPED_TRACE(launch.name);
            ASSERT_FALSE(CurrentGame);
            ASSERT_TRUE(TitleChooser.IsLoaded());
            const GameChooser::Point entry = TitleChooser.ScreenPoint(launch.id - 1);
            Script().Click(entry.x + GameChooser::EntryWidth / 2,
                           entry.y + GameChooser::EntryHeight / 2);
        });
        if (launch.startsWithDialog) {
            // The dialog's own loop runs now: no game is current until it is started.
            list.push_back([this, launch] {
                SCOPED_TRACE(launch.name);
                EXPECT_FALSE(CurrentGame);
                Script().Click(kStartButton.x, kStartButton.y);
            });
        }
        list.push_back([this, launch] {
            SCOPED_TRACE(launch.name);
            ASSERT_TRUE(CurrentGame);
            ASSERT_EQ(CurrentGame->GameId(), launch.id);
            EXPECT_EQ(CurrentGame->GetName(), launch.name);
            ASSERT_EQ(WasteCount(), 0);
            const Point stock = StockPoint();
            Script().Click(stock.x, stock.y);
        });
        list.push_back([this, launch, &gamesPlayed] {
            SCOPED_TRACE(launch.name);
            EXPECT_EQ(WasteCount(), 1);
            EXPECT_EQ(CurrentGame->UndoCount(), 1);
            ++gamesPlayed;
            Script().KeyDown(VK_ESCAPE, ScanCode::Escape);
        });
    }
    list.push_back([] { EXPECT_FALSE(CurrentGame); });
    Play(std::move(list));
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(gamesPlayed, static_cast<int>(std::size(kLaunches)));
}

} // namespace
