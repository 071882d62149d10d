// The removal games' costs: the game-over check on each game's dealt table (Pyramid's with
// unlimited recycles, whose look-ahead pairs every card the stock can still bring up) and a launch
// to the first frame with the deal's slides, the slowest kind of start. Goals: the check under
// 1 ms, a launch under 150 ms.

#include <benchmark/benchmark.h>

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
#include "settings/RuleOptions.h"
#include "tests/bench/BenchSupport.h"

namespace {

using bench_support::AutoGameOver;
using bench_support::TimeGameOverCheck;
using bench_support::TimeLaunchToFirstFrame;

// The option stays off, so that a deal found blocked stays in play while it is timed.
void UseRemovalStore() {
    bench_support::UseBenchStore(AutoGameOver::Off);
    RuleOptions(PyramidGame::kOptionsKey, true)
        .WriteAll({{"SevenRows", 0}, {"ExtraCards", 0}, {"Recycles", 99999}});
}

template <class Game> void CheckGameOver(benchmark::State& state, int32_t id) {
    UseRemovalStore();
    Game game(nullptr, id);
    game.NewGame(false);
    TimeGameOverCheck(state, game);
}

#define REMOVAL_GAME(Name, Class, Id)                                                              \
    void BM_##Name##CheckGameOver(benchmark::State& state) {                                       \
        CheckGameOver<Class>(state, Id);                                                           \
    }                                                                                              \
    BENCHMARK(BM_##Name##CheckGameOver);

REMOVAL_GAME(Accordion, AccordionGame, AccordionGame::kId)
REMOVAL_GAME(Baroness, BaronessGame, BaronessGame::kId)
REMOVAL_GAME(Betrothal, BetrothalGame, BetrothalGame::kId)
REMOVAL_GAME(BlockSolitaire, BlockSolitaireGame, BlockSolitaireGame::kId)
REMOVAL_GAME(Decade, DecadeGame, DecadeGame::kId)
REMOVAL_GAME(Golf, GolfGame, GolfGame::kId)
REMOVAL_GAME(IdiotsDelight, IdiotsDelightGame, IdiotsDelightGame::kId)
REMOVAL_GAME(MonteCarlo, MonteCarloGame, MonteCarloGame::kId)
REMOVAL_GAME(Nestor, NestorGame, NestorGame::kId)
REMOVAL_GAME(Pyramid, PyramidGame, PyramidGame::kPyramidOneId)
REMOVAL_GAME(SimpleAddition, SimpleAdditionGame, SimpleAdditionGame::kId)
REMOVAL_GAME(TakeFourteen, TakeFourteenGame, TakeFourteenGame::kId)

void LaunchToFirstFrame(benchmark::State& state, int32_t id) {
    UseRemovalStore();
    TimeLaunchToFirstFrame(state, id);
}

void BM_LaunchPyramid(benchmark::State& state) {
    LaunchToFirstFrame(state, PyramidGame::kPyramidTwoId);
}
void BM_LaunchNestor(benchmark::State& state) {
    LaunchToFirstFrame(state, NestorGame::kId);
}
void BM_LaunchDecade(benchmark::State& state) {
    LaunchToFirstFrame(state, DecadeGame::kId);
}
BENCHMARK(BM_LaunchPyramid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchNestor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchDecade)->Unit(benchmark::kMillisecond);

} // namespace
