#pragma once
// What the game benchmarks share: a private settings store and undo folder, slides that do not
// wait, a screen to draw on with the generated pictures and a memory presenter, and the timing
// loops of the figures every game family reports (the game-over check, a drag frame, a launch).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>

#include "framework/GameBase.h"
#include "framework/UndoStack.h"
#include "games/GameFactory.h"
#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/HeadlessPlatform.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "tests/support/GameMoves.h"
#include "tests/support/PileLayout.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ThreadTime.h"
#include "toolkit/CardGeometry.h"
#include "toolkit/GraphicsManager.h"

namespace bench_support {

// One folder a run, so that a benchmark never reads or writes the player's own settings, and
// removed when the run ends.
inline const std::filesystem::path& BenchFolder() {
    static const TempFolder folder;
    return folder.Path();
}

// Whether a table found blocked ends its deal at once, as the player's option does.
enum class AutoGameOver { On, Off };

inline void UseBenchStore(AutoGameOver autoGameOver = AutoGameOver::On) {
    Registry::UseFile(BenchFolder() / "settings.sqlite");
    UndoStack::SetDefaultFolder(BenchFolder() / "undo");
    GameBase::SetSlideFrameTime(0);
    AutoGameOverOn = autoGameOver == AutoGameOver::On ? 1 : 0;
}

// A deal that turns a joker up asks the player to name its card, and a benchmark has no player
// to answer: it would wait for ever. The joker games' benchmarks therefore stop the clock that
// seeds the shuffle at a moment whose deals turn no joker up, for the rest of the run.
inline void DealWithoutJokers() {
    constexpr int64_t kJokerFreeDealClock = 1766120000;
    SetSecondsClock([] { return kJokerFreeDealClock; });
}

// Enters the generated data folder; false, with the benchmark skipped, when it is missing: a
// frame drawn without the card pictures would draw nothing and measure too little.
inline bool EnterGeneratedData(benchmark::State& state) {
    SetDataFolder(VS_DATA_DIR);
    if (!EnterDataFolder()) {
        state.SkipWithError("the generated data folder is missing");
        return false;
    }
    return true;
}

// The graphics the drawing benchmarks draw with: the generated pictures, a memory presenter, the
// working buffer. Sound effects stay off, so that a frame measures the drawing alone. Not ready,
// with the benchmark skipped, when the pictures are missing or the kit had no room for the
// buffers. Every buffer is freed again, so that the next benchmark's screen finds the kit's
// slots free.
struct BenchScreen {
    bool ready = false;
    MemoryPresenter memory;
    int working = -1;
    std::unique_ptr<GraphicsManager> graphics;

    explicit BenchScreen(benchmark::State& state) {
        if (!EnterGeneratedData(state)) {
            return;
        }
        SetPresenter(&memory);
        working = AllocateBuffer(800, 600);
        graphics = std::make_unique<GraphicsManager>();
        graphics->Init(working, NoWindow, CreateDefaultPalette());
        SoundEffectsOn = 0;
        if (working < 0 || graphics->backdrop < 0 || graphics->faceStrip < 0) {
            state.SkipWithError("the graphics kit has no room for the screen's buffers");
            return;
        }
        ready = true;
    }
    ~BenchScreen() {
        graphics.reset();
        FreeBuffer(working);
        SetPresenter(nullptr);
    }
    BenchScreen(const BenchScreen&) = delete;
    BenchScreen& operator=(const BenchScreen&) = delete;

    // Whether a whole table reached the screen since the last look: something was presented and
    // the middle of the screen is not the black of an empty buffer.
    bool TakeDrawnTable() {
        const bool drawn = !memory.History().empty() && memory.PixelAt(400, 300) != MapRgb(0, 0, 0);
        memory.ClearHistory();
        return drawn;
    }
};

// The game-over check on the table as it stands.
template <class Game> void TimeGameOverCheck(benchmark::State& state, Game& game) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.CheckGameOver());
    }
}

// The same on a crafted table that must be blocked: a table with a move left would end the check
// early and measure too little, so the benchmark is skipped instead.
template <class Game> void TimeBlockedGameOverCheck(benchmark::State& state, Game& game) {
    if (!game.CheckGameOver()) {
        state.SkipWithError("the crafted table is not blocked");
        return;
    }
    TimeGameOverCheck(state, game);
}

// What a game-over search kept from check to check costs a player on a table whose arrangements
// outnumber its bound, with the player's moves and the score timer's ticks as the program makes
// them: the first check, then the ticks while the player waits, until the search stops walking;
// then a move with the search at its bound (the first legal drag, while the deal is open) and the
// ticks after it. Each round lays the table out with `layOut`; `game` answers SearchUnfinished(),
// and draws nowhere. Counters: the slowest check and the slowest tick in ms, and the most ticks
// the search walked on after a change (a tenth of a second each: the time the program takes to
// come to rest while the deal stays open).
template <class Game, class LayOut>
void TimeKeptSearchPastItsBound(benchmark::State& state, Game& game, LayOut layOut) {
    // A deal the search ends shows its message box, which then closes at once.
    const HeadlessPlatform platform;
    double slowestCheck = 0;
    double slowestTick = 0;
    int mostTicks = 0;
    const auto tickUntilAtRest = [&] {
        int ticks = 0;
        while (game.SearchUnfinished() && !game.IsOver()) {
            slowestTick = std::max(slowestTick, MillisecondsOf([&] { game.OnScoreTick(); }));
            ++ticks;
        }
        mostTicks = std::max(mostTicks, ticks);
    };
    for (auto _ : state) {
        layOut();
        slowestCheck = std::max(slowestCheck, MillisecondsOf([&] { game.CheckGameOver(); }));
        tickUntilAtRest();
        // Where the game's rules decide the table before the bound, its deal is over.
        const auto legal = LegalDrags<Point>(game);
        if (legal.empty()) {
            continue;
        }
        slowestCheck = std::max(slowestCheck, MillisecondsOf([&] {
                                    Drag(game, legal.front().first, legal.front().second);
                                }));
        tickUntilAtRest();
    }
    state.counters["check_ms"] = slowestCheck;
    state.counters["tick_ms"] = slowestTick;
    state.counters["ticks_to_rest"] = mostTicks;
    state.counters["open"] = game.IsOver() ? 0 : 1;
}

// The same, then a "blocked" counter: 1 when the check ran to its end and found the table blocked.
template <class Game> void TimeGameOverCheckCountingBlocked(benchmark::State& state, Game& game) {
    TimeGameOverCheck(state, game);
    state.counters["blocked"] = game.IsOver() ? 1 : 0;
}

// Presses at `press`; false, with the benchmark skipped with `failure`, unless that picked up a
// drag of `cards` cards (any number when 0).
template <class Game>
bool PickUp(benchmark::State& state, Game& game, Point press, int cards, const char* failure) {
    game.OnLButtonDown(MK_LBUTTON, press.x, press.y);
    if (!game.IsDragging() || (cards != 0 && game.Held().count != cards)) {
        state.SkipWithError(failure);
        return false;
    }
    return true;
}

// The frames of a held drag moving to and fro between `away` and `back`, every frame a move;
// the drag is put back afterwards. With `pauseMilliseconds` the program sleeps that long before
// each frame, untimed, as it does between a drag's frames: what the frame then finds in the
// processor's caches is what the player's frames find.
template <class Game>
void TimeDragFrames(benchmark::State& state, Game& game, Point away, Point back,
                    int pauseMilliseconds = 0) {
    int step = 0;
    for (auto _ : state) {
        if (pauseMilliseconds > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMilliseconds));
            state.ResumeTiming();
        }
        const Point to = (step++ % 2 == 0) ? away : back;
        game.OnMouseMove(MK_LBUTTON, to.x, to.y);
    }
    game.CancelDrag();
}

// A drag picked up at `press` (see PickUp) and moved 40 pixels to the side and back.
template <class Game>
void TimeSideDrag(benchmark::State& state, Game& game, Point press, int cards, const char* failure,
                  int pauseMilliseconds = 0) {
    if (!PickUp(state, game, press, cards, failure)) {
        return;
    }
    TimeDragFrames(state, game, Point{press.x + 40, press.y}, press, pauseMilliseconds);
}

template <class Game>
void TimeThirteenCardDrag(benchmark::State& state, Game& game, Point press,
                          int pauseMilliseconds = 0) {
    TimeSideDrag(state, game, press, 13, "the 13-card run was not picked up", pauseMilliseconds);
}

// From the game object's creation to its dealt table presented, on a fresh screen.
inline void TimeLaunchToFirstFrame(benchmark::State& state, int32_t id) {
    BenchScreen screen(state);
    if (!screen.ready) {
        return;
    }
    bool everyLaunchDrawn = true;
    for (auto _ : state) {
        std::unique_ptr<GameBase> game = GameFactory::Create(screen.graphics.get(), id);
        game->NewGame(false);
        benchmark::DoNotOptimize(game->IsOver());
        game->ClearHitLists();
        everyLaunchDrawn = screen.TakeDrawnTable() && everyLaunchDrawn;
    }
    if (!everyLaunchDrawn) {
        state.SkipWithError("a launch did not draw its table on the screen");
    }
}

} // namespace bench_support
