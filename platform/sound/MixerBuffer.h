#pragma once
// The sound buffer that SoundMixer plays: bytes in the file's own format, converted to the mix
// format while playing, with the cursor advancing at the buffer's own sample rate.

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/WaveFormat.h"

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

    // Adds `frames` frames at the mix rate of this buffer to `mix` (interleaved stereo); the mixer
    // calls it with its lock held.
    void MixInto(int32_t* mix, int frames);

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
    // The play cursor in 1/MixRate frames.
    uint64_t cursor_ = 0;
    bool playing_ = false;
    bool looping_ = false;
};
