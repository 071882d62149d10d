#pragma once
// The sound buffer that SoundMixer plays: bytes in the file's own format, converted to the mix
// format while playing, with the cursor advancing at the buffer's own sample rate.

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/WaveFormat.h"

#include <chrono>
#include <vector>

class SoundMixer;

class MixerBuffer : public SoundBuffer {
public:
    // Formats the mixer converts: PCM with 8 or 16 bits and one or two channels.
    static bool CanPlay(const WaveFormat& format);

    MixerBuffer(SoundMixer& mixer, const WaveFormat& format, uint32_t bytes);
    ~MixerBuffer() override;

    uint32_t Size() const override;
    int SetNotificationPositions(std::span<const NotifyPosition> positions) override;
    int GetCurrentPosition(uint32_t& play) override;
    int SetCurrentPosition(uint32_t play) override;
    std::span<uint8_t> Lock(uint32_t offset, uint32_t bytes) override;
    int Unlock() override;
    int Play(bool looping) override;
    int Stop() override;
    bool IsLost() override { return false; }
    int Restore() override { return SoundOk; }

    // Whether the buffer plays; the mixer asks with its lock held.
    bool Playing() const { return playing_; }
    // Adds `frames` frames at the mix rate of this buffer to `mix` (interleaved stereo), to be
    // played from `at` on; the mixer calls it with its lock held.
    void MixInto(int32_t* mix, int frames, std::chrono::steady_clock::time_point at);

    // The byte offset the device plays at `now`: the device plays what was last mixed over the
    // mix's own duration from the moment it was mixed, so the play cursor lies between where
    // that mix began and where it ended.
    uint32_t PlayPositionAt(std::chrono::steady_clock::time_point now);

private:
    int32_t SampleAt(uint32_t frame, int channel) const;
    uint32_t FrameCount() const;
    void NotifyPassed(uint32_t fromByte, uint32_t toByte);
    void StopLocked();

    SoundMixer& mixer_;
    WaveFormat format_;
    std::vector<uint8_t> bytes_;
    std::vector<NotifyPosition> positions_;
    // The area handed out by Lock; written into the buffer by Unlock, so that the audio thread
    // never reads bytes while the owner writes them.
    std::vector<uint8_t> staging_;
    uint32_t stagingOffset_ = 0;
    bool locked_ = false;
    // The mixing cursor in 1/MixRate frames: everything before it has gone to the device.
    uint64_t cursor_ = 0;
    // The last mix: where it began, how far it moved the cursor and when it went to the device.
    uint64_t lastMixFrom_ = 0;
    uint64_t lastMixTicks_ = 0;
    std::chrono::steady_clock::time_point lastMixAt_;
    bool playing_ = false;
    bool looping_ = false;
};
