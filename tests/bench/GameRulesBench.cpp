// The costs the rules pay on every use: one rule-option read (options are read on every use and
// the score tick reads several), the score tick's score, and Klondike's game-over search on
// end-game positions. Goals: a read under 2 microseconds, a tick under 50 microseconds, the search
// under 0.1 ms.

#include <benchmark/benchmark.h>

#include "games/stock/KlondikeGame.h"
#include "settings/RuleOptions.h"
#include "tests/bench/BenchSupport.h"

namespace {

using bench_support::TimeGameOverCheck;
using bench_support::UseBenchStore;

void BM_RuleOptionRead(benchmark::State& state) {
    UseBenchStore();
    const RuleOptions options("Klondike", true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(options.Read("CardsDealt", 3, 3, 1, 3));
    }
}
BENCHMARK(BM_RuleOptionRead);

// What the 100 ms score timer asks of a running Klondike deal: its score, with the difficulty
// factor read from the options.
void BM_ScoreTick(benchmark::State& state) {
    UseBenchStore();
    KlondikeGame game(nullptr, KlondikeGame::kKlondikeId);
    game.NewGame(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.GetScore());
    }
}
BENCHMARK(BM_ScoreTick);

// An end-game table: the pack and the waste full of cards none of which fits, long face-up runs
// on every column, so every step of the search runs to its end.
class EndGameKlondike : public KlondikeGame {
public:
    using KlondikeGame::KlondikeGame;
    void LayOut() {
        piles = Piles();
        for (int c = 0; c < kColumns; ++c) {
            const int length = 6 + c % 3;
            for (int i = 0; i < length; ++i) {
                // Runs of one colour never fit each other, so no column move exists.
                piles.columns[c][i] = Card(c % 2 == 0 ? 0 : 1, 11 - i);
            }
            piles.columnCount[c] = length;
            piles.faceDownCount[c] = 1;
        }
        recyclesUsed = 0;
    }
};

void BM_KlondikeCheckGameOverEndGame(benchmark::State& state) {
    UseBenchStore();
    EndGameKlondike game(nullptr, KlondikeGame::kKlondikeId);
    game.NewGame(false);
    game.LayOut();
    TimeGameOverCheck(state, game);
}
BENCHMARK(BM_KlondikeCheckGameOverEndGame);

} // namespace
