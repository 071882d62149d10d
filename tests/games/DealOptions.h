#pragma once
// Rule options drawn for each random deal from its deal clock, so that the clock a fault names
// repeats them.

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "platform/registry/RegistryKey.h"
#include "platform/runtime/Runtime.h"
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

// Writes one value of each option to the game's key, drawn from the current deal clock.
inline void WriteOptionsOfTheDeal(std::string_view game,
                                  const std::vector<OptionChoices>& options) {
    std::mt19937 pick(static_cast<uint32_t>(ClockSeconds()) * 2654435761u);
    const RegistryKey key = RegistryKey::Create(SettingsPath(game));
    for (const OptionChoices& option : options) {
        RegSetDword(key, option.name, option.values[pick() % option.values.size()]);
    }
}
