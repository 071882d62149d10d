// The Canfield family played through the real message loop: each game is chosen on the title
// screen, its settings dialog started where it has one, a stock press made, and Esc takes the
// player back to the title screen.

#include <string>

#include "framework/GameMenus.h"
#include "games/stock/CanfieldGame.h"
#include "games/stock/GateGame.h"
#include "tests/app/StagedProgramFixture.h"
#include "tests/support/WidgetClicks.h"
#include "toolkit/MenuItem.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/WidgetList.h"

namespace {

constexpr uint32_t kDealSecond = 23; // the script clock's second at which the deals start

struct Launch {
    int32_t id;
    const char* name;
    // The settings dialog's "&Start" button, when the game opens with one.
    bool startsWithDialog;
    Point startButton;
};

const Launch kLaunches[] = {
    {CanfieldGame::kCanfieldId, "Canfield", true, {316, 435}},
    {CanfieldGame::kSelectiveCanfieldId, "Selective Canfield", false, {}},
    {CanfieldGame::kStorehouseId, "Storehouse", false, {}},
    {CanfieldGame::kChameleonId, "Chameleon", false, {}},
    {GateGame::kGateId, "Gate", true, {316, 457}},
    {CanfieldGame::kJokerCanfieldId, "Joker Canfield", true, {316, 435}},
};

class CanfieldFamilyEndToEndTest : public StagedProgramFixture {
protected:
    // The stock's top card of whichever class plays the current game.
    static Point StockPoint() {
        if (auto* gate = dynamic_cast<GateGame*>(CurrentGame.get())) {
            const Point p = gate->StockTopPosition();
            return {p.x + 10, p.y + 10};
        }
        const auto& canfield = static_cast<CanfieldGame&>(*CurrentGame);
        const Point p = canfield.StockTopPosition();
        return {p.x + 10, p.y + 10};
    }
    static int WasteCount() {
        if (auto* gate = dynamic_cast<GateGame*>(CurrentGame.get())) {
            return gate->GetPiles().wasteCount;
        }
        return static_cast<CanfieldGame&>(*CurrentGame).GetPiles().wasteCount;
    }
};

TEST_F(CanfieldFamilyEndToEndTest, EachGameLaunchesFromTheTitlePlaysAndReturns) {
    RememberSilentPlayer("Ann");
    int gamesPlayed = 0;
    std::deque<Stage> list;
    list.push_back(DismissTheLogo(kDealSecond));
    for (const Launch& launch : kLaunches) {
        list.push_back(ChooseOnTitle(launch.id, launch.name));
        if (launch.startsWithDialog) {
            list.push_back(StartFromTheDialog(launch.startButton, launch.name));
        }
        list.push_back([this, launch] {
            SCOPED_TRACE(launch.name);
            ASSERT_TRUE(CurrentGame);
            ASSERT_EQ(CurrentGame->GameId(), launch.id);
            EXPECT_EQ(CurrentGame->GetName(), launch.name);
            if (launch.id == CanfieldGame::kSelectiveCanfieldId) {
                const Point choice = static_cast<CanfieldGame&>(*CurrentGame).ChoicePos(0);
                Script().Click(choice.x + 10, choice.y + 10);
            }
        });
        list.push_back([this, launch] {
            SCOPED_TRACE(launch.name);
            ASSERT_EQ(WasteCount(), 0);
            const Point stock = StockPoint();
            Script().Click(stock.x, stock.y);
        });
        list.push_back([this, launch] {
            SCOPED_TRACE(launch.name);
            EXPECT_GT(WasteCount(), 0);
            EXPECT_EQ(CurrentGame->UndoCount(), 1);
            if (launch.startsWithDialog) {
                Script().Click(Centre(CurrentGame->Menus()->OptionsMenu()->Title()).x,
                               Centre(CurrentGame->Menus()->OptionsMenu()->Title()).y);
            }
        });
        if (launch.startsWithDialog) {
            // "&Game Settings...", the Options popup's last entry, then "&Restart": a new deal
            // with the waste empty again, the old deal's undo step still on the stack.
            list.push_back([this, launch] {
                SCOPED_TRACE(launch.name);
                const PopupMenu* options = CurrentGame->Menus()->OptionsMenu();
                ASSERT_TRUE(options->IsShown());
                const Point entry = Centre(options->Controls()->Members().back());
                Script().Click(entry.x, entry.y);
            });
            list.push_back([this, launch] {
                SCOPED_TRACE(launch.name);
                Script().Click(launch.startButton.x, launch.startButton.y);
            });
            list.push_back([launch] {
                SCOPED_TRACE(launch.name);
                ASSERT_TRUE(CurrentGame);
                EXPECT_EQ(WasteCount(), 0);
                EXPECT_EQ(CurrentGame->UndoCount(), 1);
            });
        }
        list.push_back([this, &gamesPlayed] {
            ++gamesPlayed;
            Script().KeyDown(VK_ESCAPE, ScanCode::Escape);
        });
    }
    RunBackToTheTitle(std::move(list));
    EXPECT_EQ(gamesPlayed, static_cast<int>(std::size(kLaunches)));
}

} // namespace
