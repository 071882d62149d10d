#pragma once
// The rule options of one game, kept as values of the game's own key below the program's
// settings ("Klondike", "Canfield", ...). Options are read on every use, so a changed setting
// takes effect at once; such a read (the running score reads several, ten times a second) is
// answered from the numbers this object has read already, for as long as nothing in the store
// has changed since. A value outside its range acts as the default. A game that plays fixed
// values (a sibling of a family's main game) answers them without touching the store, while its
// settings dialog still edits the main game's key.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class RuleOptions {
public:
    // readsStore false: the game plays the fixed values given to each read.
    RuleOptions(std::string_view key, bool readsStore);

    // A DWORD option in low..high (missing: the default is written back and answered).
    int32_t Read(std::string_view name, int32_t defaultValue, int32_t fixedValue, int32_t low,
                 int32_t high) const;
    // A yes/no option: any nonzero stored value is yes.
    bool ReadFlag(std::string_view name, bool defaultValue, bool fixedValue) const;
    // A text option (missing or too long: the default).
    std::string ReadText(std::string_view name, std::string_view defaultText,
                         std::string_view fixedText) const;

    // What a settings dialog shows: the stored value whatever the game plays.
    int32_t ReadStored(std::string_view name, int32_t defaultValue, int32_t low,
                       int32_t high) const;
    // A settings dialog's "&Start" or "&Restart": every value in one transaction, so the key
    // never holds half a change. False when the store refused it (nothing is kept then).
    bool WriteAll(std::initializer_list<std::pair<std::string_view, int32_t>> values) const;
    bool WriteText(std::string_view name, std::string_view text) const;

    bool ReadsStore() const { return readsStore; }
    const std::string& KeyPath() const { return path; }

private:
    // RegGetDword on the game's key, answered from `known` when the store is as it was.
    uint32_t StoredNumber(std::string_view name, uint32_t defaultValue) const;

    struct KnownNumber {
        std::string name;
        uint32_t number;
    };

    std::string path;
    bool readsStore;
    // The numbers read since the store's change count was `knownAt`, by the names asked for.
    mutable std::vector<KnownNumber> known;
    mutable uint64_t knownAt = 0;
};
