// The generated sound effects: plain PCM files the effect player accepts, audible, short (the
// game waits for each effect), and silent wherever the player's stop rule may cut them.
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

struct Wave {
    std::string error;
    std::uint32_t riffSize = 0;
    std::uint32_t formatTag = 0;
    std::uint32_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t blockAlign = 0;
    std::uint32_t bits = 0;
    std::size_t dataOffset = 0;
    std::size_t dataSize = 0;
};

// Walks the RIFF chunks the way the player's reader does: "RIFF"/"WAVE" first, a "fmt " chunk
// of at least 16 bytes, then a "data" chunk lying wholly inside the RIFF chunk.
Wave ParseWave(const Bytes& bytes) {
    Wave wave;
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
        wave.error = "not RIFF/WAVE";
        return wave;
    }
    wave.riffSize = LittleEndian(bytes, 4, 4);
    if (wave.riffSize + 8 != bytes.size()) {
        wave.error = "RIFF size does not match the file";
        return wave;
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + static_cast<long>(at),
                             bytes.begin() + static_cast<long>(at) + 4);
        const std::size_t size = LittleEndian(bytes, at + 4, 4);
        if (at + 8 + size > bytes.size()) {
            wave.error = "chunk " + id + " runs past the end";
            return wave;
        }
        if (id == "fmt " && size >= 16) {
            wave.formatTag = LittleEndian(bytes, at + 8, 2);
            wave.channels = LittleEndian(bytes, at + 10, 2);
            wave.rate = LittleEndian(bytes, at + 12, 4);
            wave.blockAlign = LittleEndian(bytes, at + 20, 2);
            wave.bits = LittleEndian(bytes, at + 22, 2);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            wave.dataOffset = at + 8;
            wave.dataSize = size;
            return wave;
        }
        at += 8 + size + (size & 1);
    }
    wave.error = haveFormat ? "no data chunk" : "no usable fmt chunk";
    return wave;
}

// The player's segment: three sixteenths of a second, in whole sample frames.
std::size_t SegmentBytes(const Wave& wave) {
    const std::size_t raw = std::size_t{wave.blockAlign} * wave.rate * 3 / 16;
    return raw - raw % wave.blockAlign;
}

// How many bytes of data sound before the player stops the buffer. The buffer of sixteen
// segments is filled first; at each segment notification the play count has grown by one
// segment and one segment is refilled; once the data is exhausted the buffer stops at the first
// notification whose count reaches the RIFF size less one segment.
std::size_t AudibleBytes(std::size_t dataSize, std::size_t riffSize, std::size_t segment) {
    const std::size_t buffer = 16 * segment;
    std::size_t written = std::min(dataSize, buffer);
    bool ended = written < buffer;
    const std::size_t limit = segment < riffSize ? riffSize - segment : riffSize;
    for (std::size_t played = segment; played <= riffSize + buffer; played += segment) {
        const std::size_t got = std::min(segment, dataSize - written);
        written += got;
        ended = ended || got < segment;
        if (ended && played >= limit) {
            return std::min(played, dataSize);
        }
    }
    return dataSize;
}

int SampleAt(const Bytes& bytes, const Wave& wave, std::size_t index) {
    const std::size_t at = wave.dataOffset + index * (wave.bits / 8);
    if (wave.bits == 8) {
        return (static_cast<int>(bytes[at]) - 128) * 256;
    }
    return static_cast<std::int16_t>(LittleEndian(bytes, at, 2));
}

struct StopRuleCase {
    std::size_t dataSize;
    std::size_t riffSize;
    std::size_t expectedAudible;
};

TEST(SoundFilesTest, StopRuleModelMatchesThePlayer) {
    // A 22050 Hz mono 16-bit file has segments of 8268 bytes.
    const std::vector<StopRuleCase> cases = {
        {13230, 13266, 8268},     // shorter than one buffer: stops at the first notification
        {100000, 100036, 99216},  // stops at the twelfth notification, 784 bytes early
        {200000, 200036, 198432}, // longer than the buffer: the end is found by a refill
        {4000, 4036, 4000},       // shorter than a segment: heard whole
    };
    for (const StopRuleCase& c : cases) {
        SCOPED_TRACE(c.dataSize);
        EXPECT_EQ(AudibleBytes(c.dataSize, c.riffSize, 8268), c.expectedAudible);
    }
}

TEST(SoundFilesTest, EveryEffectIsAPcmFileThePlayerOpens) {
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const Bytes bytes = content_test::ReadBytes(content_test::DataPath("SFX/" + name));
        ASSERT_FALSE(bytes.empty()) << "missing";
        const Wave wave = ParseWave(bytes);
        ASSERT_EQ(wave.error, "");
        EXPECT_EQ(wave.formatTag, 1u);
        EXPECT_TRUE(wave.bits == 8 || wave.bits == 16);
        EXPECT_TRUE(wave.channels == 1 || wave.channels == 2);
        EXPECT_EQ(wave.blockAlign, wave.channels * wave.bits / 8);
        EXPECT_GE(wave.rate, 11025u);
        EXPECT_LE(wave.rate, 44100u);
        EXPECT_EQ(wave.dataSize % wave.blockAlign, 0u);
    }
}

TEST(SoundFilesTest, EffectsAreShortAudibleAndUnclipped) {
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const Bytes bytes = content_test::ReadBytes(content_test::DataPath("SFX/" + name));
        const Wave wave = ParseWave(bytes);
        ASSERT_EQ(wave.error, "");
        const std::size_t samples = wave.dataSize / (wave.bits / 8);
        const double seconds = double(wave.dataSize) / (wave.blockAlign * wave.rate);
        EXPECT_GT(seconds, 0.2);
        EXPECT_LE(seconds, 1.0) << "the game waits for every effect";
        int peak = 0;
        for (std::size_t i = 0; i < samples; ++i) {
            peak = std::max(peak, std::abs(SampleAt(bytes, wave, i)));
        }
        EXPECT_GT(peak, 3000) << "too quiet to hear";
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_LT(std::abs(SampleAt(bytes, wave, 0)), 1000) << "starts with a click";
    }
}

TEST(SoundFilesTest, NothingAudibleLiesWhereThePlayerStops) {
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const Bytes bytes = content_test::ReadBytes(content_test::DataPath("SFX/" + name));
        const Wave wave = ParseWave(bytes);
        ASSERT_EQ(wave.error, "");
        const std::size_t audible = AudibleBytes(wave.dataSize, wave.riffSize, SegmentBytes(wave));
        const std::size_t bytesPerSample = wave.bits / 8;
        int loudestCut = 0;
        for (std::size_t i = audible / bytesPerSample; i < wave.dataSize / bytesPerSample; ++i) {
            loudestCut = std::max(loudestCut, std::abs(SampleAt(bytes, wave, i)));
        }
        EXPECT_LE(loudestCut, 32) << "the stop rule cuts sound after byte " << audible;
    }
}

TEST(SoundFilesTest, EveryEffectSoundsDifferent) {
    std::set<Bytes> seen;
    for (const std::string& name : kEffects) {
        EXPECT_TRUE(
            seen.insert(content_test::ReadBytes(content_test::DataPath("SFX/" + name))).second)
            << name << " repeats another effect";
    }
}

} // namespace
