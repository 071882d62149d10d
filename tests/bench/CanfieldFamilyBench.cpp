// The Canfield family's costs: each game's game-over search on the hardest table it can meet (a
// full waste of which nothing fits with a recycle left, and long piles, so every step runs to its
// end and finds the table blocked),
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

// Four piles of twelve spades from the King down to the Two, a Seven of clubs alone on the
// foundations, no pack and no reserve, and a waste of cards that fit nowhere: the search looks at
// every waste card, every pile card and finds nothing.
template <class Game> class BlockedCanfield : public Game {
public:
    using Game::Game;
    void LayOut() {
        auto& p = this->piles;
        p = typename Game::Piles();
        p.baseCard = Card(2, 5);
        p.foundations[0] = p.baseCard;
        for (int pile = 0; pile < CanfieldGame::kPiles; ++pile) {
            for (int j = 0; j < 12; ++j) {
                p.tableau[pile][j] = Card(0, 11 - j);
            }
            p.tableauCount[pile] = 12;
        }
        for (int i = 0; i < 34; ++i) {
            p.waste[i] = Card(1, 0);
        }
        p.wasteCount = 34;
        while (this->deck.Remaining() > 0) {
            this->deck.NextCard();
        }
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
    // 1 when the search ran to its end and found the table blocked.
    state.counters["blocked"] = game.IsOver() ? 1 : 0;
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

// Gate laid out the same way: eight piles of spades from the King down, a waste of cards that
// fit nowhere, no pack and no posts.
class BlockedGate : public GateGame {
public:
    using GateGame::GateGame;
    void LayOut() {
        piles = Piles();
        piles.startRank = 5;
        piles.foundations[0] = Card(2, 5);
        for (int p = 0; p < kPiles; ++p) {
            for (int j = 0; j < 12; ++j) {
                piles.tableau[p][j] = Card(0, 11 - j);
            }
            piles.tableauCount[p] = 12;
        }
        for (int i = 0; i < 34; ++i) {
            piles.waste[i] = Card(1, 0);
        }
        piles.wasteCount = 34;
        while (deck.Remaining() > 0) {
            deck.NextCard();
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
    state.counters["blocked"] = game.IsOver() ? 1 : 0;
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
