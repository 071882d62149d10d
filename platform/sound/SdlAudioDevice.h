#pragma once
// The program's one audio output: an SDL device at 22050 Hz, 16-bit stereo, whose callback runs
// the mixer over the effect buffers and the music synthesizer.

#include "platform/sound/SoundMixer.h"

#include <SDL.h>

#include <memory>

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output device, which runs while its mixer's output is held; null when
    // there is none.
    static std::unique_ptr<SdlAudioDevice> Open();

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, uint32_t bytes) override;
    SoundMixer& Mixer() { return mixer_; }

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, Uint8* stream, int length);

    SoundMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
};
