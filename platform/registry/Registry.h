#pragma once
// The settings store of the current user: a tree of keys holding named values, kept in one
// SQLite file. Key and value names compare without regard to ASCII case. Every write is committed
// (and synced) before the call returns, so a killed program loses nothing it wrote.
//
// The store never fails the program: a damaged file is moved aside (kept next to the store as
// "<name>.damaged-<time>") and a fresh one started; a file that is locked by another process or
// cannot be written is left alone and the session runs on an in-memory store, so reads give
// their defaults and writes last until the program ends. Either case is reported once on stderr.
// A file of another program's making (tables other than the store's own, or tables that refuse
// the store's writes) counts as damaged.
//
// A write that finds the file locked by another process waits for it a while; a write that still
// fails is reported on stderr and answered false, never passed over.
//
// Reads are answered from a cache of what this process has read or written, so a value read on
// every use costs a look-up rather than a query; one instance of the program owns the store, so
// nothing else changes it behind the cache.
//
// Callers use RegistryKey; this class owns the connection.

#include "platform/registry/RegistryValue.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

class Registry {
public:
    using KeyId = int64_t;
    static constexpr KeyId RootKey = 1; // the current user's root

    // The store of this process, opened on first use at DefaultFile().
    static Registry& Current();

    // Closes the current store and opens `file` instead (tests; the program uses the default).
    static void UseFile(const std::filesystem::path& file);
    // Closes the current store and runs the session on an in-memory one (when the settings folder
    // cannot be used safely); reported on stderr with the reason.
    static void UseTemporaryStore(std::string_view reason);

    // $XDG_CONFIG_HOME (or ~/.config) / varnel-solitaire / settings.sqlite
    static std::filesystem::path DefaultFile();

    explicit Registry(const std::filesystem::path& file);
    // A temporary store from the start, never a file.
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // True when the session runs on the in-memory stand-in rather than the file.
    bool IsTemporary() const { return temporary; }

    // Counts the changes to what a read can answer, over every store of the process: each write
    // or deletion sent to the file (kept or not), each time a cache is forgotten and each store
    // opened or closed. A caller that keeps what it read may answer from it for as long as the
    // count stays the same.
    static uint64_t Changes() { return changes; }

    std::optional<KeyId> FindSubkey(KeyId parent, std::string_view name);
    std::optional<KeyId> CreateSubkey(KeyId parent, std::string_view name);
    bool DeleteKey(KeyId key);

    std::optional<RegistryValue> ReadValue(KeyId key, std::string_view name);
    bool WriteValue(KeyId key, std::string_view name, const RegistryValue& value);
    bool DeleteValue(KeyId key, std::string_view name);

    // The name of the earliest made subkey holding the value `value` under `valueName`,
    // in one query however many subkeys there are.
    std::optional<std::string> FindSubkeyWithValue(KeyId parent, std::string_view valueName,
                                                   const RegistryValue& value);

    std::vector<std::string> SubkeyNames(KeyId key);
    std::vector<std::string> ValueNames(KeyId key);

    // Groups the writes of one user action: they reach the file together or not at all. Scopes
    // nest; the outermost one commits when it ends, unless a write inside it failed.
    class Transaction {
    public:
        explicit Transaction(Registry& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Ends the scope now; false when the store refused the group (nothing of it is kept).
        bool Commit();

    private:
        Registry* store;
        bool open = true;
    };

private:
    enum class OpenResult { Ok, Damaged, Unavailable };

    OpenResult OpenFile(const std::filesystem::path& file);
    bool OpenInMemory();
    bool CreateSchema();
    bool HasOwnTables();
    int ProbeWrites();
    bool Failed(const char* what);
    void MoveDamagedFileAside(const std::filesystem::path& file);
    void Close();
    bool BeginGroup();
    bool EndGroup(bool keep);
    void ForgetCache();
    static std::string CacheName(KeyId key, std::string_view name);

    static inline uint64_t changes = 0;

    sqlite3* db = nullptr;
    int groupDepth = 0;
    bool groupFailed = false;
    // Names are folded to lower case (ASCII), as the store compares them.
    std::map<std::string, KeyId, std::less<>> subkeyCache;
    std::map<std::string, std::optional<RegistryValue>, std::less<>> valueCache;
    bool temporary = false;
    std::string fileName;
};
