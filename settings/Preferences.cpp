#include "settings/Preferences.h"

#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"

std::string PlayerName;
int32_t PlayerNumber = -1;
int32_t SkipPlayerSelect = 0;
std::atomic<int32_t> MusicMode{0};
std::atomic<int32_t> SoundEffectsOn{0};
int32_t AutoGameOverOn = 0;
std::atomic<int32_t> SongEnabled[6] = {};
int32_t CardBackIndex = 0;
int32_t CardFrontIndex = 0;
int32_t BackgroundIndex = 0;

namespace {

constexpr int32_t FirstPlayerNumber = 20;
// A store that answered "exists" for ever must not hang the search for a free number.
constexpr int32_t LastPlayerNumber = FirstPlayerNumber + 100000;

// The key of the current player's own options.
std::string PlayerPreferencesPath() {
    return SettingsPath("Preferences\\" + std::to_string(PlayerNumber));
}

} // namespace

void LoadPreferences() {
    if (PlayerNumber == -1) {
        const RegistryKey key = RegistryKey::Create(SettingsPath("Preferences"));
        PlayerName = RegGetString(key, "HumanName", "");
        SkipPlayerSelect = RegGetOption(key, "DontShowAgain", 0, 0, 1);
        return;
    }
    const RegistryKey key = RegistryKey::Create(PlayerPreferencesPath());
    SongEnabled[0] = 1;
    for (size_t i = 1; i < 6; ++i) {
        SongEnabled[i] = 0;
    }
    CardBackIndex = CardFrontIndex = BackgroundIndex = 0;
    MusicMode = RegGetOption(key, "MusicEnabled", 1, 0, 2);
    SoundEffectsOn = RegGetOption(key, "SoundEnabled", 1, 0, 1);
    AutoGameOverOn = RegGetOption(key, "AutoGameOver", 1, 0, 1);
}

bool SavePreferences() {
    if (PlayerNumber < 0) {
        return false; // no player: there is no key of the player's to write
    }
    const RegistryKey key = RegistryKey::Create(PlayerPreferencesPath());
    const bool music = RegSetDword(key, "MusicEnabled", static_cast<uint32_t>(MusicMode.load()));
    const bool sound =
        RegSetDword(key, "SoundEnabled", static_cast<uint32_t>(SoundEffectsOn.load()));
    const bool autoOver = RegSetDword(key, "AutoGameOver", static_cast<uint32_t>(AutoGameOverOn));
    return music && sound && autoOver;
}

int32_t FindOrAddPlayer(const std::string& name) {
    if (name.empty()) {
        return -1;
    }
    RegistryKey::Create(SettingsPath("Players"));
    for (int32_t n = FirstPlayerNumber; n <= LastPlayerNumber; ++n) {
        const std::string path = SettingsPath("Players\\" + std::to_string(n));
        const RegistryKey existing = RegistryKey::OpenForReading(path);
        if (!existing.IsOpen()) {
            const RegistryKey created = RegistryKey::Create(path);
            return RegSetString(created, "Name", name) ? n : -1;
        }
        if (RegGetString(existing, "Name", "") == name) {
            return n;
        }
    }
    return -1;
}
