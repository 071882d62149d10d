/*
 * Builds settings paths and turns raw registry values into texts and numbers and back. The getters
 * ask the readers first and, on an empty answer, call the setters with the default, so a read can
 * change the store. They answer the default even when that write fails.
 */
#include "settings/RegistryRoutines.h"

#include <algorithm>

std::string SettingsPath(std::string_view subkey) {
    std::string path(SettingsRoot);
    if (!subkey.empty()) {
        // An empty subkey adds no backslash, so the root's own path comes back without a trailing
        // one.
        path += '\\';
        path += subkey;
    }
    return path;
}

std::optional<std::string> RegReadString(const RegistryKey& key, std::string_view name) {
    std::optional<RegistryValue> value = key.Read(name);
    if (!value || value->data.size() > LongestStringValue) {
        return std::nullopt;
    }
    const std::vector<uint8_t>& bytes = value->data;
    // Without a zero byte the search stops at the end and the whole value becomes the text.
    auto end = std::find(bytes.begin(), bytes.end(), uint8_t(0));
    return std::string(bytes.begin(), end);
}

std::optional<uint32_t> RegReadDword(const RegistryKey& key, std::string_view name) {
    std::optional<RegistryValue> value = key.Read(name);
    if (!value || value->data.size() > 4) {
        return std::nullopt;
    }
    uint32_t number = 0;
    for (size_t i = 0; i < value->data.size(); ++i) {
        // The lowest byte comes first on any machine: bytes 2C 01 give 0x2C + 0x100 = 300, and an
        // empty value gives 0.
        number |= uint32_t(value->data[i]) << (8 * i);
    }
    return number;
}

std::string RegGetString(const RegistryKey& key, std::string_view name,
                         std::string_view defaultText) {
    std::optional<std::string> text = RegReadString(key, name);
    if (!text) {
        RegSetString(key, name, defaultText);
        return std::string(defaultText);
    }
    return *text;
}

uint32_t RegGetDword(const RegistryKey& key, std::string_view name, uint32_t defaultValue) {
    std::optional<uint32_t> number = RegReadDword(key, name);
    if (!number) {
        RegSetDword(key, name, defaultValue);
        return defaultValue;
    }
    return *number;
}

int32_t RegGetOption(const RegistryKey& key, std::string_view name, int32_t defaultValue,
                     int32_t low, int32_t high) {
    // The default survives the cast to unsigned and back even when negative. A stored 0xFFFFFFFF
    // becomes -1, which a range of 0 to 2 turns into the default.
    const auto value =
        static_cast<int32_t>(RegGetDword(key, name, static_cast<uint32_t>(defaultValue)));
    return OptionInRange(value, defaultValue, low, high);
}

bool RegSetString(const RegistryKey& key, std::string_view name, std::string_view text) {
    return key.WriteString(name, text.substr(0, LongestStringValue - 1));
}

bool RegSetDword(const RegistryKey& key, std::string_view name, uint32_t value) {
    return key.WriteDword(name, value);
}
