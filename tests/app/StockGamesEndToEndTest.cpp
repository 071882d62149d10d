// Busy Aces, Four Seasons, Rouge Et Noir, Simplicity and Fortune's Favor played through the real
// message loop: each game is chosen on the title screen, its settings dialog started where it has
// one, a stock click made, and Esc takes the player back to the title screen.

#include "games/stock/BusyAcesGame.h"
#include "games/stock/FortunesFavorGame.h"
#include "tests/app/StagedProgramFixture.h"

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

class StockGamesEndToEndTest : public StagedProgramFixture {
protected:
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
};

TEST_F(StockGamesEndToEndTest, EachGameLaunchesFromTheTitlePlaysAndReturns) {
    RememberSilentPlayer("Ann");
    int gamesPlayed = 0;
    std::deque<Stage> list;
    list.push_back(DismissTheLogo(kDealSecond));
    for (const Launch& launch : kLaunches) {
        list.push_back(ChooseOnTitle(launch.id, launch.name));
        if (launch.startsWithDialog) {
            list.push_back(StartFromTheDialog(kStartButton, launch.name));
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
    RunBackToTheTitle(std::move(list));
    EXPECT_EQ(gamesPlayed, static_cast<int>(std::size(kLaunches)));
}

} // namespace
