// The scoring games' costs: the game-over check on a table one card from full (it rebuilds every
// drop target and drag source), the scoring of a full grid, a drag frame over the fullest table
// (Poker Solitaire's 24 cards and three reserve piles) and a launch to the first frame. Goals:
// the check under 1 ms, a drag frame under 0.5 ms, a launch under 150 ms.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "games/removal/CribbageHand.h"
#include "games/removal/CribbageSolitaireIGame.h"
#include "games/removal/CribbageSolitaireIIGame.h"
#include "games/removal/PokerHand.h"
#include "games/removal/PokerSolitaireGame.h"
#include "settings/RuleOptions.h"
#include "tests/bench/BenchSupport.h"

namespace {

using bench_support::AutoGameOver;
using bench_support::BenchScreen;
using bench_support::PickUp;
using bench_support::TimeDragFrames;
using bench_support::TimeGameOverCheck;
using bench_support::TimeLaunchToFirstFrame;

// The option stays off, so that a table found blocked stays in play while it is timed.
void UseScoringStore() {
    bench_support::UseBenchStore(AutoGameOver::Off);
    const RuleOptions poker(PokerSolitaireGame::kOptionsKey, true);
    poker.WriteAll({{"ReservePiles", 3}, {"CardsPerPile", 5}});
}

// A grid filled but for its last square, every reserve pile holding cards.
template <class Game> class NearlyFull : public Game {
public:
    using Game::Game;
    void LayOut() {
        GridScoringGame::Table& t = this->table;
        const int squares = this->Squares();
        for (int i = 0; i < squares - 1; ++i) {
            t.grid[i] = Card(i % 4, i / 4);
        }
        for (int p = 0; p < GridScoringGame::kReservePiles; ++p) {
            t.reserveCount[p] = 2;
            t.reserve[p][0] = Card(p, 11);
            t.reserve[p][1] = Card(p, 12);
        }
        this->CheckGameOver();
    }
};

template <class Game> void CheckGameOverNearlyFull(benchmark::State& state, int32_t id) {
    UseScoringStore();
    NearlyFull<Game> game(nullptr, id);
    game.NewGame(false);
    game.LayOut();
    TimeGameOverCheck(state, game);
}

void BM_CribbageSolitaireIICheckGameOver(benchmark::State& state) {
    CheckGameOverNearlyFull<CribbageSolitaireIIGame>(state, CribbageSolitaireIIGame::kGameId);
}
BENCHMARK(BM_CribbageSolitaireIICheckGameOver);

void BM_PokerSolitaireCheckGameOver(benchmark::State& state) {
    CheckGameOverNearlyFull<PokerSolitaireGame>(state, PokerSolitaireGame::kGameId);
}
BENCHMARK(BM_PokerSolitaireCheckGameOver);

void BM_CribbageSolitaireICheckGameOver(benchmark::State& state) {
    UseScoringStore();
    CribbageSolitaireIGame game(nullptr, CribbageSolitaireIGame::kGameId);
    game.NewGame(false);
    TimeGameOverCheck(state, game);
}
BENCHMARK(BM_CribbageSolitaireICheckGameOver);

// The eight cribbage lines and the ten poker lines of a full grid.
void BM_ScoreFullGrids(benchmark::State& state) {
    Card cards[25];
    for (int i = 0; i < 25; ++i) {
        cards[i] = Card(i % 4, (i * 7) % 13);
    }
    const Card starter(0, 3);
    for (auto _ : state) {
        int32_t total = 0;
        for (int line = 0; line < 8; ++line) {
            const Card* c = cards + 4 * (line % 4);
            total += CribbageHand::Score(starter, c[0], c[1], c[2], c[3]);
        }
        for (int line = 0; line < 10; ++line) {
            total += PokerHand::Evaluate(cards + 5 * (line % 5), PokerHand::Scoring::American);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ScoreFullGrids);

void BM_PokerSolitaireDragFrame(benchmark::State& state) {
    UseScoringStore();
    BenchScreen screen(state);
    if (!screen.ready) {
        return;
    }
    NearlyFull<PokerSolitaireGame> game(screen.graphics.get(), PokerSolitaireGame::kGameId);
    game.NewGame(false);
    game.LayOut();
    game.Redraw(true);
    const Point from = game.GetLayout().current;
    if (!PickUp(state, game, Point{from.x + 10, from.y + 10}, 0,
                "the turned card was not picked up")) {
        return;
    }
    TimeDragFrames(state, game, Point{from.x + 300, from.y + 200},
                   Point{from.x + 200, from.y + 200});
}
BENCHMARK(BM_PokerSolitaireDragFrame)->Unit(benchmark::kMicrosecond);

void LaunchToFirstFrame(benchmark::State& state, int32_t id) {
    UseScoringStore();
    TimeLaunchToFirstFrame(state, id);
}

void BM_LaunchCribbageSolitaireI(benchmark::State& state) {
    LaunchToFirstFrame(state, CribbageSolitaireIGame::kGameId);
}
void BM_LaunchCribbageSolitaireII(benchmark::State& state) {
    LaunchToFirstFrame(state, CribbageSolitaireIIGame::kGameId);
}
void BM_LaunchPokerSolitaire(benchmark::State& state) {
    LaunchToFirstFrame(state, PokerSolitaireGame::kGameId);
}
BENCHMARK(BM_LaunchCribbageSolitaireI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchCribbageSolitaireII)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchPokerSolitaire)->Unit(benchmark::kMillisecond);

} // namespace
