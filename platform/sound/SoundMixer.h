#pragma once
// Mixes every playing sound buffer and every attached source into the device's stream of 16-bit
// stereo frames. The audio thread calls Mix; buffers and sources may come and go meanwhile.

#include "platform/sound/AudioDevice.h"
#include "platform/sound/AudioSource.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class MixerBuffer;

class SoundMixer : public AudioDevice {
public:
    static constexpr int MixRate = 22050;

    std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, uint32_t bytes) override;

    void AddSource(AudioSource* source);
    // Returns once the source is no longer rendered.
    void RemoveSource(AudioSource* source);

    // Fills `frames` interleaved stereo frames, which the device plays from `at` on (from the
    // moment of the mix when not given: the clock is read only when a buffer plays).
    void Mix(int16_t* stereo, int frames,
             std::optional<std::chrono::steady_clock::time_point> at = std::nullopt);

    // The output runs only while something holds it (an effect that plays, a piece of music
    // that is loaded): a silent program wakes no audio thread. `turn` starts and stops the real
    // device. Holds are taken and released by the threads that play, never by the mix itself.
    void SetOutputSwitch(std::function<void(bool running)> turn);
    void HoldOutput();
    void ReleaseOutput();
    bool OutputHeld() const;

private:
    friend class MixerBuffer;

    // Adds the playing buffers to `mix_`; false when none plays, and `mix_` was left as it was.
    bool MixBuffers(int frames, std::optional<std::chrono::steady_clock::time_point> at);
    // Where a lone source plays with no buffer, it writes the device's frames itself: the mix
    // would add it to silence and give back its own samples. False where there is more to mix.
    bool RenderLoneSource(int16_t* stereo, int frames);
    void MixSources(int frames);

    // Guards the buffer list and the state of every buffer.
    mutable std::mutex outputLock_;
    std::function<void(bool)> outputSwitch_;
    int outputHolds_ = 0;
    std::mutex bufferLock_;
    std::vector<MixerBuffer*> buffers_;
    std::mutex sourceLock_;
    std::vector<AudioSource*> sources_;
    std::vector<int32_t> mix_;
    std::vector<int16_t> sourceFrames_;
};
