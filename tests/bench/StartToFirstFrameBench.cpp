// What the player waits for after "&Start" in Klondike's rule-settings dialog: the release on the
// button, the settings written, the dialog closed, the new deal up to the first frame of the game
// on the screen. The program is set up as at start-up (the generated pictures, the theme loaded
// for the title screen, the toolkit and its fonts) on the headless platform, the game is chosen
// as the title screen chooses it, and the dialog runs its own loop on scripted input. Sound
// effects are off (with them the button's click sounds first). Goal: at most 25 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "app/LaunchTable.h"
#include "app/MainWindow.h"
#include "games/stock/KlondikeGame.h"
#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/registry/RegistryKey.h"
#include "platform/window/HeadlessPlatform.h"
#include "platform/window/MessageQueue.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "tests/bench/BenchSupport.h"
#include "toolkit/Toolkit.h"

namespace {

using Clock = std::chrono::steady_clock;

// The centre of "&Start": the dialog at (200, 95), the button at (66, 390) in it, 100 x 30.
constexpr int kStartX = 200 + 66 + 50;
constexpr int kStartY = 95 + 390 + 15;

// The screen, noting when the first frame of a game reached it after the release.
class FirstGameFrameScreen : public MemoryPresenter {
public:
    FirstGameFrameScreen() : MemoryPresenter(800, 600) {}
    void Present(const ScreenCopy& copy) override {
        MemoryPresenter::Present(copy);
        if (released && !firstGameFrame && CurrentGame) {
            firstGameFrame = Clock::now();
        }
    }
    void Release() {
        released = Clock::now();
        firstGameFrame.reset();
    }
    // Seconds from the release to the game's first frame; nothing when no game frame came.
    std::optional<double> Waited() const {
        if (!released || !firstGameFrame) {
            return std::nullopt;
        }
        return std::chrono::duration<double>(*firstGameFrame - *released).count();
    }

private:
    std::optional<Clock::time_point> released;
    std::optional<Clock::time_point> firstGameFrame;
};

LParam IgnoreMessages(WindowHandle, uint32_t, WParam, LParam) {
    return 0;
}

void BM_KlondikeStartToFirstFrame(benchmark::State& state) {
    bench_support::UseBenchStore();
    if (!bench_support::EnterGeneratedData(state)) {
        return;
    }
    HeadlessPlatform platform;
    FirstGameFrameScreen screen;
    SetPresenter(&screen);
    const WindowHandle window = MessageQueue::Current().CreateWindow(&IgnoreMessages, "bench");
    const int working = AllocateBuffer(800, 600);
    Graphics = std::make_unique<GraphicsManager>();
    Graphics->Init(working, window, CreateDefaultPalette());
    Graphics->LoadTheme(-1); // as the title screen left it
    InitToolkit(window, working, 4 | 16);
    InitToolkitColours();
    LoadMainFont("windb_10.fgf");
    LoadToolkitFont("windb_10.fgf");
    SoundEffectsOn = 0;
    RegSetDword(RegistryKey::Create(SettingsPath("Klondike")), "DontShowAgain", 0);
    bool everyStartShown = true;
    for (auto _ : state) {
        platform.Script()
            .MouseMove(kStartX, kStartY)
            .LeftDown(kStartX, kStartY)
            .Call([&screen] { screen.Release(); })
            .LeftUp(kStartX, kStartY);
        const bool started = LaunchGame(KlondikeGame::kKlondikeId);
        const std::optional<double> waited = screen.Waited();
        everyStartShown = everyStartShown && started && waited.has_value();
        state.SetIterationTime(waited.value_or(0));
        if (CurrentGame) {
            CurrentGame->ClearHitLists();
            CurrentGame.reset();
        }
        // The next launch starts from the title screen, as the player's does.
        Graphics->ShowTitleScreen();
    }
    if (!everyStartShown) {
        state.SkipWithError("a Start did not bring the game's first frame to the screen");
    }
    ShutdownToolkit();
    Graphics.reset();
    FreeBuffer(working);
    SetPresenter(nullptr);
}
BENCHMARK(BM_KlondikeStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
