/*
 * Turns backslash-separated paths into key ids and passes reads and writes on an open handle to
 * the store of the process. Walk does the path work for creating, opening and deleting. After that
 * a handle holds an id and a write flag, and its calls ask Registry::Current() afresh, so an id
 * has meaning only in the store it was walked in: once the current store is replaced, keys must be
 * opened again.
 */
#include "platform/registry/RegistryKey.h"

namespace {

// The parts of a "\"-separated path; empty parts (doubled or trailing separators) are skipped.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        size_t end = path.find('\\');
        std::string_view part = path.substr(0, end);
        if (!part.empty()) {
            parts.push_back(part);
        }
        // Leaving here matters: npos + 1 wraps to 0, so remove_prefix would drop nothing and the
        // loop would never end.
        if (end == std::string_view::npos) {
            break;
        }
        path.remove_prefix(end + 1);
    }
    return parts;
}

} // namespace

// Starts at the root, so a path without parts yields the root key itself. The walk stops at the
// first part that cannot be found or made.
std::optional<Registry::KeyId> RegistryKey::Walk(std::string_view path, bool create) {
    Registry& store = Registry::Current();
    std::optional<Registry::KeyId> key = Registry::RootKey;
    for (std::string_view part : SplitPath(path)) {
        key = create ? store.CreateSubkey(*key, part) : store.FindSubkey(*key, part);
        if (!key) {
            return std::nullopt;
        }
    }
    return key;
}

RegistryKey RegistryKey::Create(std::string_view path) {
    if (auto key = Walk(path, true)) {
        return RegistryKey(*key, true);
    }
    return RegistryKey();
}

RegistryKey RegistryKey::OpenForReading(std::string_view path) {
    if (auto key = Walk(path, false)) {
        return RegistryKey(*key, false);
    }
    return RegistryKey();
}

bool RegistryKey::DeleteTree(std::string_view path) {
    // The parts are tested rather than the text, because a path of separators alone also walks to
    // the root.
    if (SplitPath(path).empty()) {
        return false; // the root itself is never deleted
    }
    auto key = Walk(path, false);
    return key && Registry::Current().DeleteKey(*key);
}

std::optional<RegistryValue> RegistryKey::Read(std::string_view name) const {
    if (!IsOpen()) {
        return std::nullopt;
    }
    return Registry::Current().ReadValue(*id, name);
}

bool RegistryKey::Write(std::string_view name, const RegistryValue& value) const {
    return IsWritable() && Registry::Current().WriteValue(*id, name, value);
}

RegistryValue RegistryKey::StringValue(std::string_view text) {
    // "ab" becomes the bytes 61 62 00, and empty text a single zero byte. FindSubkeyWithString
    // searches with bytes built here too, so both sides match.
    RegistryValue value{RegTypeString, std::vector<uint8_t>(text.begin(), text.end())};
    value.data.push_back(0);
    return value;
}

bool RegistryKey::WriteString(std::string_view name, std::string_view text) const {
    return Write(name, StringValue(text));
}

bool RegistryKey::WriteDword(std::string_view name, uint32_t number) const {
    // Shifting fixes the byte order on any machine: 0x01020304 is stored as 04 03 02 01.
    RegistryValue value{
        RegTypeDword,
        {uint8_t(number), uint8_t(number >> 8), uint8_t(number >> 16), uint8_t(number >> 24)}};
    return Write(name, value);
}

bool RegistryKey::DeleteValue(std::string_view name) const {
    return IsWritable() && Registry::Current().DeleteValue(*id, name);
}

std::optional<std::string> RegistryKey::FindSubkeyWithString(std::string_view name,
                                                             std::string_view text) const {
    return IsOpen() ? Registry::Current().FindSubkeyWithValue(*id, name, StringValue(text))
                    : std::nullopt;
}

std::vector<std::string> RegistryKey::SubkeyNames() const {
    return IsOpen() ? Registry::Current().SubkeyNames(*id) : std::vector<std::string>();
}

std::vector<std::string> RegistryKey::ValueNames() const {
    return IsOpen() ? Registry::Current().ValueNames(*id) : std::vector<std::string>();
}
