/*
 * Keeps a tree of keys with typed, named values in two SQLite tables, behind a cache in memory.
 * Opening a file checks it, sets it up and tries a write; a damaged file is moved aside and opened
 * afresh, and if that fails too, a database in memory takes its place. Groups of changes may nest,
 * but share one SQLite transaction: the depth counter decides which call begins and ends it, and a
 * refused new key or value fails the whole group. The caches may hold writes that are not yet
 * committed, so a rollback empties them.
 */
#include "platform/registry/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sqlite3.h>
#include <system_error>

namespace {

// A prepared statement that finalises itself; every value is bound, never spliced into SQL.
class Statement {
public:
    // Without a database, or when the SQL does not fit its tables, stmt stays null. The binds then
    // do nothing and Step answers SQLITE_ERROR, so callers need to check only the step.
    Statement(sqlite3* db, const char* sql) {
        if (db != nullptr && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, while the columns read by Int, Text and Blob count from 0.
    Statement& Bind(int index, int64_t value) {
        if (stmt != nullptr) {
            sqlite3_bind_int64(stmt, index, value);
        }
        return *this;
    }
    Statement& Bind(int index, std::string_view text) {
        if (stmt != nullptr) {
            // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive the
            // call. The size is passed because a string_view need not end in a zero byte.
            sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement& BindBlob(int index, const std::vector<uint8_t>& bytes) {
        if (stmt != nullptr) {
            // A zero-length blob must still be a blob, not NULL.
            sqlite3_bind_blob(stmt, index, bytes.empty() ? "" : (const void*)bytes.data(),
                              int(bytes.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return stmt != nullptr ? sqlite3_step(stmt) : SQLITE_ERROR; }
    // For statements that give no rows; a row would count as failure here.
    bool Run() { return Step() == SQLITE_DONE; }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt, column); }
    // NULL becomes an empty string, and the text ends at its first zero byte.
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt, column);
        return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    }
    std::vector<uint8_t> Blob(int column) const {
        // SQLite gives a null pointer for a blob of length zero, which becomes an empty vector
        // below.
        const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, column));
        int size = sqlite3_column_bytes(stmt, column);
        return bytes != nullptr ? std::vector<uint8_t>(bytes, bytes + size)
                                : std::vector<uint8_t>();
    }

private:
    sqlite3_stmt* stmt = nullptr;
};

bool Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// How long a write waits for another process's lock on the file before it gives up.
constexpr int kWriteWaitMilliseconds = 3000;
// Opening waits only briefly, so that a copy holding the file does not stall start-up.
constexpr int kOpenWaitMilliseconds = 200;

bool IsDamageCode(int code) {
    // Extended codes keep the primary code in their low byte: 267 & 0xFF is 11, SQLITE_CORRUPT.
    code &= 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// A plain SQL error or a refused constraint, in a file that opened and checked well, means tables
// of another shape than the store's own; a busy, read-only or full file has codes of its own.
bool IsForeignShapeCode(int code) {
    const int primary = code & 0xFF;
    return IsDamageCode(code) || primary == SQLITE_ERROR || primary == SQLITE_CONSTRAINT ||
           primary == SQLITE_MISMATCH;
}

// The first column of every row the query gives for the key.
std::vector<std::string> ListNames(sqlite3* db, const char* sql, Registry::KeyId key) {
    std::vector<std::string> names;
    Statement list(db, sql);
    list.Bind(1, key);
    // An error ends the loop just as the last row does, so the result then holds the names read so
    // far.
    while (list.Step() == SQLITE_ROW) {
        names.push_back(list.Text(0));
    }
    return names;
}

// Null until Current, UseFile or UseTemporaryStore fills it.
std::unique_ptr<Registry>& CurrentStore() {
    static std::unique_ptr<Registry> store;
    return store;
}

// Written so that it can run at every opening: existing tables and the root row, id 1 without a
// parent, are left as they are. NOCASE makes names match whatever the case of their ASCII letters,
// and CacheName has to fold in the same way. The cascades take subkeys and values along with a
// key, but only while foreign_keys is on.
const char* const SchemaSql = R"(
CREATE TABLE IF NOT EXISTS keys(
    id INTEGER PRIMARY KEY,
    parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE,
    UNIQUE(parent, name));
CREATE TABLE IF NOT EXISTS vals(
    key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    PRIMARY KEY(key, name));
INSERT OR IGNORE INTO keys(id, parent, name) VALUES(1, NULL, '');
)";

// The store's writes, shared by the calls and by the probe of a file's tables at opening.
const char* const InsertKeySql = "INSERT INTO keys(parent, name) VALUES(?1, ?2)";
const char* const DeleteKeySql = "DELETE FROM keys WHERE id = ?1";
// A second write of the same key and name hits the primary key and turns into an update, so new
// and existing values need no separate paths.
const char* const WriteValueSql = "INSERT INTO vals(key, name, type, data) VALUES(?1, ?2, ?3, ?4) "
                                  "ON CONFLICT(key, name) DO UPDATE SET type = excluded.type, "
                                  "data = excluded.data";
const char* const DeleteValueSql = "DELETE FROM vals WHERE key = ?1 AND name = ?2";

// No caller names a key so; the probe clears any such key first all the same.
constexpr std::string_view ProbeKeyName = "\x7f write probe";

} // namespace

// Opens the default file on the first call, unless UseFile or UseTemporaryStore has chosen a store
// before.
Registry& Registry::Current() {
    if (!CurrentStore()) {
        CurrentStore() = std::make_unique<Registry>(DefaultFile());
    }
    return *CurrentStore();
}

void Registry::UseFile(const std::filesystem::path& file) {
    // The old store is closed before the new one opens, as both may name the same file. References
    // obtained from Current() earlier are dangling from here on.
    CurrentStore().reset();
    CurrentStore() = std::make_unique<Registry>(file);
}

void Registry::UseTemporaryStore(std::string_view reason) {
    CurrentStore().reset();
    std::fprintf(stderr,
                 "Settings cannot be kept (%.*s); they will last only until the program ends.\n",
                 static_cast<int>(reason.size()), reason.data());
    CurrentStore() = std::make_unique<Registry>();
}

Registry::Registry() {
    OpenInMemory();
}

std::filesystem::path Registry::DefaultFile() {
    std::filesystem::path base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_CONFIG_HOME is passed over, as it would make the folder depend on where the
    // program was started.
    if (config != nullptr && config[0] == '/') {
        base = config;
    } else if (home != nullptr && home[0] != '\0') {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / "varnel-solitaire" / "settings.sqlite";
}

Registry::Registry(const std::filesystem::path& file) : fileName(file.string()) {
    OpenResult result = OpenFile(file);
    // Only a damaged file is moved and tried again, once. A file that is merely unavailable, for
    // instance locked, may hold good settings and stays where it is.
    if (result == OpenResult::Damaged) {
        MoveDamagedFileAside(file);
        result = OpenFile(file);
    }
    if (result != OpenResult::Ok) {
        std::fprintf(stderr,
                     "Settings store %s cannot be used; settings will last only until the "
                     "program ends.\n",
                     file.c_str());
        OpenInMemory();
    }
}

Registry::~Registry() {
    Close();
}

void Registry::Close() {
    // Accepts a null handle, and takes back a transaction still open. The group state goes with
    // it, so a store opened next does not start inside an old group.
    sqlite3_close_v2(db);
    db = nullptr;
    groupDepth = 0;
    groupFailed = false;
    ForgetCache();
}

// Raises the change counter as well, whether or not a row has changed.
void Registry::ForgetCache() {
    ++changes;
    subkeyCache.clear();
    valueCache.clear();
}

// Key 12 with the name "Sound" gives "12", a zero byte and "sound". Without the zero byte, key 1
// with the name "2x" and key 12 with the name "x" would share an entry. Only A to Z are folded, as
// NOCASE does, whatever the locale.
std::string Registry::CacheName(KeyId key, std::string_view name) {
    std::string folded = std::to_string(key);
    folded.push_back('\0');
    for (const char c : name) {
        folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return folded;
}

// ---- Transactions ------------------------------------------------------------------------------

bool Registry::BeginGroup() {
    // Only the outermost call begins a transaction. The depth is raised before BEGIN is tried,
    // because Failed marks the group only when the depth is above zero.
    if (groupDepth++ > 0) {
        return true;
    }
    // IMMEDIATE takes the write lock at once, so a wait for another process happens here and not
    // halfway through the group.
    if (!Execute(db, "BEGIN IMMEDIATE")) {
        // The group's writes are refused from here on, so none of them lands on its own.
        Failed("a group of changes");
    }
    return !groupFailed;
}

bool Registry::EndGroup(bool keep) {
    // An end without a beginning is refused, which keeps the depth from going below zero.
    if (groupDepth == 0) {
        return false;
    }
    if (!keep) {
        // Dropping an inner group drops the outer one too. After two begins, EndGroup(false)
        // leaves depth 1, and the outer EndGroup(true) then rolls everything back and returns
        // false.
        groupFailed = true;
    }
    if (--groupDepth > 0) {
        return !groupFailed;
    }
    const bool committed = !groupFailed && (Execute(db, "COMMIT") || Failed("a group of changes"));
    if (!committed) {
        // Needed after a refused COMMIT as well, which can leave the transaction open.
        Execute(db, "ROLLBACK");
        // The cache may hold writes the rollback took back.
        ForgetCache();
    }
    groupFailed = false;
    return committed;
}

// A begin that fails is not reported here; it shows when Commit returns false.
Registry::Transaction::Transaction(Registry& owner) : store(&owner) {
    store->BeginGroup();
}

Registry::Transaction::~Transaction() {
    // Leaving the scope without Commit keeps the changes; it does not take them back. A caller
    // that needs to know the outcome has to call Commit itself.
    if (open) {
        Commit();
    }
}

bool Registry::Transaction::Commit() {
    if (!open) {
        return false;
    }
    open = false;
    // Inside another group, true says only that nothing has failed so far; the outermost end
    // decides what is kept.
    return store->EndGroup(true);
}

// The steps run from reading to writing. Damaged tells the constructor to move the file aside;
// Unavailable leaves it alone. Each failure closes the handle, so the file can be renamed
// afterwards.
Registry::OpenResult Registry::OpenFile(const std::filesystem::path& file) {
    Close();
    std::error_code error;
    // Errors from these two calls are not looked at; a folder that could not be made shows when
    // the open below fails.
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be released.
        Close();
        return OpenResult::Unavailable;
    }
    // A short wait rides out a brief lock by another process without stalling start-up.
    sqlite3_busy_timeout(db, kOpenWaitMilliseconds);
    int step = SQLITE_ERROR;
    bool damaged = false;
    {
        // The inner block finalises the statement before any Close. With a statement still alive,
        // sqlite3_close_v2 would put off the closing and the file would stay open while it is
        // renamed.
        Statement check(db, "PRAGMA quick_check");
        step = check.Step();
        // A whole file gives a single row "ok"; other text describes the trouble. A file that is
        // no database fails with an error code instead of a row.
        damaged =
            IsDamageCode(sqlite3_errcode(db)) || (step == SQLITE_ROW && check.Text(0) != "ok");
    }
    if (damaged) {
        Close();
        return OpenResult::Damaged;
    }
    // A check that could not run, say because of a lock, ends up here too. Foreign keys are a
    // setting of the connection and not of the file, so they are switched on at each opening.
    if (step != SQLITE_ROW || !Execute(db, "PRAGMA journal_mode=WAL") ||
        !Execute(db, "PRAGMA synchronous=FULL") || !Execute(db, "PRAGMA foreign_keys=ON") ||
        !CreateSchema()) {
        // The error code is read before Close, which gives up the handle.
        damaged = IsForeignShapeCode(sqlite3_errcode(db));
        Close();
        return damaged ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    if (!HasOwnTables()) {
        Close();
        return OpenResult::Damaged;
    }
    // A lock, a full disk or a read-only file makes the store unavailable; a refused constraint or
    // an SQL error counts as a foreign shape, and the file is moved aside.
    if (const int refusal = ProbeWrites(); refusal != SQLITE_DONE) {
        Close();
        return IsForeignShapeCode(refusal) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    // From here on writes may wait for the longer time.
    sqlite3_busy_timeout(db, kWriteWaitMilliseconds);
    return OpenResult::Ok;
}

// Tables of the store's names but not its columns would take no write at all.
bool Registry::HasOwnTables() {
    // A missing column already fails the preparation, so Step gives SQLITE_ERROR. LIMIT 0 tests
    // the columns of vals without needing a row, while the root key has to exist.
    Statement keys(db, "SELECT id, parent, name FROM keys WHERE id = 1");
    Statement vals(db, "SELECT key, name, type, data FROM vals LIMIT 0");
    return keys.Step() == SQLITE_ROW && vals.Step() == SQLITE_DONE;
}

// Tables that read well may still refuse every write: a column the store does not fill, a view
// in place of a table, a trigger. The store's own writes are tried once and taken back. Answers
// SQLITE_DONE when all of them were taken, else the code of the first refusal.
int Registry::ProbeWrites() {
    const RegistryValue value{RegTypeDword, {1, 0, 0, 0}};
    int refusal = Execute(db, "BEGIN IMMEDIATE") ? SQLITE_DONE : sqlite3_errcode(db);
    if (refusal != SQLITE_DONE) {
        return refusal;
    }
    // Once a write is refused the later ones are skipped, so refusal keeps the first code.
    const auto run = [&](Statement& statement) {
        if (refusal == SQLITE_DONE) {
            refusal = statement.Step();
        }
    };
    Statement clear(db, "DELETE FROM keys WHERE parent = ?1 AND name = ?2");
    run(clear.Bind(1, RootKey).Bind(2, ProbeKeyName));
    Statement insertKey(db, InsertKeySql);
    run(insertKey.Bind(1, RootKey).Bind(2, ProbeKeyName));
    // Meaningless if the insert was refused, but then run steps nothing that uses it.
    const KeyId key = sqlite3_last_insert_rowid(db);
    // Twice, so that both the new value and its replacement are tried.
    for (int pass = 0; pass < 2; ++pass) {
        Statement write(db, WriteValueSql);
        run(write.Bind(1, key)
                .Bind(2, ProbeKeyName)
                .Bind(3, int64_t(value.type))
                .BindBlob(4, value.data));
    }
    Statement deleteValue(db, DeleteValueSql);
    run(deleteValue.Bind(1, key).Bind(2, ProbeKeyName));
    Statement deleteKey(db, DeleteKeySql);
    run(deleteKey.Bind(1, key));
    // Runs whether or not a write was refused. The caches need no clearing, because the probe uses
    // its statements directly.
    Execute(db, "ROLLBACK");
    return refusal;
}

bool Registry::Failed(const char* what) {
    // Outside a group the flag stays false: there is no EndGroup to clear it, and one refused
    // write would block all later ones.
    groupFailed = groupDepth > 0;
    std::fprintf(stderr, "Settings store %s: %s was not saved (%s).\n",
                 temporary ? "in memory" : fileName.c_str(), what, sqlite3_errmsg(db));
    // False in every case, so that callers can return the call itself. It has to follow the
    // failing call directly, since sqlite3_errmsg describes the latest error.
    return false;
}

// The contents are gone once the store closes. If even this fails, db stays null; Statement copes
// with that, so lookups find nothing and writes are refused.
bool Registry::OpenInMemory() {
    Close();
    temporary = true;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK || !Execute(db, "PRAGMA foreign_keys=ON") ||
        !CreateSchema()) {
        Close();
        return false;
    }
    return true;
}

bool Registry::CreateSchema() {
    return Execute(db, SchemaSql);
}

// Expects the store to be closed, as it is after OpenFile returns Damaged. The write-ahead log and
// its index move too, or the fresh database would meet the log of the old one.
void Registry::MoveDamagedFileAside(const std::filesystem::path& file) {
    std::string suffix = ".damaged-" + std::to_string(std::time(nullptr));
    std::error_code error;
    for (const char* companion : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file.string() + companion;
        if (std::filesystem::exists(from, error)) {
            std::filesystem::rename(from, from.string() + suffix, error);
        }
    }
    std::fprintf(stderr, "Settings store %s was damaged; it is kept as %s%s.\n", file.c_str(),
                 file.c_str(), suffix.c_str());
}

// Only keys that were found are cached. A missing one is looked up again each time, so a new key
// has no stale entry to clear. A failed query also answers as if there were no such key.
std::optional<Registry::KeyId> Registry::FindSubkey(KeyId parent, std::string_view name) {
    const std::string cacheName = CacheName(parent, name);
    if (const auto cached = subkeyCache.find(cacheName); cached != subkeyCache.end()) {
        return cached->second;
    }
    Statement find(db, "SELECT id FROM keys WHERE parent = ?1 AND name = ?2");
    find.Bind(1, parent).Bind(2, name);
    if (find.Step() == SQLITE_ROW) {
        subkeyCache[cacheName] = find.Int(0);
        return find.Int(0);
    }
    return std::nullopt;
}

std::optional<Registry::KeyId> Registry::CreateSubkey(KeyId parent, std::string_view name) {
    if (auto existing = FindSubkey(parent, name)) {
        return existing;
    }
    // In a failed group nothing more is written. If its BEGIN was refused there is no transaction,
    // and an insert would be kept on its own.
    if (groupFailed) {
        return std::nullopt;
    }
    Statement insert(db, InsertKeySql);
    insert.Bind(1, parent).Bind(2, name);
    if (!insert.Run()) {
        Failed("a new key");
        return std::nullopt;
    }
    // Read before anything else is inserted on this connection, as the row id is that of the
    // latest insert.
    const KeyId created = sqlite3_last_insert_rowid(db);
    subkeyCache[CacheName(parent, name)] = created;
    return created;
}

bool Registry::DeleteKey(KeyId key) {
    // All other keys hang below the root, so deleting it would cascade through the whole store.
    if (key == RootKey) {
        return false;
    }
    Statement remove(db, DeleteKeySql);
    remove.Bind(1, key);
    // The subkeys and values below go too, and ids may be used again: start the cache afresh.
    ForgetCache();
    // Rows removed by the cascade are not counted: the number is 1 for a key that was there and 0
    // for an unknown id, which gives false.
    return remove.Run() && sqlite3_changes(db) > 0;
}

std::optional<RegistryValue> Registry::ReadValue(KeyId key, std::string_view name) {
    const std::string cacheName = CacheName(key, name);
    // An entry that holds nothing is a hit as well: it says that the value is known to be missing,
    // and saves the query.
    if (const auto cached = valueCache.find(cacheName); cached != valueCache.end()) {
        return cached->second;
    }
    Statement read(db, "SELECT type, data FROM vals WHERE key = ?1 AND name = ?2");
    read.Bind(1, key).Bind(2, name);
    const int step = read.Step();
    if (step != SQLITE_ROW) {
        // Only a clean "no such value" is remembered; a failed query is asked again next time.
        if (step == SQLITE_DONE) {
            valueCache[cacheName] = std::nullopt;
        }
        return std::nullopt;
    }
    RegistryValue value{uint32_t(read.Int(0)), read.Blob(1)};
    valueCache[cacheName] = value;
    return value;
}

bool Registry::WriteValue(KeyId key, std::string_view name, const RegistryValue& value) {
    if (groupFailed) {
        return false;
    }
    // Counted before the write is tried, so a refused write raises the counter too.
    ++changes;
    Statement write(db, WriteValueSql);
    write.Bind(1, key).Bind(2, name).Bind(3, int64_t(value.type)).BindBlob(4, value.data);
    const std::string cacheName = CacheName(key, name);
    if (!write.Run()) {
        // The old entry is dropped, so the next read asks the database what it really holds.
        valueCache.erase(cacheName);
        return Failed("a value");
    }
    // Stored even while a group is open. Should the group roll back, EndGroup empties the cache.
    valueCache[cacheName] = value;
    return true;
}

bool Registry::DeleteValue(KeyId key, std::string_view name) {
    ++changes;
    Statement remove(db, DeleteValueSql);
    remove.Bind(1, key).Bind(2, name);
    // False also when there was no such value, since then no row changes.
    const bool removed = remove.Run() && sqlite3_changes(db) > 0;
    // Erased whatever the outcome; the next read finds out afresh and remembers it.
    valueCache.erase(CacheName(key, name));
    return removed;
}

// Type and bytes must both match exactly, while valueName ignores ASCII case. Among several
// matching subkeys the lowest id wins. This goes past the caches to the database, which on the
// same connection also sees the writes of an open group.
std::optional<std::string> Registry::FindSubkeyWithValue(KeyId parent, std::string_view valueName,
                                                         const RegistryValue& value) {
    Statement find(db, "SELECT keys.name FROM keys JOIN vals ON vals.key = keys.id "
                       "WHERE keys.parent = ?1 AND vals.name = ?2 AND vals.type = ?3 "
                       "AND vals.data = ?4 ORDER BY keys.id LIMIT 1");
    find.Bind(1, parent).Bind(2, valueName).Bind(3, int64_t(value.type)).BindBlob(4, value.data);
    if (find.Step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return find.Text(0);
}

// Gives direct subkeys only, not those further down. The order follows the column's NOCASE rule,
// so "alpha" comes before "Zeta".
std::vector<std::string> Registry::SubkeyNames(KeyId key) {
    return ListNames(db, "SELECT name FROM keys WHERE parent = ?1 ORDER BY name", key);
}

std::vector<std::string> Registry::ValueNames(KeyId key) {
    return ListNames(db, "SELECT name FROM vals WHERE key = ?1 ORDER BY name", key);
}
