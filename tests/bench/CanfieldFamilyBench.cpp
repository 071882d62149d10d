// The Canfield family's costs: each game's game-over search on the hardest table it can meet (a
// full pack and waste of which nothing fits, with a recycle left, so every step runs to its end),
// a drag frame with a 13-card run in Gate (the most cards on the table), and a launch to the first
// frame. Goals: the search under 1 ms, the drag frame under 0.5 ms, the launch under 150 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "framework/UndoStack.h"
#include "games/stock/CanfieldGame.h"
#include "games/stock/GateGame.h"
#include "games/stock/JokerCanfieldGame.h"
#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "toolkit/GraphicsManager.h"

namespace {

std::filesystem::path BenchFolder() {
    static const std::filesystem::path folder = [] {
        char name[] = "/tmp/vs-bench-canfield-XXXXXX";
        return std::filesystem::path(mkdtemp(name));
    }();
    return folder;
}

void UseBenchStore() {
    Registry::UseFile(BenchFolder() / "settings.sqlite");
    UndoStack::SetDefaultFolder(BenchFolder() / "undo");
    GameBase::SetSlideFrameTime(0);
    AutoGameOverOn = 1;
    // Partial runs and unlimited recycles make the searches look at every card.
    for (const char* game : {"Canfield", "Joker Canfield", "Gate"}) {
        const RegistryKey key = RegistryKey::Create(SettingsPath(game));
        RegSetDword(key, "MovePartial", 1);
        RegSetDword(key, "Recycles", 99999);
        RegSetDword(key, "DontShowAgain", 1);
    }
}

// Four piles of twelve red and black cards that fit nowhere, an unplayable waste and pack.
template <class Game> class BlockedCanfield : public Game {
public:
    using Game::Game;
    void LayOut() {
        this->piles.baseChosen = true;
        this->piles.pileZeroOpen = true;
        for (int p = 0; p < CanfieldGame::kPiles; ++p) {
            for (int j = 0; j < 12; ++j) {
                this->piles.tableau[p][j] = Card(p % 2, (11 - j + 13) % 13);
            }
            this->piles.tableauCount[p] = 12;
        }
        this->piles.reserveCount = 0;
        this->recyclesUsed = 1;
    }
};

template <class Game> void RunCanfieldSearch(benchmark::State& state, int32_t id) {
    UseBenchStore();
    BlockedCanfield<Game> game(nullptr, id);
    game.NewGame(false);
    game.LayOut();
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.CheckGameOver());
    }
}

void BM_CanfieldCheckGameOver(benchmark::State& state) {
    RunCanfieldSearch<CanfieldGame>(state, CanfieldGame::kCanfieldId);
}
void BM_ChameleonCheckGameOver(benchmark::State& state) {
    RunCanfieldSearch<CanfieldGame>(state, CanfieldGame::kChameleonId);
}
void BM_StorehouseCheckGameOver(benchmark::State& state) {
    RunCanfieldSearch<CanfieldGame>(state, CanfieldGame::kStorehouseId);
}
void BM_JokerCanfieldCheckGameOver(benchmark::State& state) {
    RunCanfieldSearch<JokerCanfieldGame>(state, CanfieldGame::kJokerCanfieldId);
}
BENCHMARK(BM_CanfieldCheckGameOver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChameleonCheckGameOver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StorehouseCheckGameOver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JokerCanfieldCheckGameOver)->Unit(benchmark::kMicrosecond);

// Gate with eight long piles, every card still in the pack and the waste, and partial runs.
class BlockedGate : public GateGame {
public:
    using GateGame::GateGame;
    void LayOut() {
        for (int p = 0; p < kPiles; ++p) {
            for (int j = 0; j < 12; ++j) {
                piles.tableau[p][j] = Card(p % 2, (11 - j + 13) % 13);
            }
            piles.tableauCount[p] = 12;
        }
        recyclesUsed = 1;
    }
    void LayOutLongRun() {
        piles.tableauCount[0] = 0;
        for (int j = 0; j < 13; ++j) {
            piles.tableau[0][j] = Card(j % 2, (11 - j + 13) % 13);
        }
        piles.tableauCount[0] = 13;
        Redraw(true);
    }
};

void BM_GateCheckGameOver(benchmark::State& state) {
    UseBenchStore();
    BlockedGate game(nullptr, GateGame::kGateId);
    game.NewGame(false);
    game.LayOut();
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.CheckGameOver());
    }
}
BENCHMARK(BM_GateCheckGameOver)->Unit(benchmark::kMicrosecond);

// A table drawn into a memory presenter with the generated card pictures.
struct DrawnTable {
    DrawnTable() {
        SetDataFolder(VS_DATA_DIR);
        ready = EnterDataFolder();
        SetPresenter(&memory);
        graphics.Init(AllocateBuffer(800, 600), NoWindow, CreateDefaultPalette());
        SoundEffectsOn = 0;
    }
    ~DrawnTable() { SetPresenter(nullptr); }
    MemoryPresenter memory;
    GraphicsManager graphics;
    bool ready = false;
};

void BM_GateDragFrameWithThirteenCards(benchmark::State& state) {
    UseBenchStore();
    DrawnTable table;
    if (!table.ready) {
        state.SkipWithError("the generated data folder is missing");
        return;
    }
    BlockedGate game(&table.graphics, GateGame::kGateId);
    game.NewGame(false);
    game.LayOutLongRun();
    const auto grab = game.CardPlace(0, 0);
    game.OnLButtonDown(MK_LBUTTON, grab.x + 10, grab.y + 10);
    if (!game.IsDragging() || game.Held().count != 13) {
        state.SkipWithError("the 13-card run was not picked up");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2 == 0) ? 40 : 0;
        game.OnMouseMove(MK_LBUTTON, grab.x + 10 + dx, grab.y + 10);
    }
    game.CancelDrag();
}
BENCHMARK(BM_GateDragFrameWithThirteenCards)->Unit(benchmark::kMicrosecond);

// From the game object to its dealt first frame, each game of the family.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    UseBenchStore();
    DrawnTable table;
    if (!table.ready) {
        state.SkipWithError("the generated data folder is missing");
        return;
    }
    const int32_t id = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<GameBase> game;
        if (id == GateGame::kGateId) {
            game = std::make_unique<GateGame>(&table.graphics, id);
        } else if (id == CanfieldGame::kJokerCanfieldId) {
            game = std::make_unique<JokerCanfieldGame>(&table.graphics, id);
        } else {
            game = std::make_unique<CanfieldGame>(&table.graphics, id);
        }
        game->NewGame(false);
        game->ClearHitLists();
    }
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->Arg(CanfieldGame::kCanfieldId)
    ->Arg(CanfieldGame::kChameleonId)
    ->Arg(GateGame::kGateId)
    ->Arg(CanfieldGame::kJokerCanfieldId)
    ->Arg(CanfieldGame::kSelectiveCanfieldId)
    ->Arg(CanfieldGame::kStorehouseId)
    ->Unit(benchmark::kMillisecond);

} // namespace
