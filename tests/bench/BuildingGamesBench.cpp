// The costs of the two-pack building games: the game-over search of Forty Thieves and Spider on
// crafted end-game tables where every check runs to its end and many moves lead nowhere (goal:
// under 1 ms), a drag frame of a 13-card run over Spider's full table (goal: under 0.5 ms) and
// each game's launch to its first frame with the deal's slides not waiting (goal: under 150 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "framework/UndoStack.h"
#include "games/GameFactory.h"
#include "games/building/AuldLangSyneGame.h"
#include "games/building/CalculationGame.h"
#include "games/building/FortyThievesGame.h"
#include "games/building/SirTommyGame.h"
#include "games/building/SpiderGame.h"
#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"

namespace {

std::filesystem::path BenchFolder() {
    static const std::filesystem::path folder = [] {
        char name[] = "/tmp/vs-bench-building-XXXXXX";
        return std::filesystem::path(mkdtemp(name));
    }();
    return folder;
}

void UseBenchStore() {
    Registry::UseFile(BenchFolder() / "settings.sqlite");
    UndoStack::SetDefaultFolder(BenchFolder() / "undo");
    GameBase::SetSlideFrameTime(0);
    AutoGameOverOn = 1;
}

// Forty Thieves with partial moves and unlimited redeals after one was used: a pack and a waste
// of clubs and diamonds that fit nowhere, and ten columns of spades in which every Seven can go
// onto another column's Eight, each such move uncovering nothing useful.
class EndGameFortyThieves : public FortyThievesGame {
public:
    using FortyThievesGame::FortyThievesGame;
    void LayOut() {
        piles = Piles();
        while (deck.Remaining() > 0) {
            deck.NextCard();
        }
        for (int f = 0; f < kFoundations; ++f) {
            piles.foundations[f][0] = Card(f % 4, 12);
            piles.foundationCount[f] = 1;
        }
        for (int c = 0; c < 10; ++c) {
            const int length = c % 2 == 0 ? 7 : 6; // King .. Seven, or King .. Eight
            for (int i = 0; i < length; ++i) {
                piles.columns[c][i] = Card(0, 11 - i);
            }
            piles.columnCount[c] = length;
        }
        for (int i = 0; i < 40; ++i) {
            const Card card(2 + i % 2, 6 + i % 5);
            piles.waste[i] = card;
            deck.PutBack(card);
        }
        piles.wasteCount = 40;
        recyclesUsed = 1;
    }
};

void BM_FortyThievesCheckGameOverEndGame(benchmark::State& state) {
    UseBenchStore();
    const RegistryKey key =
        RegistryKey::Create("SOFTWARE\\Varnel Software\\Solitaire\\Forty Thieves");
    key.WriteDword("MovePartial", 1);
    key.WriteDword("Recycle", 99999);
    EndGameFortyThieves game(nullptr, FortyThievesGame::kFortyThievesId);
    game.NewGame(false);
    game.LayOut();
    if (!game.CheckGameOver()) {
        state.SkipWithError("the crafted table is not blocked");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.CheckGameOver());
    }
    key.WriteDword("MovePartial", 0);
    key.WriteDword("Recycle", 0);
}
BENCHMARK(BM_FortyThievesCheckGameOverEndGame)->Unit(benchmark::kMicrosecond);

// Spider with its pack dealt: ten long columns of alternating suits, so every run is one card,
// half of them topped by Sixes that can go onto the other half's Sevens, uncovering nothing.
class EndGameSpider : public SpiderGame {
public:
    using SpiderGame::SpiderGame;
    void LayOut() {
        piles = Piles();
        while (deck.Remaining() > 0) {
            deck.NextCard();
        }
        for (int c = 0; c < kMaxColumns; ++c) {
            const int length = c % 2 == 0 ? 8 : 7; // King .. Six, or King .. Seven
            for (int i = 0; i < length; ++i) {
                piles.columns[c][i] = Card((i + c) % 2, 11 - i);
            }
            piles.columnCount[c] = length;
        }
    }
};

void BM_SpiderCheckGameOverEndGame(benchmark::State& state) {
    UseBenchStore();
    EndGameSpider game(nullptr, SpiderGame::kSpiderId);
    game.NewGame(false);
    game.LayOut();
    if (!game.CheckGameOver()) {
        state.SkipWithError("the crafted table is not blocked");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.CheckGameOver());
    }
}
BENCHMARK(BM_SpiderCheckGameOverEndGame)->Unit(benchmark::kMicrosecond);

// The graphics the launch and drag benchmarks draw with: the generated pictures, a memory
// presenter, the working buffer.
struct BenchScreen {
    bool ready = false;
    MemoryPresenter memory;
    std::unique_ptr<GraphicsManager> graphics;

    BenchScreen() {
        SetDataFolder(VS_DATA_DIR);
        if (!EnterDataFolder()) {
            return;
        }
        SetPresenter(&memory);
        const int working = AllocateBuffer(800, 600);
        graphics = std::make_unique<GraphicsManager>();
        graphics->Init(working, NoWindow, CreateDefaultPalette());
        ready = true;
    }
    ~BenchScreen() { SetPresenter(nullptr); }
};

// A Spider table with a 13-card run of one suit on top of column 0 and every column long.
class FullSpider : public SpiderGame {
public:
    using SpiderGame::SpiderGame;
    void LayOutLongRun() {
        piles = Piles();
        for (int c = 0; c < kMaxColumns; ++c) {
            for (int i = 0; i < 13; ++i) {
                piles.columns[c][i] = Card(c % 4, (24 - i) % 13);
            }
            piles.columnCount[c] = 13;
            piles.faceDownCount[c] = c == 0 ? 0 : 5;
        }
        Redraw(true);
    }
};

void BM_SpiderDragFrameWithThirteenCards(benchmark::State& state) {
    UseBenchStore();
    BenchScreen screen;
    if (!screen.ready) {
        state.SkipWithError("the generated data folder is missing");
        return;
    }
    FullSpider game(screen.graphics.get(), SpiderGame::kSpiderId);
    game.NewGame(false);
    game.LayOutLongRun();
    const Point grab = game.CardPlace(0, 0);
    game.OnLButtonDown(MK_LBUTTON, grab.x + 10, grab.y + 5);
    if (!game.IsDragging() || game.Held().count != 13) {
        state.SkipWithError("the 13-card run was not picked up");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2 == 0) ? 40 : 0;
        game.OnMouseMove(MK_LBUTTON, grab.x + 10 + dx, grab.y + 5);
    }
    game.CancelDrag();
}
BENCHMARK(BM_SpiderDragFrameWithThirteenCards)->Unit(benchmark::kMicrosecond);

// From the game object's creation to the dealt table presented, for every game of the issue.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    UseBenchStore();
    BenchScreen screen;
    if (!screen.ready) {
        state.SkipWithError("the generated data folder is missing");
        return;
    }
    const int32_t id = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<GameBase> game = GameFactory::Create(screen.graphics.get(), id);
        game->NewGame(false);
        benchmark::DoNotOptimize(game->IsOver());
        game->ClearHitLists();
    }
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Arg(AuldLangSyneGame::kAuldLangSyneId)
    ->Arg(CalculationGame::kCalculationId)
    ->Arg(CalculationGame::kFourKingsId)
    ->Arg(FortyThievesGame::kEmperorId)
    ->Arg(FortyThievesGame::kFortyThievesId)
    ->Arg(FortyThievesGame::kLucasId)
    ->Arg(FortyThievesGame::kOctaveId)
    ->Arg(SirTommyGame::kPussInCornerId)
    ->Arg(SirTommyGame::kSirTommyId)
    ->Arg(SpiderGame::kSpiderId)
    ->Arg(SpiderGame::kSpideretteId)
    ->Arg(SpiderGame::kWillOTheWispId);

} // namespace
