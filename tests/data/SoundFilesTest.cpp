// The generated sound effects: plain PCM files the effect player accepts, audible, short (the
// game waits for each effect), played to their last sample, and with no silence at the end for
// the game to wait out.
#include "audio/StreamPlayer.h"
#include "audio/WaveReader.h"
#include "platform/sound/SdlAudioDevice.h"
#include "tests/audio/FakeAudioDevice.h"
#include "tests/data/ContentBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using content_test::Bytes;
using content_test::LittleEndian;

const std::vector<std::string> kEffects = {
    "button.wav",  "deal.wav", "flip.wav", "foundation.wav", "tableau.wav", "reserve.wav",
    "shuffle.wav", "undo.wav", "pair.wav", "nomatch1.wav",   "invalid.wav",
};

// An effect as the program's reader delivers it: its format, sizes and every sample byte.
struct Effect {
    int openResult = WaveFail;
    WaveFormat format;
    std::uint32_t dataSize = 0;
    Bytes samples;
};

Effect LoadEffect(const std::string& name) {
    Effect effect;
    WaveReader reader;
    effect.openResult = reader.Open(content_test::DataPath("SFX/" + name).string());
    if (effect.openResult != WaveOk || reader.Format() == nullptr) {
        return effect;
    }
    effect.format = *reader.Format();
    effect.dataSize = reader.DataSize();
    Bytes chunk(4096);
    for (std::uint32_t got = 1; got > 0 && effect.samples.size() <= effect.dataSize;) {
        if (reader.Read(chunk, got) != WaveOk) {
            break;
        }
        effect.samples.insert(effect.samples.end(), chunk.begin(), chunk.begin() + got);
    }
    return effect;
}

// How many bytes sound before the program's player stops the buffer: the effect is played on
// a device whose play cursor moves one segment per notification, as the effect call serves it.
struct Playback {
    bool stopped = false;
    std::size_t playedBytes = 0;
};

Playback PlayThroughStreamPlayer(const std::string& name) {
    FakeAudioDevice device;
    StreamPlayer player{device};
    Playback playback;
    if (player.Open(content_test::DataPath("SFX/" + name).string()) != 0 || player.Play() != 0) {
        return playback;
    }
    FakeSoundBuffer* buffer = device.last;
    for (int segment = 0; buffer->playing && segment < 64; ++segment) {
        buffer->Advance(player.SegmentSize());
        playback.playedBytes += player.SegmentSize();
        player.HandleNotification();
    }
    playback.stopped = !buffer->playing;
    return playback;
}

int SampleAt(const Effect& effect, std::size_t index) {
    const std::size_t at = index * (effect.format.bitsPerSample / 8);
    if (effect.format.bitsPerSample == 8) {
        return (static_cast<int>(effect.samples[at]) - 128) * 256;
    }
    return static_cast<std::int16_t>(LittleEndian(effect.samples, at, 2));
}

std::size_t SampleCount(const Effect& effect) {
    return effect.samples.size() / (effect.format.bitsPerSample / 8);
}

double Seconds(const Effect& effect) {
    return double(effect.dataSize) / (effect.format.blockAlign * effect.format.samplesPerSec);
}

TEST(SoundFilesTest, EveryEffectIsAPcmFileThePlayerOpens) {
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const Effect effect = LoadEffect(name);
        ASSERT_EQ(effect.openResult, WaveOk);
        const WaveFormat& format = effect.format;
        EXPECT_EQ(format.formatTag, WaveFormatPcm);
        EXPECT_TRUE(format.bitsPerSample == 8 || format.bitsPerSample == 16);
        EXPECT_TRUE(format.channels == 1 || format.channels == 2);
        EXPECT_EQ(format.blockAlign, format.channels * format.bitsPerSample / 8);
        EXPECT_GE(format.samplesPerSec, 11025u);
        EXPECT_LE(format.samplesPerSec, 44100u);
        EXPECT_GT(StreamPlayer::SegmentSizeFor(format), 0u);
        EXPECT_EQ(effect.samples.size(), effect.dataSize) << "the reader stopped early";
        EXPECT_EQ(effect.dataSize % format.blockAlign, 0u);
    }
}

TEST(SoundFilesTest, EffectsAreShortAudibleAndUnclipped) {
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const Effect effect = LoadEffect(name);
        ASSERT_EQ(effect.openResult, WaveOk);
        const double seconds = Seconds(effect);
        EXPECT_GE(seconds, 0.005) << "too short to be heard as a sound";
        EXPECT_LE(seconds, 1.0) << "the game waits for every effect";
        int peak = 0;
        for (std::size_t i = 0; i < SampleCount(effect); ++i) {
            peak = std::max(peak, std::abs(SampleAt(effect, i)));
        }
        EXPECT_GT(peak, 3000) << "too quiet to hear";
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_LT(std::abs(SampleAt(effect, 0)), 1000) << "starts with a click";
        EXPECT_LT(std::abs(SampleAt(effect, SampleCount(effect) - 1)), 1000) << "ends with a click";
    }
}

// A deal waits for its effect after every card: the effect itself and, before it starts, the
// device's next mix, half a mix on average. The longest deals of each effect must still end
// within a second and a half of the same deal without effects.
TEST(SoundFilesTest, TheLongestDealsWaitAtMostASecondAndAHalfForTheirEffects) {
    constexpr double AverageWaitForTheMix =
        double{SdlAudioDevice::CallbackFrames} / SoundMixer::MixRate / 2;
    constexpr double LongestWait = 1.5;
    struct LongDeal {
        const char* effect;
        int cards;
        const char* game;
    };
    const LongDeal deals[] = {
        {"deal.wav", 54, "Spider"},
        // Nestor turns back every card that repeats a value in its column and deals again: 94
        // cards in the worst of three hundred shuffles.
        {"flip.wav", 94, "Nestor"},
    };
    for (const LongDeal& deal : deals) {
        SCOPED_TRACE(deal.game);
        const Effect effect = LoadEffect(deal.effect);
        ASSERT_EQ(effect.openResult, WaveOk);
        EXPECT_LE(deal.cards * (Seconds(effect) + AverageWaitForTheMix), LongestWait);
    }
}

TEST(SoundFilesTest, ThePlayerPlaysEverySample) {
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const Effect effect = LoadEffect(name);
        ASSERT_EQ(effect.openResult, WaveOk);
        const Playback playback = PlayThroughStreamPlayer(name);
        ASSERT_TRUE(playback.stopped);
        EXPECT_GE(playback.playedBytes, effect.dataSize) << "the player cut the effect short";
    }
}

// The game waits for the whole file: silence at its end would be waited out on every card.
TEST(SoundFilesTest, EveryEffectEndsWithItsSound) {
    constexpr double LongestQuietEnd = 0.02;
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const Effect effect = LoadEffect(name);
        ASSERT_EQ(effect.openResult, WaveOk);
        std::size_t lastAudible = 0;
        for (std::size_t i = 0; i < SampleCount(effect); ++i) {
            if (std::abs(SampleAt(effect, i)) > 32) {
                lastAudible = i;
            }
        }
        const double quietEnd = double(SampleCount(effect) - 1 - lastAudible) /
                                (effect.format.channels * effect.format.samplesPerSec);
        EXPECT_LE(quietEnd, LongestQuietEnd);
    }
}

TEST(SoundFilesTest, EveryEffectSoundsDifferent) {
    std::set<Bytes> seen;
    for (const std::string& name : kEffects) {
        EXPECT_TRUE(seen.insert(LoadEffect(name).samples).second) << name << " repeats another";
    }
}

} // namespace
