#include "platform/sound/SdlAudioDevice.h"

#include <system_error>

namespace {

// The mix's own format: SDL converts to whatever the hardware wants, so the mixer always
// produces exactly this one.
SDL_AudioSpec MixSpec(Uint16 frames, SDL_AudioCallback callback, void* userdata) {
    SDL_AudioSpec wanted{};
    wanted.freq = SoundMixer::MixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = frames;
    wanted.callback = callback;
    wanted.userdata = userdata;
    return wanted;
}

} // namespace

SdlAudioDevice::SdlAudioDevice(std::chrono::milliseconds silenceBeforeClose, Uint16 callbackFrames)
    : silenceBeforeClose_(silenceBeforeClose), callbackFrames_(callbackFrames),
      silentSince_(std::chrono::steady_clock::now()) {}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::chrono::milliseconds silenceBeforeClose,
                                                     Uint16 callbackFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(silenceBeforeClose, callbackFrames));
    // Opened once here to learn whether the machine has any output at all; nothing plays yet, so
    // it closes again at once rather than feeding silence until the first sound.
    if (!device->OpenDevice()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_CloseAudioDevice(device->device_);
    device->device_ = 0;
    try {
        device->closer_ = std::thread(&SdlAudioDevice::CloseAfterSilence, device.get());
    } catch (const std::system_error&) {
        // Without the closer the device simply stays open.
    }
    device->mixer_.SetOutputSwitch(
        [raw = device.get()](bool running) { raw->SwitchOutput(running); });
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    mixer_.SetOutputSwitch({});
    {
        std::lock_guard<std::mutex> guard(stateLock_);
        closing_ = true;
    }
    stateChanged_.notify_all();
    if (closer_.joinable()) {
        closer_.join();
    }
    // Closing waits for a callback in progress, so the mixer outlives every use of it.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::OpenDevice() {
    const SDL_AudioSpec wanted = MixSpec(callbackFrames_, &SdlAudioDevice::Callback, this);
    SDL_AudioSpec obtained{};
    // No changes allowed. The device opens paused.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    return device_ != 0;
}

bool SdlAudioDevice::OutputTakesTwoDevices() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    const SDL_AudioSpec wanted = MixSpec(
        CallbackFrames, [](void*, Uint8* stream, int length) { SDL_memset(stream, 0, length); },
        nullptr);
    // Both open paused: no callback runs while they are tried.
    const SDL_AudioDeviceID first = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    const SDL_AudioDeviceID second =
        first != 0 ? SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0) : 0;
    for (const SDL_AudioDeviceID device : {second, first}) {
        if (device != 0) {
            SDL_CloseAudioDevice(device);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return second != 0;
}

bool SdlAudioDevice::IsDeviceOpen() const {
    std::lock_guard<std::mutex> guard(stateLock_);
    return device_ != 0;
}

void SdlAudioDevice::SwitchOutput(bool running) {
    {
        std::lock_guard<std::mutex> guard(stateLock_);
        running_ = running;
        if (!running) {
            silentSince_ = std::chrono::steady_clock::now();
        }
        // A device that cannot be opened again leaves the program silent; the sounds still end
        // on their own time limits.
        if (running && device_ == 0) {
            OpenDevice();
        }
        if (device_ != 0) {
            SDL_PauseAudioDevice(device_, running ? 0 : 1);
        }
    }
    stateChanged_.notify_all();
}

void SdlAudioDevice::CloseAfterSilence() {
    std::unique_lock<std::mutex> lock(stateLock_);
    while (!closing_) {
        if (device_ == 0 || running_) {
            stateChanged_.wait(lock);
            continue;
        }
        const auto closeAt = silentSince_ + silenceBeforeClose_;
        if (std::chrono::steady_clock::now() < closeAt) {
            stateChanged_.wait_until(lock, closeAt);
            continue;
        }
        // Paused, so no callback runs while the device closes.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

std::unique_ptr<SoundBuffer> SdlAudioDevice::CreateBuffer(const WaveFormat& format,
                                                          uint32_t bytes) {
    return mixer_.CreateBuffer(format, bytes);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->mixer_.Mix(reinterpret_cast<int16_t*>(stream), length / 4);
}
