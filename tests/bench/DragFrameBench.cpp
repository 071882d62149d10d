// The CPU time of one frame of a drag with a 13-card run: the saved background put back, the new
// background saved, the run drawn and both rectangles presented to a memory presenter.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "framework/UndoStack.h"
#include "games/stock/KlondikeGame.h"
#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "toolkit/GraphicsManager.h"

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

void BM_DragFrameWithThirteenCards(benchmark::State& state) {
    // Without the card pictures a frame would draw nothing and measure too little.
    SetDataFolder(VS_DATA_DIR);
    if (!EnterDataFolder()) {
        state.SkipWithError("the generated data folder is missing");
        return;
    }
    char folder[] = "/tmp/vs-bench-undo-XXXXXX";
    UndoStack::SetDefaultFolder(mkdtemp(folder));
    GameBase::SetSlideFrameTime(0);

    MemoryPresenter presenter;
    SetPresenter(&presenter);
    const int working = AllocateBuffer(800, 600);
    GraphicsManager graphics;
    graphics.Init(working, NoWindow, CreateDefaultPalette());
    {
        LongRunKlondike game(&graphics, KlondikeGame::kKlondikeId);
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
    SetPresenter(nullptr);
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_DragFrameWithThirteenCards)->Unit(benchmark::kMicrosecond);

} // namespace
