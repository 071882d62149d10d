#pragma once
// An audio output: an SDL device at 22050 Hz, 16-bit stereo, whose callback runs its mixer over
// the sound buffers and sources attached to it.
//
// SDL keeps a device's thread waking for every buffer (86 times a second) even while the device
// is paused, so a device is closed soon after the last sound, and opened again by the next sound
// that holds the output: a silent program has no audio thread at all.

#include "platform/sound/SoundMixer.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class SdlAudioDevice : public AudioDevice {
public:
    // About 12 ms a callback: an effect starts with the next callback, so this is the most a
    // sound waits to begin, inside the 15 ms an effect may take to start. SDL rounds a device's
    // buffer up to a power of two, so the next size it keeps would be 512 frames (23 ms).
    static constexpr Uint16 CallbackFrames = 256;
    // About 93 ms a callback, 11 wake-ups a second: for an output that plays only music, which
    // needs no quick start, where the effects' size would wake SDL's thread 86 times a second.
    static constexpr Uint16 MusicCallbackFrames = 2048;

    // Long enough that the effects of one deal or one run of moves find the device open, short
    // enough that a screen at rest soon wakes no audio thread.
    static constexpr std::chrono::milliseconds SilenceBeforeClose{300};

    // Opens the default output device once to learn that there is one, and closes it again until
    // its mixer's output is held; null when there is none.
    static std::unique_ptr<SdlAudioDevice>
    Open(std::chrono::milliseconds silenceBeforeClose = SilenceBeforeClose,
         Uint16 callbackFrames = CallbackFrames);

    // Whether the output takes a second device beside a first one. Sound servers mix any number;
    // SDL's drivers that know only one default device refuse the second.
    static bool OutputTakesTwoDevices();

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, uint32_t bytes) override;
    SoundMixer& Mixer() { return mixer_; }

    // Whether SDL holds a device open at the moment (it is closed after a spell of silence).
    bool IsDeviceOpen() const;

private:
    SdlAudioDevice(std::chrono::milliseconds silenceBeforeClose, Uint16 callbackFrames);
    static void Callback(void* self, Uint8* stream, int length);

    bool OpenDevice();
    void SwitchOutput(bool running);
    void CloseAfterSilence();

    SoundMixer mixer_;
    const std::chrono::milliseconds silenceBeforeClose_;
    const Uint16 callbackFrames_;

    // Guards the device id and the output state, shared by the playing threads and the closer.
    mutable std::mutex stateLock_;
    std::condition_variable stateChanged_;
    SDL_AudioDeviceID device_ = 0;
    bool running_ = false;
    bool closing_ = false;
    std::chrono::steady_clock::time_point silentSince_;
    std::thread closer_;
};
