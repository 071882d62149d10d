// Klondike and its relatives played through the real message loop: each game is chosen on the
// title screen, its settings dialog started, a stock press made, and Esc takes the player back
// to the title screen.

#include "games/stock/AgnesGame.h"
#include "games/stock/JokerKlondikeGame.h"
#include "games/stock/QuadrilleGame.h"
#include "tests/app/StagedProgramFixture.h"

namespace {

constexpr uint32_t kDealSecond = 23; // the script clock's second at which the deals start

struct Launch {
    int32_t id;
    const char* name;
    Point startButton; // "&Start" of the settings dialog shown before the first deal
};

const Launch kLaunches[] = {
    {KlondikeGame::kKlondikeId, "Klondike", {316, 500}},
    {KlondikeGame::kJokerKlondikeId, "Joker Klondike", {316, 500}},
    {KlondikeGame::kAgnesId, "Agnes", {316, 420}},
    {QuadrilleGame::kId, "Quadrille", {316, 425}},
};

class KlondikeRelativesEndToEndTest : public StagedProgramFixture {
protected:
    static Point StockPoint() {
        Point p;
        if (auto* quadrille = dynamic_cast<QuadrilleGame*>(CurrentGame.get())) {
            p = quadrille->StockTopPosition();
        } else {
            p = static_cast<KlondikeGame&>(*CurrentGame).StockTopPosition();
        }
        return {p.x + 10, p.y + 10};
    }
    // Cards the stock press laid out: the waste, or Agnes' reserve piles.
    static int TurnedCards() {
        if (auto* quadrille = dynamic_cast<QuadrilleGame*>(CurrentGame.get())) {
            return quadrille->Waste().Count();
        }
        if (auto* agnes = dynamic_cast<AgnesGame*>(CurrentGame.get())) {
            int n = 0;
            for (int pile = 0; pile < AgnesGame::kReserves; ++pile) {
                n += agnes->ReserveCount(pile);
            }
            return n;
        }
        return static_cast<KlondikeGame&>(*CurrentGame).GetPiles().wasteCount;
    }
};

TEST_F(KlondikeRelativesEndToEndTest, EachGameLaunchesWithItsSettingsPlaysAndReturns) {
    RememberSilentPlayer("Ann");
    RegSetDword(RegistryKey::Create(SettingsPath("Klondike")), "DontShowAgain", 0);
    // A fixed start rank keeps the joker's naming dialog away from the start of the deal.
    RegSetDword(RegistryKey::Create(SettingsPath("Joker Klondike")), "StartCard", 12);
    int gamesPlayed = 0;
    std::deque<Stage> list;
    list.push_back(DismissTheLogo(kDealSecond));
    for (const Launch& launch : kLaunches) {
        list.push_back(ChooseOnTitle(launch.id, launch.name));
        list.push_back(StartFromTheDialog(launch.startButton, launch.name));
        list.push_back([this, launch] {
            SCOPED_TRACE(launch.name);
            ASSERT_TRUE(CurrentGame);
            ASSERT_EQ(CurrentGame->GameId(), launch.id);
            EXPECT_EQ(CurrentGame->GetName(), launch.name);
            EXPECT_EQ(TurnedCards(), 0);
            const Point stock = StockPoint();
            Script().Click(stock.x, stock.y);
        });
        list.push_back([this, launch, &gamesPlayed] {
            SCOPED_TRACE(launch.name);
            EXPECT_GT(TurnedCards(), 0);
            EXPECT_GE(CurrentGame->UndoCount(), 1);
            ++gamesPlayed;
            Script().KeyDown(VK_ESCAPE, ScanCode::Escape);
        });
    }
    RunBackToTheTitle(std::move(list));
    EXPECT_EQ(gamesPlayed, static_cast<int>(std::size(kLaunches)));
}

} // namespace
