#pragma once
// An open key of the settings store, named by its path below the current user's root with "\"
// between the parts ("SOFTWARE\Varnel Software\Solitaire\Klondike"). The handle closes when it
// goes out of scope. A key that failed to open answers every read with nothing and every write
// with false, so callers can fall back to defaults without checking first.

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RegistryKey {
public:
    RegistryKey() = default;

    // Opens the key for reading and writing, creating it and every missing parent.
    static RegistryKey Create(std::string_view path);

    // Opens an existing key for reading only; not open when the key does not exist. Writes
    // through such a key fail.
    static RegistryKey OpenForReading(std::string_view path);

    // Deletes the key with all its values and subkeys; false when it did not exist.
    static bool DeleteTree(std::string_view path);

    bool IsOpen() const { return id.has_value(); }
    bool IsWritable() const { return IsOpen() && writable; }
    void Close() { id.reset(); }

    std::optional<RegistryValue> Read(std::string_view name) const;
    bool Write(std::string_view name, const RegistryValue& value) const;
    bool WriteString(std::string_view name, std::string_view text) const;
    // A string value as the store keeps it: the text and its terminating zero.
    static RegistryValue StringValue(std::string_view text);
    bool WriteDword(std::string_view name, uint32_t value) const;
    bool DeleteValue(std::string_view name) const;

    // The name of the subkey whose value `name` is the string `text`, as WriteString stores it.
    std::optional<std::string> FindSubkeyWithString(std::string_view name,
                                                    std::string_view text) const;
    std::vector<std::string> SubkeyNames() const;
    std::vector<std::string> ValueNames() const;

private:
    RegistryKey(Registry::KeyId key, bool canWrite) : id(key), writable(canWrite) {}

    static std::optional<Registry::KeyId> Walk(std::string_view path, bool create);

    std::optional<Registry::KeyId> id;
    bool writable = false;
};
