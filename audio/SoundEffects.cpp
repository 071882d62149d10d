#include "audio/SoundEffects.h"

#include "audio/MusicEngine.h"
#include "audio/StreamPlayer.h"
#include "platform/sound/SdlAudioDevice.h"
#include "platform/window/CloseRequest.h"
#include "settings/Preferences.h"

#include <algorithm>
#include <optional>
#include <string>
#include <thread>

namespace {

// The longest the wait sleeps before it looks for a close request and at the play cursor again.
constexpr auto EventPollInterval = std::chrono::milliseconds(10);
constexpr auto RefillRetryDelay = std::chrono::milliseconds(10);
constexpr int RefillRetries = 5;
// Effect names are short file names; the folder and the name together stay below this.
constexpr size_t MaxPathLength = 255;

// A failed refill is tried again a few times before the effect is given up.
bool RetryRefill(StreamPlayer& player) {
    for (int retry = 1; retry <= RefillRetries; ++retry) {
        std::this_thread::sleep_for(RefillRetryDelay);
        const bool refilled = player.HandleNotification() == 0;
        if (retry == RefillRetries) {
            return false;
        }
        if (refilled) {
            return true;
        }
    }
    return false;
}

} // namespace

int PlaySoundEffect(std::string_view name) {
    if (!SoundReady || EffectPlayer == nullptr) {
        return 0;
    }
    const std::string path = "SFX/" + std::string(name);
    if (name.empty() || path.size() > MaxPathLength || !SoundEffectsOn || CloseRequest::Poll()) {
        return 0;
    }
    SoundMixer* output = SoundDevice != nullptr ? &SoundDevice->Mixer() : nullptr;
    if (output != nullptr) {
        output->HoldOutput();
    }
    if (EffectPlayer->Open(path) == 0 && EffectPlayer->Play() == 0) {
        WaitForEffect(*EffectPlayer, EffectTimeLimit(*EffectPlayer->Reader()),
                      [] { return CloseRequest::Poll(); });
    }
    if (output != nullptr) {
        output->ReleaseOutput();
    }
    return 0;
}

EffectEnd WaitForEffect(StreamPlayer& player, std::chrono::milliseconds limit,
                        const std::function<bool()>& interrupted) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (interrupted && interrupted()) {
            player.Stop();
            return EffectEnd::Interrupted;
        }
        // Once the device has taken the last sample the wait sleeps just until it has played
        // (the end stops the buffer, which signals the stop event at once).
        std::chrono::microseconds slice = EventPollInterval;
        if (const std::optional<std::chrono::microseconds> left = player.FollowEnd()) {
            slice = std::min(slice, *left);
        }
        const int signalled = AudioEvent::WaitAny(
            {&player.NotifyEvent(), &player.StopEvent(), &player.EndEvent()}, slice);
        if (signalled == 1) {
            return EffectEnd::Stopped;
        }
        if (signalled == 0 && player.HandleNotification() != 0 && !RetryRefill(player)) {
            player.Stop();
            return EffectEnd::RefillFailed;
        }
    }
    player.Stop();
    return EffectEnd::TimedOut;
}

std::chrono::milliseconds EffectTimeLimit(const WaveReader& reader) {
    const WaveFormat* format = reader.Format();
    const uint64_t bytesPerSecond =
        format != nullptr ? uint64_t{format->blockAlign} * format->samplesPerSec : 0;
    const uint64_t playing =
        bytesPerSecond > 0 ? uint64_t{reader.DataSize()} * 1000 / bytesPerSecond : 0;
    return std::chrono::milliseconds(playing + 1000);
}
