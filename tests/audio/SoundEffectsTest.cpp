#include "audio/SoundEffects.h"

#include "audio/MusicEngine.h"
#include "audio/StreamPlayer.h"
#include "settings/Preferences.h"
#include "tests/audio/FakeAudioDevice.h"
#include "tests/audio/SoundScope.h"
#include "tests/audio/TestFiles.h"
#include "tests/audio/WaveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace wavebytes;

namespace {

// A square wave of +-8000 with a period of 50 frames, 16-bit mono.
Bytes Tone(size_t frames) {
    Bytes out;
    for (size_t i = 0; i < frames; ++i) {
        Put16(out, static_cast<uint16_t>(i % 50 < 25 ? 8000 : -8000));
    }
    return out;
}

// The main thread waits while an effect plays; with sound off the call must not touch the
// player at all.
TEST(PlaySoundEffectTest, DoesNothingWithoutSoundOrWithEffectsOff) {
    TempFolder folder;
    SoundScope scope(folder, "dummy");
    FakeAudioDevice device;
    EffectPlayer = std::make_unique<StreamPlayer>(device);
    WriteTestFile(folder, "SFX/deal.wav", PcmWave(1, 8000, 16, Bytes(100)));
    struct OffCase {
        bool ready;
        int32_t effectsOn;
        const char* name;
    };
    for (const OffCase c : {OffCase{false, 1, "deal.wav"}, OffCase{true, 0, "deal.wav"},
                            OffCase{true, 1, "missing.wav"}, OffCase{true, 1, ""}}) {
        SCOPED_TRACE(c.name);
        SoundReady = c.ready;
        SoundEffectsOn = c.effectsOn;
        EXPECT_EQ(PlaySoundEffect(c.name), 0);
        EXPECT_EQ(device.created, 0);
    }
    SoundReady = false;
    EffectPlayer.reset();
}

// A device whose cursor never moves never stops the buffer: the call still returns once the
// samples' playing time and one second have passed, whatever sizes the header claims.
TEST(PlaySoundEffectTest, AStuckDeviceHoldsTheCallerForTheDataAndASecondAtMost) {
    TempFolder folder;
    SoundScope scope(folder, "dummy");
    FakeAudioDevice device;
    EffectPlayer = std::make_unique<StreamPlayer>(device);
    SoundReady = true;
    SoundEffectsOn = 1;
    const Bytes tenth = Tone(2205); // 0.1 s at 22050 Hz
    struct StuckCase {
        const char* name;
        Bytes file;
    };
    const StuckCase cases[] = {
        {"honest header", PcmWave(1, 22050, 16, tenth)},
        {"RIFF and data sizes 0xFFFFFFFF",
         Riff(Concat(Chunk("fmt ", Format(1, 1, 22050, 16)), Chunk("data", tenth, 0xFFFFFFFF)),
              0xFFFFFFFF)},
    };
    for (const StuckCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTestFile(folder, "SFX/stuck.wav", c.file);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(PlaySoundEffect("stuck.wav"), 0);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_GE(took, std::chrono::milliseconds(1100));
        EXPECT_LT(took, std::chrono::milliseconds(1400));
        ASSERT_NE(device.last, nullptr);
        EXPECT_FALSE(device.last->playing) << "the player must stop what it gave up";
    }
    SoundReady = false;
    EffectPlayer.reset();
}

TEST(SoundStartupTest, NoDeviceMeansSilenceAndNoWaiting) {
    TempFolder folder;
    SoundScope scope(folder, "nosuchdriver");
    WriteTestFile(folder, "SFX/deal.wav", PcmWave(1, 22050, 16, Tone(22050)));
    EXPECT_EQ(MusicStartup(), -1);
    EXPECT_FALSE(SoundReady);
    SoundEffectsOn = 1;
    MusicMode = 1;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PlaySoundEffect("deal.wav"), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    MusicWanted = false;
    PlayTitleMusic();
    EXPECT_FALSE(MusicWanted);
}

// The real path: SDL's disk driver writes what the mixer produced. The effect (2.5 segments)
// must sound whole, at its level, and the call must return right after its last sample: not a
// segment early (cutting it short) nor at the segment after it.
TEST(SoundStartupTest, EffectPlaysWholeThroughTheDeviceAndEndsWithItsLastSample) {
    TempFolder folder;
    SoundScope scope(folder, "disk");
    constexpr size_t Frames = 8268 * 5 / 4; // 2.5 segments of 8268 bytes
    WriteTestFile(folder, "SFX/tone.wav", PcmWave(1, 22050, 16, Tone(Frames)));
    ASSERT_EQ(MusicStartup(), 0);
    ASSERT_TRUE(SoundReady);
    SoundEffectsOn = 1;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PlaySoundEffect("tone.wav"), 0);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(PlaySoundEffect("missing.wav"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    MusicShutdown();

    const auto playing = std::chrono::microseconds(Frames * 1'000'000 / 22050);
    // The disk driver asks for its 11.6 ms mixes every 11 ms: its clock runs about 5 % fast.
    EXPECT_GE(took, playing * 9 / 10);
    // The device starts within one callback of 256 frames (12 ms) and the wait ends with the
    // last sample, with room for a loaded machine: far less than the segment it once waited for.
    EXPECT_LT(took, playing + std::chrono::milliseconds(80));
    const std::vector<int16_t> samples = ReadRaw(folder.Path() / "out.raw");
    int peak = 0;
    long first = -1;
    long last = -1;
    for (size_t i = 0; i < samples.size(); ++i) {
        const int level = std::abs(static_cast<int>(samples[i]));
        peak = std::max(peak, level);
        if (level > 1000) {
            first = first < 0 ? static_cast<long>(i / 2) : first;
            last = static_cast<long>(i / 2);
        }
    }
    EXPECT_NEAR(peak, 8000, 100);
    ASSERT_GE(first, 0) << "nothing was heard";
    const long heard = last - first + 1;
    EXPECT_NEAR(heard, static_cast<long>(Frames), 50); // the whole effect, to its last wave
}

} // namespace
