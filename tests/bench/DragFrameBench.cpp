// The CPU time of one frame of a drag with a 13-card run, once to a memory presenter, once to the
// screen through SDL's dummy video driver (whose 1024x768 desktop makes the window scale the
// picture) and once to a window on a private Xvfb of 1024x768, as the player's window on an X
// server (the present's work in the server is not counted). The memory presenter and the X
// window float the held run's picture, so a frame moves it over what the screen keeps under it;
// SDL's window cannot, so there a frame puts the saved background back, saves the new one, draws
// the run and presents both rectangles. Goal: under 0.5 ms with the
// real present. The paced one sleeps a display frame (16 ms) before each frame, untimed, as the
// program sleeps between a drag's frames: frames back to back find everything in the caches, the
// player's find it gone.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <cstdlib>

#include "games/stock/KlondikeGame.h"
#include "platform/window/Display.h"
#include "platform/window/DisplayWindow.h"
#include "platform/window/MotionPacer.h"
#include "tests/bench/BenchSupport.h"
#include "tests/support/XvfbDisplay.h"

namespace {

// A Klondike table whose first column holds a whole face-up run from King to Two.
class LongRunKlondike : public KlondikeGame {
public:
    using KlondikeGame::KlondikeGame;
    void LayOutLongRun() {
        piles = Piles();
        for (int i = 0; i < 13; ++i) {
            const int rank = 11 - i < 0 ? 12 : 11 - i;
            piles.columns[0][i] = Card(i % 2, rank);
        }
        piles.columnCount[0] = 13;
        Redraw(true);
    }
};

enum class Screen { Memory, Sdl, Xvfb };

// Opens the program's window on SDL's dummy driver or on a private Xvfb; false when it cannot.
bool OpenWindow(benchmark::State& state, Screen screen) {
    if (screen == Screen::Xvfb) {
        static XvfbDisplay xvfb;
        if (!xvfb.Running()) {
            state.SkipWithError("Xvfb did not start");
            return false;
        }
    }
    setenv("SDL_VIDEODRIVER", screen == Screen::Xvfb ? "x11" : "dummy", 1);
    if (SetVideoMode(800, 600, 32, 0) != 0) {
        state.SkipWithError("the display could not be opened");
        return false;
    }
    DisplayWindow::Current().Show(NoWindow);
    return true;
}

void RunDragFrames(benchmark::State& state, Screen screen, int pauseMilliseconds = 0) {
    if (!bench_support::EnterGeneratedData(state)) {
        return;
    }
    // A private settings store and undo folder, never the player's own.
    bench_support::UseBenchStore(bench_support::AutoGameOver::Off);

    MemoryPresenter memory;
    if (screen == Screen::Memory) {
        SetPresenter(&memory);
    } else if (!OpenWindow(state, screen)) {
        return;
    }
    const int working = AllocateBuffer(800, 600);
    GraphicsManager graphics;
    graphics.Init(working, NoWindow, CreateDefaultPalette());
    {
        LongRunKlondike game(&graphics, KlondikeGame::kKlondikeId);
        game.NewGame(false);
        game.LayOutLongRun();
        const Point grab = game.CardPlace(0, 0);
        bench_support::TimeThirteenCardDrag(state, game, Point{grab.x + 10, grab.y + 10},
                                            pauseMilliseconds);
    }
    SetPresenter(nullptr);
    if (screen != Screen::Memory) {
        DisplayWindow::Current().Close();
    }
}

void BM_DragFrameWithThirteenCards(benchmark::State& state) {
    RunDragFrames(state, Screen::Memory);
}

void BM_DragFrameWithThirteenCardsOnScreen(benchmark::State& state) {
    RunDragFrames(state, Screen::Sdl);
}

void BM_DragFrameWithThirteenCardsOnXvfb(benchmark::State& state) {
    RunDragFrames(state, Screen::Xvfb);
}

void BM_DragFrameWithThirteenCardsOnXvfbPaced(benchmark::State& state) {
    RunDragFrames(state, Screen::Xvfb, MotionPacer::DefaultFrameTime);
}

BENCHMARK(BM_DragFrameWithThirteenCards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragFrameWithThirteenCardsOnScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragFrameWithThirteenCardsOnXvfb)->Unit(benchmark::kMicrosecond);
// Two seconds of frames at the display's pace.
BENCHMARK(BM_DragFrameWithThirteenCardsOnXvfbPaced)->Unit(benchmark::kMicrosecond)->Iterations(120);

} // namespace
