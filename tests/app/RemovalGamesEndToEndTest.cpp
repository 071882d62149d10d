// The removal games played through the real message loop: each game is chosen on the title
// screen, its settings dialog started where it has one, one move made with the mouse, and Esc
// takes the player back to the title screen.

#include <string>

#include "framework/GameTitles.h"
#include "games/removal/AccordionGame.h"
#include "games/removal/BaronessGame.h"
#include "games/removal/BetrothalGame.h"
#include "games/removal/BlockSolitaireGame.h"
#include "games/removal/DecadeGame.h"
#include "games/removal/GolfGame.h"
#include "games/removal/IdiotsDelightGame.h"
#include "games/removal/MonteCarloGame.h"
#include "games/removal/NestorGame.h"
#include "games/removal/PyramidGame.h"
#include "games/removal/SimpleAdditionGame.h"
#include "games/removal/TakeFourteenGame.h"
#include "tests/app/StagedProgramFixture.h"
#include "toolkit/GraphicsManager.h"

namespace {

// A table ties each game's id to a function that finds its move, and the test turns the table into
// a queue of stages. For each game one stage clicks the title entry, another presses the start
// button if a dialog opens, the next finds and queues the move, and the last checks the undo count
// and presses Esc. Nothing runs while the queue is built; the stages run in order once
// RunBackToTheTitle starts the program. The move finders read CurrentGame, so they work only
// inside a stage that follows the game's launch.
constexpr uint32_t kDealSecond = 23; // the script clock's second at which the deals start

// Shifts a card's position 10 pixels right and down so that a press lands inside the card and not
// on its corner: {100, 50} becomes {110, 60}.
Point Into(Point card) {
    return {card.x + 10, card.y + 10};
}

// Each game's first move, found in the position the deal left: a list of presses (a drag when
// `drag` is set) that leaves one undo step.
struct Move {
    // For a drag, exactly the first two points are used, the start and then the drop. Otherwise
    // each point is clicked in turn. An empty list means that no move was found.
    std::vector<Point> presses;
    bool drag = false;
};

// The cast is unchecked: a game must be running and must be of type Game. The launching stage
// asserts the game's id before it calls a move finder.
template <class Game> Game& Current() {
    return static_cast<Game&>(*CurrentGame);
}

Move StockPress(Point stockTop) {
    return {{Into(stockTop)}};
}

Move FirstExposedCard() {
    auto& game = Current<ExposedCardsGame>();
    return {{Into(game.ExposedPosition(0))}};
}

Move PyramidStock() {
    return StockPress(PyramidGame::kStockPos);
}
Move GolfStock() {
    return StockPress(Current<GolfGame>().StockTopPosition());
}
Move BaronessStock() {
    // The top card's place depends on how many cards remain in the deck, so it is worked out from
    // the running game and not kept in the table.
    const Point stock = Current<BaronessGame>().StockPosition();
    return StockPress(
        GraphicsManager::GetStockTopPosition(stock.x, stock.y, CurrentGame->GetDeck().Remaining()));
}
Move NestorStock() {
    const Point stock = Current<NestorGame>().StockPosition();
    return StockPress(
        GraphicsManager::GetStockTopPosition(stock.x, stock.y, CurrentGame->GetDeck().Remaining()));
}
Move BetrothalStock() {
    const Point stock = Current<BetrothalGame>().StockPosition();
    return StockPress(
        GraphicsManager::GetStockTopPosition(stock.x, stock.y, CurrentGame->GetDeck().Remaining()));
}
Move IdiotsStock() {
    return StockPress(Current<IdiotsDelightGame>().StockTopPosition());
}

// Two touching cards of one rank; a deal without any is over at once.
Move MonteCarloPair() {
    auto& game = Current<MonteCarloGame>();
    for (int a = 0; a < 25; ++a) {
        // Starting at a + 1 looks at each pair once and never pairs a cell with itself.
        for (int b = a + 1; b < 25; ++b) {
            // Cells are numbered row by row, five to a row: 7 is row 1, column 2.
            const MonteCarloGame::Cell ca{a / 5, a % 5};
            const MonteCarloGame::Cell cb{b / 5, b % 5};
            if (MonteCarloGame::Touch(ca, cb) &&
                game.GetFields().grid[ca.row][ca.column].GetRank() ==
                    game.GetFields().grid[cb.row][cb.column].GetRank()) {
                return {{Into(MonteCarloGame::CellPosition(ca.row, ca.column)),
                         Into(MonteCarloGame::CellPosition(cb.row, cb.column))}};
            }
        }
    }
    // The empty move fails the stage's check on presses, which ends the run.
    return {};
}

// A card that matches the one next to it on its left.
Move AccordionMatch() {
    auto& game = Current<AccordionGame>();
    // Place 0 has no left neighbour, so the search starts at 1.
    for (int p = 1; p < AccordionGame::kLine; ++p) {
        if (AccordionGame::IsMatch(game.GetFields().line[p], game.GetFields().line[p - 1])) {
            // The order matters: the card at p is picked up and dropped on the one at p - 1.
            return {
                {Into(AccordionGame::PlacePosition(p)), Into(AccordionGame::PlacePosition(p - 1))},
                true};
        }
    }
    return {};
}

struct Launch {
    int32_t id;
    // The settings dialog's "&Start" button, when the game opens with one.
    bool startsWithDialog;
    // Read only when startsWithDialog is set; the other rows hold kNoDialog.
    Point startButton;
    // Called after the deal, since the move depends on the cards that lie there.
    Move (*move)();
};

constexpr Point kNoDialog{};

const Launch kLaunches[] = {
    {AccordionGame::kId, false, kNoDialog, &AccordionMatch},
    {BaronessGame::kId, false, kNoDialog, &BaronessStock},
    {BetrothalGame::kId, false, kNoDialog, &BetrothalStock},
    {BlockSolitaireGame::kId, false, kNoDialog, &FirstExposedCard},
    {DecadeGame::kId, false, kNoDialog, &FirstExposedCard},
    {GolfGame::kId, true, {316, 405}, &GolfStock},
    {IdiotsDelightGame::kId, false, kNoDialog, &IdiotsStock},
    {MonteCarloGame::kId, true, {316, 375}, &MonteCarloPair},
    {NestorGame::kId, false, kNoDialog, &NestorStock},
    {PyramidGame::kPyramidOneId, true, {316, 435}, &PyramidStock},
    {PyramidGame::kPyramidTwoId, false, kNoDialog, &PyramidStock},
    {SimpleAdditionGame::kId, false, kNoDialog, &FirstExposedCard},
    {TakeFourteenGame::kId, false, kNoDialog, &FirstExposedCard},
};

class RemovalGamesEndToEndTest : public StagedProgramFixture {};

TEST_F(RemovalGamesEndToEndTest, EachGameLaunchesFromTheTitleTakesAMoveAndReturns) {
    RememberSilentPlayer("Ann");
    int gamesPlayed = 0;
    std::deque<Stage> list;
    list.push_back(DismissTheLogo(kDealSecond));
    for (const Launch& launch : kLaunches) {
        const std::string title(GameTitle(launch.id));
        list.push_back(ChooseOnTitle(launch.id, title));
        if (launch.startsWithDialog) {
            list.push_back(StartFromTheDialog(launch.startButton, title));
        }
        // The launch and title are copied, because the stage runs after this loop iteration has
        // ended.
        list.push_back([this, launch, title] {
            SCOPED_TRACE(title);
            ASSERT_TRUE(CurrentGame);
            ASSERT_EQ(CurrentGame->GameId(), launch.id);
            EXPECT_EQ(CurrentGame->GetName(), title);
            ASSERT_FALSE(CurrentGame->IsOver()) << "this deal has a move";
            EXPECT_EQ(CurrentGame->UndoCount(), 0);
            const Move move = launch.move();
            ASSERT_FALSE(move.presses.empty());
            if (move.drag) {
                const Point from = move.presses[0];
                const Point to = move.presses[1];
                Script()
                    .MouseMove(from.x, from.y)
                    .Post(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(from.x, from.y))
                    .MouseMove(to.x, to.y, MK_LBUTTON)
                    .Post(WM_LBUTTONUP, 0, MakeLParam(to.x, to.y));
            } else {
                // The script clock moves on a second after each click, so the two clicks of a pair
                // are not played at the same moment.
                for (const Point p : move.presses) {
                    Script().Click(p.x, p.y).Advance(1000);
                }
            }
        });
        // A stage of its own, because the input queued above is played only after that stage has
        // returned. The counter can be captured by reference, as it outlives the run.
        list.push_back([this, title, &gamesPlayed] {
            SCOPED_TRACE(title);
            // A pair of clicks counts as one move, so the count is 1 for two presses as well.
            EXPECT_EQ(CurrentGame->UndoCount(), 1);
            ++gamesPlayed;
            Script().KeyDown(VK_ESCAPE, ScanCode::Escape);
        });
    }
    RunBackToTheTitle(std::move(list));
    // Shows that the last stage of every table row ran, and that the run did not end early.
    EXPECT_EQ(gamesPlayed, static_cast<int>(std::size(kLaunches)));
}

} // namespace
