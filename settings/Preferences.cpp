#include "settings/Preferences.h"

#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"

#include <charconv>
#include <optional>
#include <set>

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
// The highest number a player is given.
constexpr int32_t LastPlayerNumber = FirstPlayerNumber + 100000;

// The number a player's key is named by, when the name is one.
std::optional<int32_t> PlayerNumberOf(const std::string& key) {
    int32_t number = 0;
    const char* end = key.data() + key.size();
    const auto [rest, error] = std::from_chars(key.data(), end, number);
    if (error != std::errc() || rest != end || number < FirstPlayerNumber ||
        number > LastPlayerNumber) {
        return std::nullopt;
    }
    return number;
}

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
    // The options of one dialog reach the store together.
    Registry::Transaction group(Registry::Current());
    const RegistryKey key = RegistryKey::Create(PlayerPreferencesPath());
    const bool music = RegSetDword(key, "MusicEnabled", static_cast<uint32_t>(MusicMode.load()));
    const bool sound =
        RegSetDword(key, "SoundEnabled", static_cast<uint32_t>(SoundEffectsOn.load()));
    const bool autoOver = RegSetDword(key, "AutoGameOver", static_cast<uint32_t>(AutoGameOverOn));
    return music && sound && autoOver && group.Commit();
}

// One look-up by name and one list of the numbers in use, however many players there are; the
// new key and its name reach the store together.
int32_t FindOrAddPlayer(const std::string& name) {
    if (name.empty()) {
        return -1;
    }
    Registry::Transaction group(Registry::Current());
    const RegistryKey players = RegistryKey::Create(SettingsPath("Players"));
    const std::string stored = name.substr(0, LongestStringValue - 1);
    if (const auto found = players.FindSubkeyWithString("Name", stored)) {
        if (const auto number = PlayerNumberOf(*found)) {
            return *number;
        }
    }
    std::set<int32_t> used;
    for (const std::string& key : players.SubkeyNames()) {
        if (const auto number = PlayerNumberOf(key)) {
            used.insert(*number);
        }
    }
    int32_t n = FirstPlayerNumber;
    while (used.contains(n)) {
        ++n;
    }
    if (n > LastPlayerNumber) {
        return -1;
    }
    const RegistryKey created = RegistryKey::Create(SettingsPath("Players\\" + std::to_string(n)));
    return RegSetString(created, "Name", name) && group.Commit() ? n : -1;
}
