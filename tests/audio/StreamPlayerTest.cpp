#include "audio/StreamPlayer.h"

#include "audio/SoundEffects.h"
#include "tests/audio/FakeAudioDevice.h"
#include "tests/audio/TestFiles.h"
#include "tests/audio/WaveBytes.h"

#include <gtest/gtest.h>

using namespace wavebytes;

namespace {

// 8000 Hz 16-bit mono: segments of 3000 bytes, a buffer of 48000.
constexpr uint32_t Rate = 8000;
constexpr uint32_t Segment = 3000;
constexpr uint32_t Buffer = 16 * Segment;

class StreamPlayerTest : public ::testing::Test {
protected:
    // Opens a 16-bit mono file of `samples`, then plays it.
    void OpenAndPlay(const Bytes& samples, uint16_t bits = 16) {
        ASSERT_EQ(player.Open(WriteTestFile(folder, "e.wav", PcmWave(1, Rate, bits, samples))), 0);
        ASSERT_EQ(player.Play(), 0);
        buffer = device.last;
    }

    // Advances one segment and serves the notification as the effect call does.
    void PlaySegment() {
        buffer->Advance(Segment);
        ASSERT_TRUE(player.NotifyEvent().Wait(std::chrono::milliseconds(0)));
        ASSERT_EQ(player.HandleNotification(), 0);
    }

    TempFolder folder;
    FakeAudioDevice device;
    StreamPlayer player{device};
    FakeSoundBuffer* buffer = nullptr;
};

TEST(StreamPlayerSizes, SegmentIsThreeSixteenthsOfASecondInWholeFrames) {
    struct SizeCase {
        uint16_t channels;
        uint32_t rate;
        uint16_t bits;
        uint32_t segment;
    };
    const SizeCase cases[] = {
        {1, 22050, 16, 8268}, // 8268.75 rounded down to whole frames
        {1, 11025, 8, 2067},  {2, 44100, 16, 33072}, {2, 22050, 8, 8268},
        {1, 8000, 16, 3000},  {2, 48000, 16, 36000}, {1, 5, 8, 0}, // under one frame
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << "ch " << c.rate << "Hz " << c.bits);
        WaveFormat format;
        format.channels = c.channels;
        format.samplesPerSec = c.rate;
        format.bitsPerSample = c.bits;
        format.blockAlign = static_cast<uint16_t>(c.channels * c.bits / 8);
        EXPECT_EQ(StreamPlayer::SegmentSizeFor(format), c.segment);
    }
}

TEST_F(StreamPlayerTest, CreatesSixteenSegmentBufferWithSeventeenNotifications) {
    OpenAndPlay(Pattern(Buffer * 2));
    EXPECT_EQ(player.SegmentSize(), Segment);
    EXPECT_EQ(player.BufferSize(), Buffer);
    ASSERT_EQ(buffer->Size(), Buffer);
    ASSERT_EQ(buffer->positions.size(), 17u);
    for (uint32_t i = 0; i < 16; ++i) {
        EXPECT_EQ(buffer->positions[i].offset, Segment * (i + 1) - 1);
        EXPECT_EQ(buffer->positions[i].event, &player.NotifyEvent());
    }
    EXPECT_EQ(buffer->positions[16].offset, NotifyOnStop);
    EXPECT_EQ(buffer->positions[16].event, &player.StopEvent());
    EXPECT_TRUE(buffer->playing);
    EXPECT_TRUE(buffer->looping);
}

// A file shorter than the buffer is written whole, then the silence of its sample size.
TEST_F(StreamPlayerTest, ShortFileFillsOnceWithSilenceAfterIt) {
    struct SilenceCase {
        uint16_t bits;
        uint8_t silence;
    };
    for (const SilenceCase c : {SilenceCase{8, 0x80}, SilenceCase{16, 0x00}}) {
        SCOPED_TRACE(c.bits);
        const Bytes samples = Pattern(5000);
        OpenAndPlay(samples, c.bits);
        EXPECT_TRUE(player.EndReached());
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), buffer->bytes.begin()));
        EXPECT_TRUE(std::all_of(buffer->bytes.begin() + 5000, buffer->bytes.end(),
                                [&](uint8_t b) { return b == c.silence; }));
    }
}

TEST_F(StreamPlayerTest, RefillsEachPassedSegmentWithTheNextData) {
    const Bytes samples = Pattern(Buffer + 2 * Segment + 100);
    OpenAndPlay(samples);
    EXPECT_FALSE(player.EndReached());
    PlaySegment();
    EXPECT_TRUE(std::equal(buffer->bytes.begin(), buffer->bytes.begin() + Segment,
                           samples.begin() + Buffer));
    EXPECT_FALSE(player.EndReached());
    PlaySegment();
    PlaySegment(); // the third refill runs out of data
    EXPECT_TRUE(player.EndReached());
    const auto third = buffer->bytes.begin() + 2 * Segment;
    EXPECT_TRUE(std::equal(third, third + 100, samples.begin() + Buffer + 2 * Segment));
    EXPECT_TRUE(std::all_of(third + 100, third + Segment, [](uint8_t b) { return b == 0; }));
}

// Once the data's end is in the buffer, one more notification marks its last byte: the device
// tells the moment it takes the last sample, wherever the end falls.
TEST_F(StreamPlayerTest, MarksTheLastSampleOnceItIsInTheBuffer) {
    struct EndCase {
        uint32_t dataBytes;
        int refills; // segments played before the end is written
        uint32_t lastByte;
    };
    const EndCase cases[] = {
        {100, 0, 99},
        {Buffer, 1, Buffer - 1}, // the fill takes it all; the first refill finds nothing more
        {Buffer + 2 * Segment + 100, 3, 2 * Segment + 99},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.dataBytes);
        OpenAndPlay(Pattern(c.dataBytes));
        for (int i = 0; i < c.refills; ++i) {
            EXPECT_EQ(buffer->positions.size(), 17u);
            PlaySegment();
        }
        ASSERT_EQ(buffer->positions.size(), 18u);
        EXPECT_EQ(buffer->positions[17].offset, c.lastByte);
        EXPECT_EQ(buffer->positions[17].event, &player.EndEvent());
    }
}

// The buffer stops at the first notification at which the end was reached and the cursor has
// moved past the last sample written: every sample is heard, however the data ends in a segment.
TEST_F(StreamPlayerTest, StopsOnceTheLastSampleHasPlayed) {
    struct StopCase {
        uint32_t dataBytes;
        int segmentsPlayed; // when the buffer stops
    };
    const StopCase cases[] = {
        {1500, 1},   {5900, 2},   {6000, 2},
        {7500, 3},   {60000, 20}, // longer than the buffer: the end comes with the fifth refill
        {61500, 21},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.dataBytes);
        OpenAndPlay(Pattern(c.dataBytes));
        int segments = 0;
        while (buffer->playing && segments < 40) {
            PlaySegment();
            ++segments;
        }
        EXPECT_EQ(segments, c.segmentsPlayed);
        EXPECT_EQ(player.Streamed(), c.dataBytes);
        EXPECT_EQ(buffer->stops, 1);
        EXPECT_TRUE(player.StopEvent().Wait(std::chrono::milliseconds(0)));
    }
}

// Between notifications the player follows the cursor to the last sample: it answers the
// playing time left and stops the buffer the moment the cursor reaches the end of the data.
TEST_F(StreamPlayerTest, FollowsTheCursorToTheLastSample) {
    OpenAndPlay(Pattern(Buffer * 2));
    EXPECT_FALSE(player.FollowEnd()) << "the end is not in the buffer yet";
    OpenAndPlay(Pattern(5000)); // 16000 bytes a second
    struct Step {
        uint32_t advance;
        int64_t leftMicroseconds;
        bool playing;
    };
    const Step steps[] = {{0, 312500, true}, {4000, 62500, true}, {998, 125, true}, {2, 0, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.advance);
        buffer->Advance(step.advance);
        const std::optional<std::chrono::microseconds> left = player.FollowEnd();
        ASSERT_TRUE(left);
        EXPECT_EQ(left->count(), step.leftMicroseconds);
        EXPECT_EQ(buffer->playing, step.playing);
    }
    EXPECT_EQ(buffer->stops, 1);
    EXPECT_EQ(WaitForEffect(player, std::chrono::seconds(1)), EffectEnd::Stopped);
}

// A device whose cursor moves with the clock: the wait ends right after the effect's playing
// time, never at the next segment.
TEST_F(StreamPlayerTest, WaitEndsWithinMillisecondsOfTheLastSample) {
    struct ClockedBuffer : FakeSoundBuffer {
        using FakeSoundBuffer::FakeSoundBuffer;
        int GetCurrentPosition(uint32_t& play) override {
            const auto since = std::chrono::steady_clock::now() - started;
            const auto moved =
                std::chrono::duration_cast<std::chrono::microseconds>(since).count() *
                int64_t{Rate} * 2 / 1'000'000;
            play = static_cast<uint32_t>(moved % Size());
            return SoundOk;
        }
        int Play(bool loop) override {
            started = std::chrono::steady_clock::now();
            return FakeSoundBuffer::Play(loop);
        }
        std::chrono::steady_clock::time_point started;
    };
    struct ClockedDevice : AudioDevice {
        std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format,
                                                  uint32_t bytes) override {
            return std::make_unique<ClockedBuffer>(format, bytes);
        }
    } clocked;
    StreamPlayer timed(clocked);
    for (const uint32_t dataBytes : {100u, 1500u, 4000u}) {
        SCOPED_TRACE(dataBytes);
        ASSERT_EQ(
            timed.Open(WriteTestFile(folder, "e.wav", PcmWave(1, Rate, 16, Pattern(dataBytes)))),
            0);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(timed.Play(), 0);
        EXPECT_EQ(WaitForEffect(timed, std::chrono::seconds(2)), EffectEnd::Stopped);
        const auto took = std::chrono::steady_clock::now() - start;
        const auto playing = std::chrono::microseconds(int64_t{dataBytes} * 1'000'000 / (Rate * 2));
        EXPECT_GE(took, playing);
        // Well inside a segment (187.5 ms) even on a loaded machine; the benchmark measures the
        // lateness itself.
        EXPECT_LT(took, playing + std::chrono::milliseconds(50));
    }
}

// A close request stops the effect at once, whatever is still to play.
TEST_F(StreamPlayerTest, InterruptedWaitStopsTheEffect) {
    OpenAndPlay(Pattern(Buffer * 2));
    int asked = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForEffect(player, std::chrono::seconds(5), [&] { return ++asked == 3; }),
              EffectEnd::Interrupted);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_FALSE(buffer->playing);
}

TEST_F(StreamPlayerTest, FailedOpenKeepsThePreviousBuffer) {
    OpenAndPlay(Pattern(100));
    FakeSoundBuffer* previous = device.last;
    EXPECT_EQ(player.Open(WriteTestFile(folder, "bad.wav", Bytes{'n', 'o', 'p', 'e'})), -1);
    EXPECT_EQ(device.created, 1);
    EXPECT_EQ(previous->Size(), Buffer); // still alive: owned by the player
    EXPECT_EQ(player.Play(), -1);        // but there is no file to play
    ASSERT_EQ(player.Open(WriteTestFile(folder, "good.wav", PcmWave(1, Rate, 16, Pattern(10)))), 0);
    EXPECT_EQ(player.Play(), 0);
}

TEST_F(StreamPlayerTest, UnplayableFormatFailsToOpen) {
    struct NoDevice : AudioDevice {
        std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat&, uint32_t) override {
            return nullptr;
        }
    } refusing;
    StreamPlayer refused(refusing);
    EXPECT_EQ(refused.Open(WriteTestFile(folder, "e.wav", PcmWave(1, Rate, 16, Pattern(10)))), -1);
    EXPECT_EQ(refused.Play(), -1);
}

TEST_F(StreamPlayerTest, LostBufferIsRestoredBeforePlaying) {
    ASSERT_EQ(player.Open(WriteTestFile(folder, "e.wav", PcmWave(1, Rate, 16, Pattern(100)))), 0);
    buffer = device.last;
    buffer->lost = true;
    buffer->restoreFailures = 2;
    ASSERT_EQ(player.Play(), 0);
    EXPECT_EQ(buffer->restoreCalls, 3);
    EXPECT_TRUE(
        std::equal(buffer->bytes.begin(), buffer->bytes.begin() + 100, Pattern(100).begin()));
    EXPECT_TRUE(buffer->playing);
}

TEST_F(StreamPlayerTest, BufferThatStaysLostFailsWithinItsDeadline) {
    ASSERT_EQ(player.Open(WriteTestFile(folder, "e.wav", PcmWave(1, Rate, 16, Pattern(100)))), 0);
    buffer = device.last;
    buffer->lost = true;
    buffer->restoreFailures = 1000000;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(player.Play(), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(buffer->playing);
}

// A refill that fails is retried up to five times, 10 ms apart; reaching the fifth retry gives
// the effect up, while an earlier success goes on waiting for the end.
TEST_F(StreamPlayerTest, RefillFailureIsRetriedThenGivenUp) {
    struct RetryCase {
        int failures;
        EffectEnd end;
        int lockCalls;
    };
    const RetryCase cases[] = {
        {1, EffectEnd::TimedOut, 2},
        {4, EffectEnd::TimedOut, 5},
        {5, EffectEnd::RefillFailed, 6},
        {9, EffectEnd::RefillFailed, 6},
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.failures);
        OpenAndPlay(Pattern(Buffer * 2));
        const int locksBefore = buffer->lockCalls;
        buffer->failLocks = c.failures;
        buffer->Advance(Segment);
        EXPECT_EQ(WaitForEffect(player, std::chrono::milliseconds(200)), c.end);
        EXPECT_EQ(buffer->lockCalls - locksBefore, c.lockCalls);
        EXPECT_FALSE(buffer->playing);
    }
}

TEST_F(StreamPlayerTest, WaitEndsWhenTheBufferStops) {
    OpenAndPlay(Pattern(1500));
    buffer->Advance(Segment);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForEffect(player, std::chrono::seconds(5)), EffectEnd::Stopped);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(buffer->stops, 1);
}

TEST_F(StreamPlayerTest, StopLeftFromOneEffectDoesNotEndTheNext) {
    OpenAndPlay(Pattern(1500));
    player.Stop(); // sets the stop event
    OpenAndPlay(Pattern(1500));
    EXPECT_EQ(WaitForEffect(player, std::chrono::milliseconds(50)), EffectEnd::TimedOut);
}

TEST(EffectTimeLimitTest, IsThePlayingTimePlusOneSecond) {
    TempFolder folder;
    WaveReader reader;
    // 22050 Hz 16-bit stereo: 88200 bytes a second.
    ASSERT_EQ(reader.Open(WriteTestFile(folder, "e.wav", PcmWave(2, 22050, 16, Bytes(44100)))),
              WaveOk);
    EXPECT_EQ(EffectTimeLimit(reader), std::chrono::milliseconds(1500));
}

} // namespace
