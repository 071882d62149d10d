/*
 * Reads and writes settings as registry values, where each read carries its own default. A missing
 * or oversized value is overwritten with that default, so reading a setting can also create it;
 * the caller gets the default even if that write fails.
 */
#include "app/RegistryRoutines.h"

#include <algorithm>

std::string SettingsPath(std::string_view subkey) {
    std::string path(SettingsRoot);
    if (!subkey.empty()) {
        path += '\\';
        path += subkey;
    }
    return path;
}

std::string RegGetString(const RegistryKey& key, std::string_view name,
                         std::string_view defaultText) {
    std::optional<RegistryValue> value = key.Read(name);
    if (!value || value->data.size() > LongestStringValue) {
        RegSetString(key, name, defaultText);
        return std::string(defaultText);
    }
    const std::vector<uint8_t>& bytes = value->data;
    auto end = std::find(bytes.begin(), bytes.end(), uint8_t(0));
    return std::string(bytes.begin(), end);
}

uint32_t RegGetDword(const RegistryKey& key, std::string_view name, uint32_t defaultValue) {
    std::optional<RegistryValue> value = key.Read(name);
    if (!value || value->data.size() > 4) {
        RegSetDword(key, name, defaultValue);
        return defaultValue;
    }
    // Assembled lowest byte first, and shorter data counts as zero-extended: the two bytes 2C 01
    // give 300.
    uint32_t number = 0;
    for (size_t i = 0; i < value->data.size(); ++i) {
        number |= uint32_t(value->data[i]) << (8 * i);
    }
    return number;
}

int32_t RegGetOption(const RegistryKey& key, std::string_view name, int32_t defaultValue,
                     int32_t low, int32_t high) {
    const auto value =
        static_cast<int32_t>(RegGetDword(key, name, static_cast<uint32_t>(defaultValue)));
    // An out-of-range number is only replaced for the caller; the stored value stays as it is.
    return value >= low && value <= high ? value : defaultValue;
}

bool RegSetString(const RegistryKey& key, std::string_view name, std::string_view text) {
    // Cut one byte below the limit RegGetString accepts, which leaves room for a terminating zero.
    return key.WriteString(name, text.substr(0, LongestStringValue - 1));
}

bool RegSetDword(const RegistryKey& key, std::string_view name, uint32_t value) {
    return key.WriteDword(name, value);
}
