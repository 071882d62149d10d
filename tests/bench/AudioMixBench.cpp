// The cost of one audio callback while the music and an effect play together, as a share of the
// callback's own playing time (the "load_percent" counter, in per cent of one core).

#include "platform/music/FluidMusicPerformance.h"
#include "platform/sound/SoundMixer.h"
#include "tests/audio/MidiBytes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>

namespace {

constexpr int CallbackFrames = 512;
// A minute of sound, well inside the piece, so that the music plays throughout.
constexpr int Callbacks = 60 * SoundMixer::MixRate / CallbackFrames;
constexpr const char* Soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Two minutes of busy music: a four-note chord on strings every beat, a piano tune in eighths,
// and a drum beat, at 480 ticks a quarter and 120 beats a minute.
midibytes::Bytes BusyPiece() {
    using midibytes::Event;
    midibytes::Bytes events;
    auto add = [&](const midibytes::Bytes& e) { events.insert(events.end(), e.begin(), e.end()); };
    add(Event(0, {0xC0, 48}));
    add(Event(0, {0xC1, 0}));
    const uint8_t roots[] = {48, 53, 55, 50};
    for (int beat = 0; beat < 240; ++beat) {
        const uint8_t root = roots[(beat / 4) % 4];
        for (uint8_t step : {0, 4, 7, 12}) {
            add(Event(0, {0x90, static_cast<uint8_t>(root + step), 70}));
        }
        add(Event(0, {0x99, static_cast<uint8_t>(beat % 2 ? 38 : 36), 100}));
        add(Event(0, {0x99, 42, 80}));
        for (int eighth = 0; eighth < 2; ++eighth) {
            const uint8_t note = static_cast<uint8_t>(72 + (beat * 2 + eighth) % 7 * 2);
            add(Event(0, {0x91, note, 90}));
            add(Event(240, {0x81, note, 0}));
        }
        for (uint8_t step : {0, 4, 7, 12}) {
            add(Event(0, {0x80, static_cast<uint8_t>(root + step), 0}));
        }
    }
    add(midibytes::EndOfTrack(0));
    midibytes::Bytes track{'M', 'T', 'r', 'k'};
    midibytes::PutBig(track, static_cast<uint32_t>(events.size()), 4);
    track.insert(track.end(), events.begin(), events.end());
    return midibytes::File(0, 480, {track});
}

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

void MusicAndEffect(benchmark::State& state) {
    std::unique_ptr<FluidMusicPerformance> music =
        FluidMusicPerformance::Create(Soundfont, SoundMixer::MixRate);
    if (music == nullptr) {
        state.SkipWithError("the soundfont is not installed");
        return;
    }
    SoundMixer mixer;
    MidiSegment piece;
    piece.bytes = BusyPiece();
    piece.seconds = 120;
    music->PlaySegment(piece);
    mixer.AddSource(music.get());

    std::unique_ptr<SoundBuffer> effect = mixer.CreateBuffer(EffectFormat(), 132288);
    std::span<uint8_t> area = effect->Lock(0, effect->Size());
    for (size_t i = 0; i + 1 < area.size(); i += 2) {
        const auto sample = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 0.05));
        area[i] = static_cast<uint8_t>(sample);
        area[i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8);
    }
    effect->Unlock();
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
BENCHMARK(MusicAndEffect)->Unit(benchmark::kMicrosecond)->Iterations(Callbacks);

} // namespace
