// The stock games' costs: the game-over search on the hardest blocked table of each game (a long
// pack and waste with a recycle left, so every candidate is tried on every pile, and full piles),
// a drag frame on the fullest table (Rouge Et Noir's eight fanned piles of thirteen), and a launch
// to the first frame. Goals: the search under 1 ms, a drag frame under 0.5 ms, a launch under
// 150 ms (slides at full speed, so the figure is the work, not the animation's pacing).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "framework/UndoStack.h"
#include "games/stock/BusyAcesGame.h"
#include "games/stock/FortunesFavorGame.h"
#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "toolkit/GraphicsManager.h"

namespace {

std::filesystem::path BenchFolder() {
    static const std::filesystem::path folder = [] {
        char name[] = "/tmp/vs-bench-stock-XXXXXX";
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

// Sevens to Nines, Twos on top of every pile, Fives on the foundations: nothing fits anywhere.
Card Filler(int k) {
    return Card(k % 4, 5 + k % 3);
}

class BlockedStockGame : public BusyAcesGame {
public:
    using BusyAcesGame::BusyAcesGame;
    void LayOut() {
        piles = Piles();
        waste.Clear();
        while (deck.Remaining() > 0) {
            deck.NextCard();
        }
        const int packs = variant.packs;
        for (int k = 0; k < 40 * packs; ++k) {
            deck.PutBack(Filler(k));
        }
        for (int k = 0; k < 40 * packs && !waste.Full(); ++k) {
            waste.Push(Filler(k + 1));
        }
        for (int i = 0; i < variant.pileTotal; ++i) {
            for (int k = 0; k < kPileCapacity - 1; ++k) {
                piles.tableau[i][k] = Filler(k);
            }
            piles.tableau[i][kPileCapacity - 1] = Card(i % 4, 0);
            piles.tableauCount[i] = kPileCapacity;
        }
        for (int j = 0; j < variant.foundationTotal; ++j) {
            piles.foundations[j] = Card(j % 4, 3);
        }
        startRank = 12;
        recyclesUsed = 1;
    }
};

void BM_StockCheckGameOver(benchmark::State& state) {
    UseBenchStore();
    const auto id = static_cast<int32_t>(state.range(0));
    RegSetDword(RegistryKey::Create(SettingsPath(BusyAcesGame::VariantFor(id).optionsKey)),
                "Recycles", 99999);
    BlockedStockGame game(nullptr, id);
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
BENCHMARK(BM_StockCheckGameOver)
    ->Arg(BusyAcesGame::kBusyAcesId)
    ->Arg(BusyAcesGame::kFourSeasonsId)
    ->Arg(BusyAcesGame::kRougeEtNoirId)
    ->Arg(BusyAcesGame::kSimplicityId)
    ->Unit(benchmark::kMicrosecond);

class BlockedFortunesFavor : public FortunesFavorGame {
public:
    using FortunesFavorGame::FortunesFavorGame;
    void LayOut() {
        piles = Piles();
        piles.redealsLeft = 0;
        waste.Clear();
        while (deck.Remaining() > 0) {
            deck.NextCard();
        }
        for (int k = 0; k < 36; ++k) {
            waste.Push(Filler(k));
        }
        for (int i = 0; i < kPiles; ++i) {
            for (int k = 0; k < kPileCapacity; ++k) {
                piles.tableau[i][k] = Card(i % 4, 0);
            }
            piles.tableauCount[i] = kPileCapacity;
        }
        for (int j = 0; j < kFoundations; ++j) {
            piles.foundations[j] = Card(j, 3);
        }
    }
};

void BM_FortunesFavorCheckGameOver(benchmark::State& state) {
    UseBenchStore();
    BlockedFortunesFavor game(nullptr, FortunesFavorGame::kFortunesFavorId);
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
BENCHMARK(BM_FortunesFavorCheckGameOver)->Unit(benchmark::kMicrosecond);

// The games drawn on a graphics manager with the generated card pictures, presented to memory.
class Table {
public:
    bool Open() {
        SetDataFolder(VS_DATA_DIR);
        if (!EnterDataFolder()) {
            return false;
        }
        UseBenchStore();
        SetPresenter(&memory);
        graphics.Init(AllocateBuffer(800, 600), NoWindow, CreateDefaultPalette());
        return true;
    }
    ~Table() { SetPresenter(nullptr); }

    MemoryPresenter memory;
    GraphicsManager graphics;
};

class FullRougeEtNoir : public BusyAcesGame {
public:
    using BusyAcesGame::BusyAcesGame;
    void LayOutFull() {
        piles = Piles();
        for (int i = 0; i < variant.pileTotal; ++i) {
            for (int k = 0; k < kPileCapacity; ++k) {
                piles.tableau[i][k] = Card((i + k) % 4, 11 - k < 0 ? 12 : 11 - k);
            }
            piles.tableauCount[i] = kPileCapacity;
        }
        Redraw(true);
    }
};

void BM_RougeEtNoirDragFrameOnAFullTable(benchmark::State& state) {
    Table table;
    if (!table.Open()) {
        state.SkipWithError("the generated data folder is missing");
        return;
    }
    AutoGameOverOn = 0;
    FullRougeEtNoir game(&table.graphics, BusyAcesGame::kRougeEtNoirId);
    game.NewGame(false);
    game.LayOutFull();
    const Point grab = game.PileTopPlace(3);
    game.OnLButtonDown(MK_LBUTTON, grab.x + 10, grab.y + 10);
    if (!game.IsDragging()) {
        state.SkipWithError("the pile top was not picked up");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2 == 0) ? 40 : 0;
        game.OnMouseMove(MK_LBUTTON, grab.x + 10 + dx, grab.y + 10);
    }
    game.CancelDrag();
}
BENCHMARK(BM_RougeEtNoirDragFrameOnAFullTable)->Unit(benchmark::kMicrosecond);

// A launch to the first frame: the game object built and its first deal dealt and drawn.
void BM_StockGameLaunch(benchmark::State& state) {
    Table table;
    if (!table.Open()) {
        state.SkipWithError("the generated data folder is missing");
        return;
    }
    const auto id = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<GameBase> game;
        if (id == FortunesFavorGame::kFortunesFavorId) {
            game = std::make_unique<FortunesFavorGame>(&table.graphics, id);
        } else {
            game = std::make_unique<BusyAcesGame>(&table.graphics, id);
        }
        game->NewGame(false);
        benchmark::DoNotOptimize(game->IsOver());
    }
}
BENCHMARK(BM_StockGameLaunch)
    ->Arg(BusyAcesGame::kBusyAcesId)
    ->Arg(BusyAcesGame::kFourSeasonsId)
    ->Arg(BusyAcesGame::kRougeEtNoirId)
    ->Arg(BusyAcesGame::kSimplicityId)
    ->Arg(FortunesFavorGame::kFortunesFavorId)
    ->Unit(benchmark::kMillisecond);

} // namespace
