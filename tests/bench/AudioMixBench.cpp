// What the music costs the audio thread, and how soon an effect starts while it plays.
// - MusicAndEffect/<piece>: one audio callback at the device's size while a piece of the data
//   folder and an effect play together; "load_percent" is its CPU in per cent of one core, per
//   second of sound. "rendered" plays the piece as the program does, from its rendering (goal:
//   with the device's wake-ups, the running program at rest under 0.5 % of a core); "synthesized"
//   is what a piece without a rendering costs.
// - SoundfontDigest/<case>: the digest of the sound font's content that names the renderings it
//   made, taken once as the music thread starts; "warm" with the font in memory, "cold" with it
//   dropped from memory first, as on the first start after a boot.
// - PieceStart/<case>: the music thread's way from the request for the title piece to its first
//   callback of sound, on a performance made afresh as for the program's first piece (the font's
//   digest taken before, as the music thread does while the logo shows); "cold" with the
//   rendering dropped from memory first.
// - EffectStart: through SDL's real audio path with the title music playing, the time from an
//   effect's start to the first mix that contains it, at random moments; "worst_ms" and "mean_ms"
//   (goal: worst under 15 ms). "one_output": the dummy driver, one device for music and effects;
//   "own_music_output": the music on a device of its own, as where the output takes two.

#include "audio/MusicEngine.h"
#include "platform/music/FluidMusicPerformance.h"
#include "platform/sound/SdlAudioDevice.h"
#include "platform/sound/SoundMixer.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <random>
#include <thread>

namespace {

constexpr int CallbackFrames = SdlAudioDevice::CallbackFrames;
// A minute of sound, inside every piece, so that the music plays throughout.
constexpr int Callbacks = 60 * SoundMixer::MixRate / CallbackFrames;
constexpr const char* MusicFolder = VS_DATA_DIR "/music";

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

WaveFormat EffectFormat() {
    WaveFormat format;
    format.formatTag = WaveFormatPcm;
    format.channels = 1;
    format.samplesPerSec = 22050;
    format.bitsPerSample = 16;
    format.blockAlign = 2;
    format.avgBytesPerSec = 44100;
    return format;
}

std::unique_ptr<SoundBuffer> ToneBuffer(AudioDevice& device) {
    std::unique_ptr<SoundBuffer> effect = device.CreateBuffer(EffectFormat(), 132288);
    std::span<uint8_t> area = effect->Lock(0, effect->Size());
    for (size_t i = 0; i + 1 < area.size(); i += 2) {
        const auto sample = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 0.05));
        area[i] = static_cast<uint8_t>(sample);
        area[i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8);
    }
    effect->Unlock();
    return effect;
}

// The piece playing on `music` as the program plays it, or synthesized.
bool StartPiece(benchmark::State& state, FluidMusicPerformance& music, const char* piece,
                bool rendered) {
    std::unique_ptr<MidiSegment> segment;
    if (music.SetSearchDirectory(MusicFolder)) {
        segment = music.LoadSegment(piece);
    }
    if (segment == nullptr) {
        state.SkipWithError("the data folder has no music");
        return false;
    }
    if (!(rendered ? music.PlaySegment(*segment) : music.SynthesizeSegment(*segment))) {
        state.SkipWithError("the piece does not play");
        return false;
    }
    if (rendered && music.SoundfontLoaded()) {
        state.SkipWithError("the piece has no rendering: build target music_renderings");
        return false;
    }
    return true;
}

void MusicAndEffect(benchmark::State& state, const char* piece, bool rendered) {
    std::unique_ptr<FluidMusicPerformance> music =
        FluidMusicPerformance::Create(MusicSoundfont, SoundMixer::MixRate);
    if (!StartPiece(state, *music, piece, rendered)) {
        return;
    }
    SoundMixer mixer;
    mixer.AddSource(music.get());
    std::unique_ptr<SoundBuffer> effect = ToneBuffer(mixer);
    effect->Play(true);

    std::vector<int16_t> out(2 * CallbackFrames);
    const double cpuStart = ThreadCpuSeconds();
    for (auto _ : state) {
        mixer.Mix(out.data(), CallbackFrames);
        benchmark::DoNotOptimize(out.data());
    }
    const double cpuSeconds = ThreadCpuSeconds() - cpuStart;
    mixer.RemoveSource(music.get());
    const double playingSeconds =
        static_cast<double>(state.iterations()) * CallbackFrames / SoundMixer::MixRate;
    state.counters["load_percent"] = 100 * cpuSeconds / playingSeconds;
}
BENCHMARK_CAPTURE(MusicAndEffect, title_rendered, "MAIN.MID", true)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Callbacks);
BENCHMARK_CAPTURE(MusicAndEffect, busiest_song_rendered, "SONG3.MID", true)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Callbacks);
BENCHMARK_CAPTURE(MusicAndEffect, busiest_song_synthesized, "SONG3.MID", false)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Callbacks);

// Drops a file's pages from memory, so that the next read comes from the disk.
void DropFromMemory(const char* path) {
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
        close(descriptor);
    }
}

void SoundfontDigest(benchmark::State& state, bool cold) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<FluidMusicPerformance> music =
            FluidMusicPerformance::Create(MusicSoundfont, SoundMixer::MixRate);
        if (cold) {
            DropFromMemory(MusicSoundfont);
        }
        state.ResumeTiming();
        if (!music->SoundfontDigest()) {
            state.SkipWithError("the soundfont is not installed");
            return;
        }
    }
}
BENCHMARK_CAPTURE(SoundfontDigest, warm, false)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(SoundfontDigest, cold, true)->Unit(benchmark::kMillisecond)->Iterations(20);

void PieceStart(benchmark::State& state, bool cold) {
    std::vector<int16_t> out(2 * CallbackFrames);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<FluidMusicPerformance> music =
            FluidMusicPerformance::Create(MusicSoundfont, SoundMixer::MixRate);
        music->SoundfontDigest();
        if (cold) {
            DropFromMemory(VS_DATA_DIR "/music/rendered/MAIN.MID.pcm");
        }
        state.ResumeTiming();
        if (!StartPiece(state, *music, "MAIN.MID", true)) {
            return;
        }
        music->Render(out.data(), CallbackFrames);
        benchmark::DoNotOptimize(out.data());
        state.PauseTiming();
        music.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(PieceStart, warm, false)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(PieceStart, cold, true)->Unit(benchmark::kMillisecond)->Iterations(20);

// Notes the moment of every mix: sources are rendered in the same mix as the buffers.
class MixClock : public AudioSource {
public:
    void Render(int16_t* stereo, int frames) override {
        std::fill_n(stereo, 2 * frames, int16_t{0});
        lastMix_ = std::chrono::steady_clock::now().time_since_epoch().count();
    }
    int64_t LastMix() const { return lastMix_; }

private:
    std::atomic<int64_t> lastMix_{0};
};

// The effect's output as the program has it: `ownMusicOutput` puts the music on an output of its
// own (the disk driver into /dev/null, as a sound server takes two devices), where every tenth
// effect comes after a silence long enough that the effects' output has closed; else the dummy
// driver's one output carries both.
void EffectStart(benchmark::State& state, bool ownMusicOutput) {
    setenv("SDL_AUDIODRIVER", ownMusicOutput ? "disk" : "dummy", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open();
    std::unique_ptr<SdlAudioDevice> musicDevice =
        ownMusicOutput ? SdlAudioDevice::Open(SdlAudioDevice::SilenceBeforeClose,
                                              SdlAudioDevice::MusicCallbackFrames)
                       : nullptr;
    std::unique_ptr<FluidMusicPerformance> music =
        FluidMusicPerformance::Create(MusicSoundfont, SoundMixer::MixRate);
    if (device == nullptr || (ownMusicOutput && musicDevice == nullptr)) {
        state.SkipWithError("no sound device");
        return;
    }
    if (!StartPiece(state, *music, "MAIN.MID", true)) {
        return;
    }
    SoundMixer& mixer = device->Mixer();
    SoundMixer& musicMixer = ownMusicOutput ? musicDevice->Mixer() : mixer;
    MixClock clock;
    musicMixer.AddSource(music.get());
    musicMixer.HoldOutput();
    mixer.AddSource(&clock);
    std::unique_ptr<SoundBuffer> effect = ToneBuffer(*device);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(0, 20'000);
    const auto closingSilence = SdlAudioDevice::SilenceBeforeClose + std::chrono::milliseconds(50);
    double worst = 0;
    double total = 0;
    int effects = 0;
    for (auto _ : state) {
        if (ownMusicOutput && ++effects % 10 == 0) {
            std::this_thread::sleep_for(closingSilence);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        const int64_t before = std::chrono::steady_clock::now().time_since_epoch().count();
        // As the effect call does: the effect holds its output while it plays.
        mixer.HoldOutput();
        effect->Play(false);
        while (clock.LastMix() <= before) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        const double ms = static_cast<double>(clock.LastMix() - before) * 1e-6;
        worst = std::max(worst, ms);
        total += ms;
        effect->Stop();
        mixer.ReleaseOutput();
    }
    mixer.RemoveSource(&clock);
    musicMixer.ReleaseOutput();
    musicMixer.RemoveSource(music.get());
    state.counters["worst_ms"] = worst;
    state.counters["mean_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(EffectStart, one_output, false)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(EffectStart, own_music_output, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

} // namespace
