// The open building games played through the real message loop: each game is chosen on the
// title screen, one legal move is dragged with the mouse, and Esc takes the player back.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/GameChooser.h"
#include "app/MainWindow.h"
#include "framework/GameTitles.h"
#include "games/building/BeleagueredCastleGame.h"
#include "games/building/FortressGame.h"
#include "games/building/KingAlbertGame.h"
#include "games/building/PrinceAlbertGame.h"
#include "games/building/ScorpionGame.h"
#include "platform/window/MessageQueue.h"
#include "tests/app/ProgramFixture.h"

namespace {

constexpr uint32_t kDealSecond = 31; // the script clock's second at which the deals start

constexpr int32_t kGames[] = {
    BeleagueredCastleGame::kBeleagueredCastleId,
    BeleagueredCastleGame::kCitadelId,
    BeleagueredCastleGame::kStreetsAndAlleysId,
    FortressGame::kFortressId,
    FortressGame::kChessboardId,
    KingAlbertGame::kKingAlbertId,
    PrinceAlbertGame::kPrinceAlbertId,
    ScorpionGame::kScorpionId,
};

// The first drag the current game accepts, as pointer positions.
std::optional<std::pair<Point, Point>> FirstLegalDrag() {
    for (size_t s = 0; s < CurrentGame->DragSourceCount(); ++s) {
        DragSource run = *CurrentGame->DragSourceByIndex(s);
        for (size_t t = 0; t < CurrentGame->DropTargetCount(); ++t) {
            DropTarget target = *CurrentGame->DropTargetByIndex(t);
            if (CurrentGame->CanDrop(&run, &target)) {
                return std::make_pair(Point{run.x + 5, run.y + 5},
                                      Point{target.left + 5, target.top + 5});
            }
        }
    }
    return std::nullopt;
}

class OpenBuildingGamesEndToEndTest : public ProgramFixture {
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

    std::deque<Stage> stages;
};

TEST_F(OpenBuildingGamesEndToEndTest, EachGameLaunchesFromTheTitleTakesAMoveAndReturns) {
    RememberPlayer("Ann");
    RegSetDword(RegistryKey::Create(SettingsPath("Preferences\\20")), "SoundEnabled", 0);
    int gamesPlayed = 0;
    std::deque<Stage> list;
    list.push_back([this] { Script().Click(400, 300).Advance(kDealSecond * 1000); });
    for (const int32_t id : kGames) {
        const std::string title(GameTitle(id));
        list.push_back([this, id, title] {
            SCOPED_TRACE(title);
            ASSERT_FALSE(CurrentGame);
            ASSERT_TRUE(TitleChooser.IsLoaded());
            const GameChooser::Point entry = TitleChooser.ScreenPoint(id - 1);
            Script().Click(entry.x + GameChooser::EntryWidth / 2,
                           entry.y + GameChooser::EntryHeight / 2);
        });
        list.push_back([this, id, title] {
            SCOPED_TRACE(title);
            ASSERT_TRUE(CurrentGame);
            ASSERT_EQ(CurrentGame->GameId(), id);
            EXPECT_EQ(CurrentGame->GetName(), title);
            EXPECT_FALSE(CurrentGame->IsOver());
            EXPECT_EQ(CurrentGame->UndoCount(), 0);
            const auto drag = FirstLegalDrag();
            ASSERT_TRUE(drag.has_value()) << "the deal offers a move";
            Script().Drag(drag->first, drag->second);
        });
        list.push_back([this, title, &gamesPlayed] {
            SCOPED_TRACE(title);
            EXPECT_EQ(CurrentGame->UndoCount(), 1);
            EXPECT_FALSE(CurrentGame->IsDragging());
            ++gamesPlayed;
            Script().KeyDown(VK_ESCAPE, ScanCode::Escape);
        });
    }
    list.push_back([] { EXPECT_FALSE(CurrentGame); });
    Play(std::move(list));
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(gamesPlayed, static_cast<int>(std::size(kGames)));
}

} // namespace
