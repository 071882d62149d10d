/*
 * Drives the mixer by hand, without an audio device: a test creates buffers or adds sources, asks
 * for a number of frames and examines the samples, cursors or events that result. The mix is
 * 16-bit stereo at 22050 frames a second, so a buffer of that rate advances one frame for each
 * frame mixed. That makes positions exact, and only the cursor test needs clock times, which it
 * mostly passes in itself. Bytes reach a buffer through Lock and Unlock, and a buffer is heard
 * only once Play is called.
 */
#include "platform/sound/SoundMixer.h"

#include "platform/sound/AudioEvent.h"
#include "platform/sound/MixerBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Polls an event without blocking. The tests rely on a successful wait using up the signal, so a
// second poll is false until the event is set again.
constexpr std::chrono::milliseconds NoWait{0};

// Derives the dependent fields, so a format is consistent unless a test spoils it afterwards. For
// 16-bit stereo at 22050 the block is 2 * 16 / 8 = 4 bytes and the average 88200 bytes a second.
WaveFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
    WaveFormat format;
    format.formatTag = WaveFormatPcm;
    format.channels = channels;
    format.samplesPerSec = rate;
    format.bitsPerSample = bits;
    format.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    format.avgBytesPerSec = rate * format.blockAlign;
    return format;
}

// The size check comes before the copy because Lock answers an area that does not fit with an
// empty span. A failed ASSERT leaves only this helper; the calling test goes on.
void Write(SoundBuffer& buffer, uint32_t offset, const std::vector<uint8_t>& bytes) {
    std::span<uint8_t> area = buffer.Lock(offset, static_cast<uint32_t>(bytes.size()));
    ASSERT_EQ(area.size(), bytes.size());
    std::copy(bytes.begin(), bytes.end(), area.begin());
    ASSERT_EQ(buffer.Unlock(), SoundOk);
}

// The output is filled with 12345 first, so samples the mixer fails to write show up instead of
// passing for silence. Each frame takes two samples, left then right.
std::vector<int16_t> Mix(SoundMixer& mixer, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

// A source that renders a constant level.
class ConstantSource : public AudioSource {
public:
    explicit ConstantSource(int16_t value) : value_(value) {}
    void Render(int16_t* stereo, int frames) override {
        std::fill(stereo, stereo + 2 * frames, value_);
    }

private:
    int16_t value_;
};

TEST(SoundMixerTest, RefusesFormatsAndSizesItCannotPlay) {
    struct FormatCase {
        const char* name;
        WaveFormat format;
        uint32_t bytes;
    };
    WaveFormat adpcm = Pcm(1, 22050, 16);
    adpcm.formatTag = 2;
    WaveFormat misaligned = Pcm(2, 22050, 16);
    // A 16-bit stereo frame has 4 bytes, not 3.
    misaligned.blockAlign = 3;
    // Counts whose product overflows an int.
    WaveFormat huge = Pcm(1, 22050, 16);
    // 65535 * 65535 is 4294836225, about twice the largest int.
    huge.channels = 0xFFFF;
    huge.bitsPerSample = 0xFFFF;
    huge.blockAlign = 0xFFFF;
    // Apart from the last row, each size is a whole number of the declared blocks, so the size
    // cannot be what hides a format that is wrongly accepted. In the last row 4002 bytes make 1000
    // frames of 4 bytes and half a frame more.
    const FormatCase cases[] = {
        {"24-bit", Pcm(1, 22050, 24), 3000},
        {"three channels", Pcm(3, 22050, 16), 6000},
        {"not PCM", adpcm, 4000},
        {"block align not the frame", misaligned, 3000},
        {"huge channel and bit counts", huge, 0xFFFF * 4},
        {"no bytes", Pcm(1, 22050, 16), 0},
        {"part of a frame", Pcm(2, 22050, 16), 4002},
    };
    SoundMixer mixer;
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mixer.CreateBuffer(c.format, c.bytes), nullptr);
    }
}

TEST(SoundMixerTest, ConvertsSamplesToStereoSixteenBit) {
    struct ConversionCase {
        const char* name;
        WaveFormat format;
        std::vector<uint8_t> frame;
        int16_t left;
        int16_t right;
    };
    // 16-bit samples are signed with the low byte first, so 0x34, 0x12 reads as 0x1234. 8-bit
    // samples are unsigned around 0x80: 0xFF becomes (255 - 128) * 256 and 0x00 becomes -128 *
    // 256. Mono goes to both sides.
    const ConversionCase cases[] = {
        {"16-bit mono", Pcm(1, 22050, 16), {0x34, 0x12}, 0x1234, 0x1234},
        {"16-bit stereo", Pcm(2, 22050, 16), {0x00, 0x80, 0xFF, 0x7F}, -32768, 32767},
        {"8-bit mono silence", Pcm(1, 22050, 8), {0x80}, 0, 0},
        {"8-bit stereo", Pcm(2, 22050, 8), {0xFF, 0x00}, 127 * 256, -128 * 256},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SoundMixer mixer;
        std::unique_ptr<SoundBuffer> buffer =
            mixer.CreateBuffer(c.format, 64 * c.format.blockAlign);
        ASSERT_NE(buffer, nullptr);
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 64; ++i) {
            bytes.insert(bytes.end(), c.frame.begin(), c.frame.end());
        }
        Write(*buffer, 0, bytes);
        buffer->Play(true);
        const std::vector<int16_t> out = Mix(mixer, 10);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(out[2 * i], c.left);
            EXPECT_EQ(out[2 * i + 1], c.right);
        }
    }
}

// The device plays a mix over its own duration from the moment it was mixed: the play cursor
// moves with the clock through what was mixed, at the buffer's own rate, and stops at its end.
TEST(SoundMixerTest, PlayCursorFollowsTheClockThroughTheLastMix) {
    struct RateCase {
        uint32_t rate;
        int mixFrames;
        uint32_t cursorFrames; // where the mix ends
    };
    // The end of a mix in buffer frames is mixFrames * rate / 22050, for example 2205 * 8000 /
    // 22050 = 800. The buffer holds 2000 frames, so no row wraps round.
    for (const RateCase c : {RateCase{22050, 300, 300}, RateCase{11025, 300, 150},
                             RateCase{44100, 300, 600}, RateCase{8000, 2205, 800}}) {
        SCOPED_TRACE(c.rate);
        SoundMixer mixer;
        std::unique_ptr<SoundBuffer> buffer = mixer.CreateBuffer(Pcm(1, c.rate, 16), 4000);
        // The cast is unchecked and holds only as long as CreateBuffer returns a MixerBuffer.
        auto& mixed = static_cast<MixerBuffer&>(*buffer);
        buffer->Play(true);
        EXPECT_EQ(mixed.PlayPositionAt(std::chrono::steady_clock::now()), 0u);
        // An invented moment, so the positions below do not depend on how fast the test runs.
        const auto at = std::chrono::steady_clock::time_point(std::chrono::seconds(1000));
        std::vector<int16_t> out(static_cast<size_t>(c.mixFrames) * 2);
        mixer.Mix(out.data(), c.mixFrames, at);
        // The 64-bit product is needed: 2205 * 1'000'000 is already too large for an int.
        const auto mixTime = std::chrono::microseconds(int64_t{c.mixFrames} * 1'000'000 / 22050);
        EXPECT_EQ(mixed.PlayPositionAt(at), 0u);
        // Positions are in bytes. Half of the mixed frames at 2 bytes each gives cursorFrames
        // again, and the tolerance of 4 bytes allows two frames of rounding.
        EXPECT_NEAR(mixed.PlayPositionAt(at + mixTime / 2), c.cursorFrames, 4); // 2 bytes a frame
        EXPECT_NEAR(mixed.PlayPositionAt(at + mixTime), c.cursorFrames * 2, 4);
        EXPECT_EQ(mixed.PlayPositionAt(at + std::chrono::seconds(10)), c.cursorFrames * 2)
            << "the device cannot play what was not mixed";
        EXPECT_EQ(mixed.PlayPositionAt(at - std::chrono::seconds(1)), 0u);
    }
}

// With 8-bit mono a frame is one byte, so mixed frames and buffer offsets are the same number. A
// position is signalled once the cursor has moved beyond that byte, not on reaching it.
TEST(SoundMixerTest, NotifiesEachPositionAsTheCursorPassesIt) {
    SoundMixer mixer;
    std::unique_ptr<SoundBuffer> buffer = mixer.CreateBuffer(Pcm(1, 22050, 8), 100);
    AudioEvent first;
    AudioEvent second;
    AudioEvent stopped;
    const NotifyPosition positions[] = {{49, &first}, {99, &second}, {NotifyOnStop, &stopped}};
    ASSERT_EQ(buffer->SetNotificationPositions(positions), SoundOk);
    buffer->Play(true);
    Mix(mixer, 49); // cursor at 49: the last byte of the first half not yet passed
    EXPECT_FALSE(first.Wait(NoWait));
    Mix(mixer, 1);
    EXPECT_TRUE(first.Wait(NoWait));
    EXPECT_FALSE(second.Wait(NoWait));
    // The cursor goes from 50 to 110, which is 10 in the next round. It passes 99 but not 49, so
    // only the second event is set, and wrapping does not count as a stop.
    Mix(mixer, 60); // wraps past the end of the buffer
    EXPECT_TRUE(second.Wait(NoWait));
    EXPECT_FALSE(first.Wait(NoWait));
    EXPECT_FALSE(stopped.Wait(NoWait));
    buffer->Stop();
    EXPECT_TRUE(stopped.Wait(NoWait));
    buffer->Stop(); // not playing: no second stop notification
    EXPECT_FALSE(stopped.Wait(NoWait));
}

// Reaching the end of a buffer that does not loop signals the stop event without a call to Stop.
// 0xC0 lies 64 above the 8-bit middle, hence 64 * 256, and frame 12 is past the ten that were
// written.
TEST(SoundMixerTest, BufferPlayedOnceStopsAtItsEnd) {
    SoundMixer mixer;
    std::unique_ptr<SoundBuffer> buffer = mixer.CreateBuffer(Pcm(1, 22050, 8), 10);
    AudioEvent stopped;
    const NotifyPosition positions[] = {{NotifyOnStop, &stopped}};
    buffer->SetNotificationPositions(positions);
    Write(*buffer, 0, std::vector<uint8_t>(10, 0xC0));
    buffer->Play(false);
    const std::vector<int16_t> out = Mix(mixer, 20);
    EXPECT_EQ(out[0], 64 * 256);
    EXPECT_EQ(out[2 * 12], 0); // silence after the end
    EXPECT_TRUE(stopped.Wait(NoWait));
}

// The buffer is already playing while the locked area is full of 0xFF, yet the mix stays at 0
// until Unlock hands the bytes over.
TEST(SoundMixerTest, WrittenBytesPlayOnlyAfterUnlock) {
    SoundMixer mixer;
    std::unique_ptr<SoundBuffer> buffer = mixer.CreateBuffer(Pcm(1, 22050, 8), 16);
    std::span<uint8_t> area = buffer->Lock(0, 16);
    ASSERT_EQ(area.size(), 16u);
    std::fill(area.begin(), area.end(), 0xFF);
    buffer->Play(true);
    EXPECT_EQ(Mix(mixer, 1)[0], 0); // still the initial silence
    buffer->Unlock();
    EXPECT_EQ(Mix(mixer, 1)[0], 127 * 256);
    // 10 + 7 is 17, one byte more than the buffer has; the area is refused whole, not shortened.
    EXPECT_TRUE(buffer->Lock(10, 7).empty()); // beyond the end
    EXPECT_TRUE(buffer->Lock(16, 1).empty());
}

// The sums are 10000 - 1000 = 9000, and with the loud source 39000, which is held at 32767 instead
// of wrapping to a negative sample.
TEST(SoundMixerTest, AddsSourcesAndClipsTheSum) {
    SoundMixer mixer;
    ConstantSource loud(30000);
    ConstantSource quiet(-1000);
    std::unique_ptr<SoundBuffer> buffer = mixer.CreateBuffer(Pcm(1, 22050, 16), 8);
    Write(*buffer, 0, {0x10, 0x27, 0x10, 0x27, 0x10, 0x27, 0x10, 0x27}); // 10000
    buffer->Play(true);
    mixer.AddSource(&quiet);
    EXPECT_EQ(Mix(mixer, 2)[0], 9000);
    mixer.AddSource(&loud);
    EXPECT_EQ(Mix(mixer, 2)[0], 32767);
    mixer.RemoveSource(&loud);
    mixer.RemoveSource(&quiet);
    // Destroying a buffer that is still playing must take it out of the mix.
    buffer.reset();
    EXPECT_EQ(Mix(mixer, 2)[0], 0);
}

// A source that renders a ramp over the whole range of a sample, with both extremes.
class RampSource : public AudioSource {
public:
    void Render(int16_t* stereo, int frames) override {
        for (int i = 0; i < 2 * frames; ++i) {
            // The remainder keeps the ramp within a sample's range: step 16 gives 65584, which
            // wraps to 48 and so to -32720. The counter runs on across calls, so two instances
            // stay equal as long as both render the same number of frames.
            stereo[i] = static_cast<int16_t>(-32768 + (next_++ * 4099) % 65536);
        }
    }

private:
    int next_ = 0;
};

// The second ramp is never added to the mixer; it supplies the expected samples. It has to render
// 16 frames for each 16 the mixer takes from the first, or all later comparisons are out of step.
TEST(SoundMixerTest, ALoneSourceSoundsExactlyAsItRendersAndStillMixesWithAnEffect) {
    SoundMixer mixer;
    RampSource music;
    RampSource alike;
    std::unique_ptr<SoundBuffer> effect = mixer.CreateBuffer(Pcm(1, 22050, 16), 8);
    Write(*effect, 0, {0x10, 0x27, 0x10, 0x27, 0x10, 0x27, 0x10, 0x27}); // 10000
    mixer.AddSource(&music);
    std::vector<int16_t> rendered(32);
    const auto expectAlone = [&](const char* when) {
        alike.Render(rendered.data(), 16);
        EXPECT_EQ(Mix(mixer, 16), rendered) << when;
    };
    expectAlone("with the effect not yet played");
    effect->Play(true);
    // Needed in this phase too, as the music moves on while the effect plays.
    alike.Render(rendered.data(), 16);
    const std::vector<int16_t> mixed = Mix(mixer, 16);
    for (size_t i = 0; i < mixed.size(); ++i) {
        // The first sample here is step 32 of the ramp, -32672, so -22672 is expected. High ramp
        // values pass the limit with 10000 added and are clipped.
        EXPECT_EQ(mixed[i], std::clamp(rendered[i] + 10000, -32768, 32767)) << "sample " << i;
    }
    effect->Stop();
    expectAlone("after the effect stopped");
    mixer.RemoveSource(&music);
    EXPECT_EQ(Mix(mixer, 2), std::vector<int16_t>(4, 0)) << "nothing left to play";
}

} // namespace
