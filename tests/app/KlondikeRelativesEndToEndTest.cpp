// Klondike and its relatives played through the real message loop: each game is chosen on the
// title screen, its settings dialog started, a stock press made, and Esc takes the player back
// to the title screen.

#include <deque>
#include <functional>

#include "app/GameChooser.h"
#include "app/MainWindow.h"
#include "games/stock/AgnesGame.h"
#include "games/stock/JokerKlondikeGame.h"
#include "games/stock/QuadrilleGame.h"
#include "platform/window/MessageQueue.h"
#include "tests/app/ProgramFixture.h"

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

class KlondikeRelativesEndToEndTest : public ProgramFixture {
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

    std::deque<Stage> stages;
};

TEST_F(KlondikeRelativesEndToEndTest, EachGameLaunchesWithItsSettingsPlaysAndReturns) {
    RememberPlayer("Ann");
    RegSetDword(RegistryKey::Create(SettingsPath("Klondike")), "DontShowAgain", 0);
    RegSetDword(RegistryKey::Create(SettingsPath("Preferences\\20")), "SoundEnabled", 0);
    // A fixed start rank keeps the joker's naming dialog away from the start of the deal.
    RegSetDword(RegistryKey::Create(SettingsPath("Joker Klondike")), "StartCard", 12);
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
        // The dialog's own loop runs now: no game is current until it is started.
        list.push_back([this, launch] {
            SCOPED_TRACE(launch.name);
            EXPECT_FALSE(CurrentGame);
            Script().Click(launch.startButton.x, launch.startButton.y);
        });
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
    list.push_back([] { EXPECT_FALSE(CurrentGame); });
    Play(std::move(list));
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(gamesPlayed, static_cast<int>(std::size(kLaunches)));
}

} // namespace
