// The open building games played through the real message loop: each game is chosen on the
// title screen, one legal move is dragged with the mouse, and Esc takes the player back.

#include <string>

#include "framework/GameTitles.h"
#include "games/building/BeleagueredCastleGame.h"
#include "games/building/FortressGame.h"
#include "games/building/KingAlbertGame.h"
#include "games/building/PrinceAlbertGame.h"
#include "games/building/ScorpionGame.h"
#include "tests/app/StagedProgramFixture.h"
#include "tests/support/GameGestures.h"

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

class OpenBuildingGamesEndToEndTest : public StagedProgramFixture {};

TEST_F(OpenBuildingGamesEndToEndTest, EachGameLaunchesFromTheTitleTakesAMoveAndReturns) {
    RememberSilentPlayer("Ann");
    int gamesPlayed = 0;
    std::deque<Stage> list;
    list.push_back(DismissTheLogo(kDealSecond));
    for (const int32_t id : kGames) {
        const std::string title(GameTitle(id));
        list.push_back(ChooseOnTitle(id, title));
        list.push_back([this, id, title] {
            SCOPED_TRACE(title);
            ASSERT_TRUE(CurrentGame);
            ASSERT_EQ(CurrentGame->GameId(), id);
            EXPECT_EQ(CurrentGame->GetName(), title);
            EXPECT_FALSE(CurrentGame->IsOver());
            EXPECT_EQ(CurrentGame->UndoCount(), 0);
            const auto drags = LegalDrags<Point>(*CurrentGame);
            ASSERT_FALSE(drags.empty()) << "the deal offers a move";
            Script().Drag(drags.front().first, drags.front().second);
        });
        list.push_back([this, title, &gamesPlayed] {
            SCOPED_TRACE(title);
            EXPECT_EQ(CurrentGame->UndoCount(), 1);
            EXPECT_FALSE(CurrentGame->IsDragging());
            ++gamesPlayed;
            Script().KeyDown(VK_ESCAPE, ScanCode::Escape);
        });
    }
    RunBackToTheTitle(std::move(list));
    EXPECT_EQ(gamesPlayed, static_cast<int>(std::size(kGames)));
}

} // namespace
