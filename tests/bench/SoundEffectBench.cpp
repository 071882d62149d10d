// What the blocking sound effects cost the player, through SDL's real audio path (the "disk"
// driver unless SDL_AUDIODRIVER names another):
// - the opening deals that sound with every card, each with the effects on against the same deal
//   with them off, the slides paced and the music playing as in the program (goal: at most 1.5 s
//   apart);
// - an effect's end to the return of the call that played it: the "late_ms" counter, the time
//   from the effect's last sample being played to the caller going on (goal: 0 to 20 ms, never
//   before the end);
// - in the whole program, a press on a game's menu title: the press to its look on the screen
//   ("screen_ms", goal: under 20 ms) and the end of its click to the menu on the screen
//   ("command_after_end_ms", goal: 0 to 20 ms).

#include <benchmark/benchmark.h>

#include "app/GameChooser.h"
#include "app/MainWindow.h"
#include "audio/MusicEngine.h"
#include "audio/SoundEffects.h"
#include "audio/WaveReader.h"
#include "framework/GameMenus.h"
#include "framework/UndoStack.h"
#include "games/GameFactory.h"
#include "games/building/FortressGame.h"
#include "games/building/FortyThievesGame.h"
#include "games/building/PrinceAlbertGame.h"
#include "games/building/SpiderGame.h"
#include "games/removal/GolfGame.h"
#include "games/removal/NestorGame.h"
#include "games/removal/PyramidGame.h"
#include "games/stock/KlondikeGame.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "platform/runtime/Runtime.h"
#include "platform/sound/SdlAudioDevice.h"
#include "platform/window/DisplayWindow.h"
#include "platform/window/HeadlessPlatform.h"
#include "platform/window/ProgramWindow.h"
#include "settings/RegistryRoutines.h"
#include "tests/bench/BenchSupport.h"
#include "toolkit/MenuItem.h"
#include "toolkit/PopupMenu.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using bench_support::BenchFolder;
using bench_support::BenchScreen;
using Clock = std::chrono::steady_clock;

// The real sound start-up on SDL's disk driver, writing into the benchmark's folder.
bool StartSound(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER",
           std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (BenchFolder() / "out.raw").c_str(), 1);
    if (MusicStartup() != 0) {
        state.SkipWithError("no sound device");
        return false;
    }
    return true;
}

// The opening deals that wait on an effect after every card: the longest of "deal.wav" (Spider's
// 54 cards), the longest of "flip.wav" (Nestor, whose deal turns back every card that repeats a
// value in its column), and the other games the player deals most.
struct TimedDeal {
    int32_t id;
    // The moment the deal's shuffle is seeded from.
    int64_t clock;
};
constexpr int64_t kDealClock = 1766120000;
// A shuffle whose Nestor deal slides 94 cards, each with "flip.wav": 46 cards go back and come
// again (the worst of three hundred shuffles).
constexpr int64_t kLongNestorDealClock = 1766405084;
constexpr TimedDeal kTimedDeals[] = {
    {KlondikeGame::kKlondikeId, kDealClock},         // 28 x "deal.wav"
    {SpiderGame::kSpiderId, kDealClock},             // 54 x "deal.wav"
    {FortyThievesGame::kFortyThievesId, kDealClock}, // 40 x "deal.wav"
    {PrinceAlbertGame::kPrinceAlbertId, kDealClock}, // 52 x "deal.wav"
    {PyramidGame::kPyramidOneId, kDealClock},        // 28 x "deal.wav"
    {GolfGame::kId, kDealClock},                     // 35 x "deal.wav"
    {FortressGame::kFortressId, kDealClock},         // 52 x "flip.wav"
    {NestorGame::kId, kLongNestorDealClock},         // 94 x "flip.wav"
};

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One opening deal, from the first slide to the dealt table, as the player waits for it. The game
// is new, so that its pack is shuffled from the clock: every deal of a benchmark deals the same.
Clock::duration TimeOpeningDeal(GraphicsManager* graphics, int32_t id, bool effects) {
    std::unique_ptr<GameBase> game = GameFactory::Create(graphics, id);
    SoundEffectsOn = effects ? 1 : 0;
    const Clock::time_point began = Clock::now();
    game->NewGame(false);
    const Clock::duration took = Clock::now() - began;
    SoundEffectsOn = 0;
    game->ClearHitLists();
    return took;
}

// The same deal with the effects off and on, in turn: "off_ms", "on_ms" and "extra_ms" (the goal:
// at most 1500), the time of a round being the deal with the effects on. The music plays
// throughout ("music" 1 while it holds the device), as it does for a player who keeps the
// defaults.
void BM_OpeningDeal(benchmark::State& state) {
    const TimedDeal deal = kTimedDeals[state.range(0)];
    Registry::UseFile(BenchFolder() / "settings.sqlite");
    UndoStack::SetDefaultFolder(BenchFolder() / "undo");
    BenchScreen screen(state);
    if (!screen.ready || !StartSound(state)) {
        return;
    }
    // A player with the default preferences (music on, the first song) at an active window.
    PlayerNumber = FindOrAddPlayer("Ann");
    LoadPreferences();
    AppActive = 1;
    SetSecondsClock([clock = deal.clock] { return clock; });
    double off = 0;
    double on = 0;
    bool musicHeld = true;
    for (auto _ : state) {
        off += Milliseconds(TimeOpeningDeal(screen.graphics.get(), deal.id, false));
        const Clock::duration withEffects = TimeOpeningDeal(screen.graphics.get(), deal.id, true);
        on += Milliseconds(withEffects);
        state.SetIterationTime(std::chrono::duration<double>(withEffects).count());
        musicHeld = musicHeld && SoundDevice->Mixer().OutputHeld();
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["game"] = deal.id;
    state.counters["off_ms"] = off / rounds;
    state.counters["on_ms"] = on / rounds;
    state.counters["extra_ms"] = (on - off) / rounds;
    state.counters["music"] = musicHeld ? 1 : 0;
    SetSecondsClock({});
    AppActive = 0;
    MusicMode = 0;
    PlayerNumber = -1;
    MusicShutdown();
}
BENCHMARK(BM_OpeningDeal)
    ->ArgName("deal")
    ->DenseRange(0, std::size(kTimedDeals) - 1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Records when the device asks for each mix and how far into the stream it is, so that the
// moment a given frame of the output is played can be told afterwards: the device plays a mix
// over its own duration from the moment it asked for it.
class MixClock : public AudioSource {
public:
    void Render(int16_t* stereo, int frames) override {
        std::fill(stereo, stereo + 2 * frames, int16_t{0});
        std::lock_guard<std::mutex> guard(lock);
        mixes.push_back({Clock::now(), frames});
    }
    struct Mix {
        Clock::time_point at;
        int frames;
    };
    std::vector<Mix> Take() {
        std::lock_guard<std::mutex> guard(lock);
        return std::exchange(mixes, {});
    }

private:
    std::mutex lock;
    std::vector<Mix> mixes;
};

// The moment the device plays the effect's last frame: the effect starts with the first mix
// after the call, and each mix is played over its own length from the moment the device asked for
// it (the device's own clock: SDL's disk driver asks a little faster than real time).
std::optional<Clock::time_point> LastFramePlayed(const std::vector<MixClock::Mix>& mixes,
                                                 Clock::time_point called, uint64_t frames) {
    uint64_t before = 0;
    bool started = false;
    for (const MixClock::Mix& mix : mixes) {
        started = started || mix.at >= called;
        if (!started) {
            continue;
        }
        if (before + static_cast<uint64_t>(mix.frames) >= frames) {
            const auto into =
                std::chrono::microseconds((frames - before) * 1'000'000 / SoundMixer::MixRate);
            return mix.at + into;
        }
        before += static_cast<uint64_t>(mix.frames);
    }
    return std::nullopt;
}

// The first mix the device asked for after the call: the effect cannot sound before it.
std::optional<Clock::time_point> FirstMixAfter(const std::vector<MixClock::Mix>& mixes,
                                               Clock::time_point called) {
    for (const MixClock::Mix& mix : mixes) {
        if (mix.at >= called) {
            return mix.at;
        }
    }
    return std::nullopt;
}

// A press's click and the effects a deal plays after every card.
constexpr const char* kTimedEffects[] = {"button.wav", "deal.wav", "flip.wav"};

// One effect after another, each after a pause, as presses or dealt cards come. Besides "late_ms",
// "start_ms" is the time from the call to the device's first mix of the effect: what the call
// waits before the effect can sound.
void BM_EffectEndToReturn(benchmark::State& state) {
    if (!bench_support::EnterGeneratedData(state) || !StartSound(state)) {
        return;
    }
    SoundEffectsOn = 1;
    MixClock mixClock;
    SoundDevice->Mixer().AddSource(&mixClock);
    const char* effect = kTimedEffects[state.range(1)];
    WaveReader reader;
    reader.Open(std::string("SFX/") + effect);
    const uint64_t frames = reader.DataSize() / reader.Format()->blockAlign;
    double lateSum = 0;
    double lateMax = -1e9;
    double lateMin = 1e9;
    double startSum = 0;
    int count = 0;
    for (auto _ : state) {
        mixClock.Take();
        const Clock::time_point called = Clock::now();
        PlaySoundEffect(effect);
        const Clock::time_point returned = Clock::now();
        state.PauseTiming();
        // The device goes on mixing silence for a moment: enough to find the end in.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const std::vector<MixClock::Mix> mixes = mixClock.Take();
        const auto start = FirstMixAfter(mixes, called);
        if (const auto end = LastFramePlayed(mixes, called, frames); start && end) {
            const double late = Milliseconds(returned - *end);
            lateSum += late;
            lateMax = std::max(lateMax, late);
            lateMin = std::min(lateMin, late);
            startSum += Milliseconds(*start - called);
            ++count;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
        state.ResumeTiming();
    }
    SoundDevice->Mixer().RemoveSource(&mixClock);
    state.counters["late_ms"] = count > 0 ? lateSum / count : -1;
    state.counters["late_max_ms"] = lateMax;
    state.counters["late_min_ms"] = lateMin;
    state.counters["start_ms"] = count > 0 ? startSum / count : -1;
    state.counters["effect_ms"] = double(frames) * 1000 / reader.Format()->samplesPerSec;
    SoundEffectsOn = 0;
    MusicShutdown();
}
// A pause shorter than the device's spell (the device stays open) and one longer (it opens
// again for the effect); the click after either, the dealt cards' effects after the short one.
BENCHMARK(BM_EffectEndToReturn)
    ->ArgNames({"pause_ms", "effect"})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({100, 1})
    ->Args({100, 2})
    ->Iterations(10)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The screen of the headless program, with the moment of every rectangle it was shown.
class TimedScreen : public MemoryPresenter {
public:
    struct Shown {
        Clock::time_point at;
        Presented rect;
    };
    void Present(const ScreenCopy& copy) override {
        MemoryPresenter::Present(copy);
        shown.push_back({Clock::now(), {copy.x, copy.y, copy.width, copy.height}});
    }
    std::vector<Shown> shown;
};

// The real program on the headless platform with its sound on SDL's disk driver: a returning
// player starts Klondike, then presses the Game menu's title again and again (Esc closes the
// menu), with pauses shorter and longer than the device's spell.
void BM_MenuPressToScreen(benchmark::State& state) {
    constexpr int Presses = 10;
    setenv("SDL_AUDIODRIVER",
           std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (BenchFolder() / "out.raw").c_str(), 1);
    setenv("XDG_CONFIG_HOME", BenchFolder().c_str(), 1);
    Registry::UseFile(BenchFolder() / "press" / "settings.sqlite");
    UndoStack::SetDefaultFolder(BenchFolder() / "undo");
    SetDataFolder(VS_DATA_DIR);
    // The script's clock stands still, so a paced slide would wait for ever longer frame slots.
    GameBase::SetSlideFrameTime(0);
    for (auto _ : state) {
        HeadlessPlatform platform;
        TimedScreen screen;
        DisplayWindow::Current().UseHeadless(&screen);
        RegistryKey preferences = RegistryKey::Create(SettingsPath("Preferences"));
        RegSetString(preferences, "HumanName", "Ann");
        RegSetDword(preferences, "DontShowAgain", 1);
        RegSetDword(RegistryKey::Create(SettingsPath("Klondike")), "DontShowAgain", 1);
        ScriptedMessageSource& script = platform.Script();
        MixClock mixClock;
        std::vector<Clock::time_point> pressedAt;
        std::vector<std::vector<MixClock::Mix>> mixes;
        script.Click(400, 300).Advance(23000).Call([&] {
            SoundEffectsOn = 1;
            const GameChooser::Point entry =
                TitleChooser.ScreenPoint(KlondikeGame::kKlondikeId - 1);
            script.Click(entry.x + GameChooser::EntryWidth / 2,
                         entry.y + GameChooser::EntryHeight / 2);
            script.Call([&] {
                if (SoundDevice != nullptr) {
                    SoundDevice->Mixer().AddSource(&mixClock);
                }
                const MenuItem* title = CurrentGame->Menus()->GameMenu()->Title();
                const int x = title->GetX() + title->GetWidth() / 2;
                const int y = title->GetY() + title->GetHeight() / 2;
                for (int i = 0; i < Presses; ++i) {
                    script.Call([&, i] {
                        std::this_thread::sleep_for(std::chrono::milliseconds(i % 2 ? 1000 : 100));
                        mixClock.Take();
                        pressedAt.push_back(Clock::now());
                    });
                    script.LeftDown(x, y).LeftUp(x, y);
                    script.Call([&] {
                        std::this_thread::sleep_for(std::chrono::milliseconds(30));
                        mixes.push_back(mixClock.Take());
                    });
                    script.KeyDown(VK_ESCAPE, 0x01);
                }
                script.Call([&] {
                    SoundDevice->Mixer().RemoveSource(&mixClock);
                    SoundEffectsOn = 0;
                });
                script.KeyDown(VK_ESCAPE, 0x01).KeyDown(VK_ESCAPE, 0x01);
            });
        });
        WinMain();
        WaveReader click;
        click.Open("SFX/button.wav"); // the program left the data folder as the working one
        const uint64_t clickFrames =
            click.Format() != nullptr ? click.DataSize() / click.Format()->blockAlign : 0;
        double screenSum = 0, screenMax = 0, lateSum = 0, lateMax = -1e9, lateMin = 1e9;
        int counted = 0;
        for (size_t i = 0; i < pressedAt.size() && i < mixes.size(); ++i) {
            std::optional<Clock::time_point> first;
            std::optional<Clock::time_point> popup;
            for (const TimedScreen::Shown& s : screen.shown) {
                if (s.at < pressedAt[i] || (i + 1 < pressedAt.size() && s.at >= pressedAt[i + 1])) {
                    continue;
                }
                if (!first) {
                    first = s.at;
                } else if (s.rect.height > 60 && !popup) {
                    popup = s.at; // the first picture taller than the menu bar: the open popup
                }
            }
            if (!first || !popup) {
                continue;
            }
            const auto end = LastFramePlayed(mixes[i], *first, clickFrames);
            if (!end) {
                continue;
            }
            const double toScreen = Milliseconds(*first - pressedAt[i]);
            const double late = Milliseconds(*popup - *end);
            screenSum += toScreen;
            screenMax = std::max(screenMax, toScreen);
            lateSum += late;
            lateMax = std::max(lateMax, late);
            lateMin = std::min(lateMin, late);
            ++counted;
        }
        state.counters["presses"] = counted;
        state.counters["screen_ms"] = counted ? screenSum / counted : -1;
        state.counters["screen_max_ms"] = screenMax;
        state.counters["command_after_end_ms"] = counted ? lateSum / counted : -1;
        state.counters["command_after_end_max_ms"] = lateMax;
        state.counters["command_after_end_min_ms"] = lateMin;
        DisplayWindow::Current().UseHeadless(nullptr);
    }
}
BENCHMARK(BM_MenuPressToScreen)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
