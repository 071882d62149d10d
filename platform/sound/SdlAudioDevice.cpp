#include "platform/sound/SdlAudioDevice.h"

namespace {

// About 23 ms a callback: short enough for prompt effects, long enough to keep the load low.
constexpr Uint16 CallbackFrames = 512;

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec wanted{};
    wanted.freq = SoundMixer::MixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = CallbackFrames;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always
    // produces exactly this format.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device->device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device stands paused until something plays.
    const SDL_AudioDeviceID id = device->device_;
    device->mixer_.SetOutputSwitch(
        [id](bool running) { SDL_PauseAudioDevice(id, running ? 0 : 1); });
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    mixer_.SetOutputSwitch({});
    // Closing waits for a callback in progress, so the mixer outlives every use of it.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SoundBuffer> SdlAudioDevice::CreateBuffer(const WaveFormat& format,
                                                          uint32_t bytes) {
    return mixer_.CreateBuffer(format, bytes);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->mixer_.Mix(reinterpret_cast<int16_t*>(stream), length / 4);
}
