#pragma once
// The four routines through which every setting of the program is read and written, below the
// current user's "SOFTWARE\Varnel Software\Solitaire". A reader that finds its value missing (or
// unreadable) writes the default back, so the defaults appear in the store the first time they
// are read; through a key opened for reading only that write-back fails silently.

#include "platform/registry/RegistryKey.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The program's own key, and the path of one of its subkeys ("Klondike", "Players\20").
constexpr std::string_view SettingsRoot = "SOFTWARE\\Varnel Software\\Solitaire";
std::string SettingsPath(std::string_view subkey);

// Texts and values are at most this many bytes, the terminating zero included.
constexpr size_t LongestStringValue = 300;

// The stored value as RegGetString and RegGetDword read it, without the default: empty when the
// value is missing or longer than they take.
std::optional<std::string> RegReadString(const RegistryKey& key, std::string_view name);
std::optional<uint32_t> RegReadDword(const RegistryKey& key, std::string_view name);

// Reads a value of up to 300 bytes whatever its type, as text up to its first zero byte. A
// missing or longer value is replaced by the default, which is answered.
std::string RegGetString(const RegistryKey& key, std::string_view name,
                         std::string_view defaultText);

// Reads 4 bytes whatever the value's type (a shorter value is taken as it is, the missing high
// bytes zero). A missing or longer value is replaced by the default, which is answered.
uint32_t RegGetDword(const RegistryKey& key, std::string_view name, uint32_t defaultValue);

// RegGetDword read as a signed option that must lie in low..high; a value outside the range acts
// as the default (the stored value is left as it is).
int32_t RegGetOption(const RegistryKey& key, std::string_view name, int32_t defaultValue,
                     int32_t low, int32_t high);
// The range check of RegGetOption on a number already read.
constexpr int32_t OptionInRange(int32_t value, int32_t defaultValue, int32_t low, int32_t high) {
    return value >= low && value <= high ? value : defaultValue;
}

// Writes a string value; a text longer than 299 characters is cut to 299 so that it can be read
// back. False when nothing was written.
bool RegSetString(const RegistryKey& key, std::string_view name, std::string_view text);

bool RegSetDword(const RegistryKey& key, std::string_view name, uint32_t value);
