// The scoring games' costs: the game-over check on a table one card from full (it rebuilds every
// drop target and drag source), the scoring of a full grid, a drag frame over the fullest table
// (Poker Solitaire's 24 cards and three reserve piles) and a launch to the first frame. Goals:
// the check under 1 ms, a drag frame under 0.5 ms, a launch under 150 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "framework/UndoStack.h"
#include "games/removal/CribbageHand.h"
#include "games/removal/CribbageSolitaireIGame.h"
#include "games/removal/CribbageSolitaireIIGame.h"
#include "games/removal/PokerHand.h"
#include "games/removal/PokerSolitaireGame.h"
#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/RuleOptions.h"
#include "toolkit/GraphicsManager.h"

namespace {

std::filesystem::path BenchFolder() {
    static const std::filesystem::path folder = [] {
        char name[] = "/tmp/vs-bench-scoring-XXXXXX";
        return std::filesystem::path(mkdtemp(name));
    }();
    return folder;
}

void UseBenchStore() {
    Registry::UseFile(BenchFolder() / "settings.sqlite");
    UndoStack::SetDefaultFolder(BenchFolder() / "undo");
    GameBase::SetSlideFrameTime(0);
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
    UseBenchStore();
    NearlyFull<Game> game(nullptr, id);
    game.NewGame(false);
    game.LayOut();
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.CheckGameOver());
    }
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
    UseBenchStore();
    CribbageSolitaireIGame game(nullptr, CribbageSolitaireIGame::kGameId);
    game.NewGame(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.CheckGameOver());
    }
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

// The graphics manager with the generated card pictures, presenting to memory.
struct Screen {
    Screen() {
        SetDataFolder(VS_DATA_DIR);
        ready = EnterDataFolder();
        SetPresenter(&memory);
        working = AllocateBuffer(800, 600);
        graphics.Init(working, NoWindow, CreateDefaultPalette());
    }
    ~Screen() { SetPresenter(nullptr); }
    MemoryPresenter memory;
    int working = -1;
    GraphicsManager graphics;
    bool ready = false;
};

void BM_PokerSolitaireDragFrame(benchmark::State& state) {
    UseBenchStore();
    Screen screen;
    if (!screen.ready) {
        state.SkipWithError("the generated data folder is missing");
        return;
    }
    NearlyFull<PokerSolitaireGame> game(&screen.graphics, PokerSolitaireGame::kGameId);
    game.NewGame(false);
    game.LayOut();
    game.Redraw(true);
    const Point from = game.GetLayout().current;
    game.OnLButtonDown(MK_LBUTTON, from.x + 10, from.y + 10);
    if (!game.IsDragging()) {
        state.SkipWithError("the turned card was not picked up");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2 == 0) ? 300 : 200;
        game.OnMouseMove(MK_LBUTTON, from.x + dx, from.y + 200);
    }
    game.CancelDrag();
}
BENCHMARK(BM_PokerSolitaireDragFrame)->Unit(benchmark::kMicrosecond);

template <class Game> void LaunchToFirstFrame(benchmark::State& state, int32_t id) {
    UseBenchStore();
    Screen screen;
    if (!screen.ready) {
        state.SkipWithError("the generated data folder is missing");
        return;
    }
    for (auto _ : state) {
        Game game(&screen.graphics, id);
        game.NewGame(false);
        benchmark::DoNotOptimize(game.IsOver());
    }
}

void BM_LaunchCribbageSolitaireI(benchmark::State& state) {
    LaunchToFirstFrame<CribbageSolitaireIGame>(state, CribbageSolitaireIGame::kGameId);
}
void BM_LaunchCribbageSolitaireII(benchmark::State& state) {
    LaunchToFirstFrame<CribbageSolitaireIIGame>(state, CribbageSolitaireIIGame::kGameId);
}
void BM_LaunchPokerSolitaire(benchmark::State& state) {
    LaunchToFirstFrame<PokerSolitaireGame>(state, PokerSolitaireGame::kGameId);
}
BENCHMARK(BM_LaunchCribbageSolitaireI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchCribbageSolitaireII)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchPokerSolitaire)->Unit(benchmark::kMillisecond);

} // namespace
