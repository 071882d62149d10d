#pragma once
// Rule options drawn for each random deal from the deal's number, so that the deal a fault names
// repeats them.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"

// An option of a game's key and the values a deal draws it from, each as likely.
struct OptionChoices {
    const char* name;
    std::vector<uint32_t> values;
};

inline const std::vector<uint32_t> kOffOrOn = {0, 1};

// "StartCard": the next card decides (-1, the default) in half the deals, a fixed rank in the
// others.
inline std::vector<uint32_t> StartCardChoices() {
    std::vector<uint32_t> values(13, 0xFFFFFFFFu);
    for (uint32_t rank = 0; rank < 13; ++rank) {
        values.push_back(rank);
    }
    return values;
}

// Writes one value of each option to the game's key, drawn from the deal's number, and answers
// what it chose, for the deal's fault messages.
inline std::string WriteOptionsOfTheDeal(std::string_view game, int deal,
                                         const std::vector<OptionChoices>& options) {
    std::mt19937 pick(static_cast<uint32_t>(7717 + deal) * 2654435761u);
    const RegistryKey key = RegistryKey::Create(SettingsPath(game));
    std::string chosen;
    for (const OptionChoices& option : options) {
        const uint32_t value = option.values[pick() % option.values.size()];
        RegSetDword(key, option.name, value);
        chosen +=
            ", " + std::string(option.name) + " " + std::to_string(static_cast<int32_t>(value));
    }
    return chosen;
}
