// The building games of the stock-dealing kind played through the real message loop: each game is
// chosen on the title screen, its settings dialog started where it has one, the stock pressed once,
// and Esc takes the player back to the title screen.

#include <string>

#include "framework/GameTitles.h"
#include "games/building/AuldLangSyneGame.h"
#include "games/building/CalculationGame.h"
#include "games/building/FortyThievesGame.h"
#include "games/building/SirTommyGame.h"
#include "games/building/SpiderGame.h"
#include "tests/app/StagedProgramFixture.h"

namespace {

constexpr uint32_t kDealSecond = 23; // the script clock's second at which the deals start

// The stock's top card of whichever class plays the current game.
template <class Game> Point StockOf() {
    const Point p = static_cast<Game&>(*CurrentGame).StockTopPosition();
    return {p.x + 10, p.y + 10};
}

struct Launch {
    int32_t id;
    // The settings dialog's "&Start" button, when the game opens with one.
    bool startsWithDialog;
    Point startButton;
    Point (*stock)();
};

constexpr Point kNoDialog{};
constexpr auto kFortyThieves = &StockOf<FortyThievesGame>;
constexpr auto kSpider = &StockOf<SpiderGame>;
constexpr auto kCalculation = &StockOf<CalculationGame>;
constexpr auto kSirTommy = &StockOf<SirTommyGame>;
constexpr auto kAuldLangSyne = &StockOf<AuldLangSyneGame>;

const Launch kLaunches[] = {
    {FortyThievesGame::kFortyThievesId, true, {316, 517}, kFortyThieves},
    {FortyThievesGame::kEmperorId, false, kNoDialog, kFortyThieves},
    {FortyThievesGame::kIndianId, false, kNoDialog, kFortyThieves},
    {FortyThievesGame::kLimitedId, false, kNoDialog, kFortyThieves},
    {FortyThievesGame::kLucasId, false, kNoDialog, kFortyThieves},
    {FortyThievesGame::kMariaId, false, kNoDialog, kFortyThieves},
    {FortyThievesGame::kMidshipmanId, false, kNoDialog, kFortyThieves},
    {FortyThievesGame::kNumberTenId, false, kNoDialog, kFortyThieves},
    {FortyThievesGame::kOctaveId, false, kNoDialog, kFortyThieves},
    {FortyThievesGame::kRankAndFileId, false, kNoDialog, kFortyThieves},
    {SpiderGame::kSpiderId, true, {316, 422}, kSpider},
    {SpiderGame::kSpideretteId, false, kNoDialog, kSpider},
    {SpiderGame::kWillOTheWispId, false, kNoDialog, kSpider},
    {CalculationGame::kCalculationId, true, {316, 380}, kCalculation},
    {CalculationGame::kFourKingsId, false, kNoDialog, kCalculation},
    {SirTommyGame::kSirTommyId, false, kNoDialog, kSirTommy},
    {SirTommyGame::kPussInCornerId, false, kNoDialog, kSirTommy},
    {AuldLangSyneGame::kAuldLangSyneId, true, {316, 375}, kAuldLangSyne},
};

class BuildingGamesEndToEndTest : public StagedProgramFixture {};

TEST_F(BuildingGamesEndToEndTest, EachGameLaunchesFromTheTitleDealsFromItsStockAndReturns) {
    RememberSilentPlayer("Ann");
    int gamesPlayed = 0;
    int packBefore = 0;
    std::deque<Stage> list;
    list.push_back(DismissTheLogo(kDealSecond));
    for (const Launch& launch : kLaunches) {
        const std::string title(GameTitle(launch.id));
        list.push_back(ChooseOnTitle(launch.id, title));
        if (launch.startsWithDialog) {
            list.push_back(StartFromTheDialog(launch.startButton, title));
        }
        list.push_back([this, launch, title, &packBefore] {
            SCOPED_TRACE(title);
            ASSERT_TRUE(CurrentGame);
            ASSERT_EQ(CurrentGame->GameId(), launch.id);
            EXPECT_EQ(CurrentGame->GetName(), title);
            EXPECT_EQ(CurrentGame->UndoCount(), 0);
            packBefore = CurrentGame->GetDeck().Remaining();
            const Point stock = launch.stock();
            Script().Click(stock.x, stock.y);
        });
        list.push_back([this, title, &gamesPlayed, &packBefore] {
            SCOPED_TRACE(title);
            EXPECT_LT(CurrentGame->GetDeck().Remaining(), packBefore);
            EXPECT_EQ(CurrentGame->UndoCount(), 1);
            ++gamesPlayed;
            Script().KeyDown(VK_ESCAPE, ScanCode::Escape);
        });
    }
    RunBackToTheTitle(std::move(list));
    EXPECT_EQ(gamesPlayed, static_cast<int>(std::size(kLaunches)));
}

} // namespace
