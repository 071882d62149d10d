/*
 * Answers a game's options from fixed values or from its registry key, and writes a dialog's
 * choices to that key. Stored numbers pass through StoredNumber, whose cache holds for one value
 * of the store's change count, while texts are read from the key each time. The writers leave the
 * cache alone and rely on that count to make it stale. Const reads change the cache without a
 * lock, so threads sharing an object need their own.
 */
#include "settings/RuleOptions.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"

RuleOptions::RuleOptions(std::string_view key, bool readsStoreValues)
    : path(SettingsPath(key)), readsStore(readsStoreValues) {}

int32_t RuleOptions::Read(std::string_view name, int32_t defaultValue, int32_t fixedValue,
                          int32_t low, int32_t high) const {
    return readsStore ? ReadStored(name, defaultValue, low, high) : fixedValue;
}

bool RuleOptions::ReadFlag(std::string_view name, bool defaultValue, bool fixedValue) const {
    if (!readsStore) {
        return fixedValue;
    }
    return StoredNumber(name, defaultValue ? 1u : 0u) != 0;
}

std::string RuleOptions::ReadText(std::string_view name, std::string_view defaultText,
                                  std::string_view fixedText) const {
    if (!readsStore) {
        return std::string(fixedText);
    }
    const RegistryKey key = RegistryKey::Create(path);
    return RegGetString(key, name, defaultText);
}

int32_t RuleOptions::ReadStored(std::string_view name, int32_t defaultValue, int32_t low,
                                int32_t high) const {
    const auto value =
        static_cast<int32_t>(StoredNumber(name, static_cast<uint32_t>(defaultValue)));
    // The cache keeps the raw number and the range is applied on each call: a stored 7 with range
    // 0 to 3 and default 1 gives 1, while ReadFlag takes the same 7 as yes.
    return OptionInRange(value, defaultValue, low, high);
}

uint32_t RuleOptions::StoredNumber(std::string_view name, uint32_t defaultValue) const {
    // Taken before the read, so that a change during it shows as a different count below and the
    // number is not kept.
    const uint64_t changes = Registry::Changes();
    if (changes != knownAt) {
        known.clear();
        knownAt = changes;
    }
    for (const KnownNumber& entry : known) {
        if (entry.name == name) {
            return entry.number;
        }
    }
    const uint32_t number = RegGetDword(RegistryKey::Create(path), name, defaultValue);
    // A missing value was written back (or the write tried): the count has moved, and the next
    // read takes the number from the store.
    if (Registry::Changes() == changes) {
        known.push_back({std::string(name), number});
    }
    return number;
}

bool RuleOptions::WriteAll(
    std::initializer_list<std::pair<std::string_view, int32_t>> values) const {
    Registry::Transaction group(Registry::Current());
    const RegistryKey key = RegistryKey::Create(path);
    // Starting from this makes even an empty list fail on a key that cannot be written.
    bool written = key.IsWritable();
    for (const auto& [name, value] : values) {
        // The write stands before the && so that one failure does not skip the values after it.
        written = RegSetDword(key, name, static_cast<uint32_t>(value)) && written;
    }
    return group.Commit() && written;
}

bool RuleOptions::WriteText(std::string_view name, std::string_view text) const {
    const RegistryKey key = RegistryKey::Create(path);
    return RegSetString(key, name, text);
}
