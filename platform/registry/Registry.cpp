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
    Statement(sqlite3* db, const char* sql) {
        if (db != nullptr && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, int64_t value) {
        if (stmt != nullptr) {
            sqlite3_bind_int64(stmt, index, value);
        }
        return *this;
    }
    Statement& Bind(int index, std::string_view text) {
        if (stmt != nullptr) {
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
    bool Run() { return Step() == SQLITE_DONE; }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt, column); }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt, column);
        return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    }
    std::vector<uint8_t> Blob(int column) const {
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

bool IsDamageCode(int code) {
    code &= 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// The first column of every row the query gives for the key.
std::vector<std::string> ListNames(sqlite3* db, const char* sql, Registry::KeyId key) {
    std::vector<std::string> names;
    Statement list(db, sql);
    list.Bind(1, key);
    while (list.Step() == SQLITE_ROW) {
        names.push_back(list.Text(0));
    }
    return names;
}

std::unique_ptr<Registry>& CurrentStore() {
    static std::unique_ptr<Registry> store;
    return store;
}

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

} // namespace

Registry& Registry::Current() {
    if (!CurrentStore()) {
        CurrentStore() = std::make_unique<Registry>(DefaultFile());
    }
    return *CurrentStore();
}

void Registry::UseFile(const std::filesystem::path& file) {
    CurrentStore().reset();
    CurrentStore() = std::make_unique<Registry>(file);
}

std::filesystem::path Registry::DefaultFile() {
    std::filesystem::path base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (config != nullptr && config[0] == '/') {
        base = config;
    } else if (home != nullptr && home[0] != '\0') {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / "varnel-solitaire" / "settings.sqlite";
}

Registry::Registry(const std::filesystem::path& file) {
    OpenResult result = OpenFile(file);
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
    sqlite3_close_v2(db);
    db = nullptr;
}

Registry::OpenResult Registry::OpenFile(const std::filesystem::path& file) {
    Close();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        Close();
        return OpenResult::Unavailable;
    }
    // A short wait rides out a brief lock by another process without stalling start-up.
    sqlite3_busy_timeout(db, 200);
    int step = SQLITE_ERROR;
    bool damaged = false;
    {
        Statement check(db, "PRAGMA quick_check");
        step = check.Step();
        damaged =
            IsDamageCode(sqlite3_errcode(db)) || (step == SQLITE_ROW && check.Text(0) != "ok");
    }
    if (damaged) {
        Close();
        return OpenResult::Damaged;
    }
    if (step != SQLITE_ROW || !Execute(db, "PRAGMA journal_mode=WAL") ||
        !Execute(db, "PRAGMA synchronous=FULL") || !Execute(db, "PRAGMA foreign_keys=ON") ||
        !CreateSchema()) {
        damaged = IsDamageCode(sqlite3_errcode(db));
        Close();
        return damaged ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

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

std::optional<Registry::KeyId> Registry::FindSubkey(KeyId parent, std::string_view name) {
    Statement find(db, "SELECT id FROM keys WHERE parent = ?1 AND name = ?2");
    find.Bind(1, parent).Bind(2, name);
    if (find.Step() == SQLITE_ROW) {
        return find.Int(0);
    }
    return std::nullopt;
}

std::optional<Registry::KeyId> Registry::CreateSubkey(KeyId parent, std::string_view name) {
    if (auto existing = FindSubkey(parent, name)) {
        return existing;
    }
    Statement insert(db, "INSERT INTO keys(parent, name) VALUES(?1, ?2)");
    insert.Bind(1, parent).Bind(2, name);
    if (!insert.Run()) {
        return std::nullopt;
    }
    return sqlite3_last_insert_rowid(db);
}

bool Registry::DeleteKey(KeyId key) {
    if (key == RootKey) {
        return false;
    }
    Statement remove(db, "DELETE FROM keys WHERE id = ?1");
    remove.Bind(1, key);
    return remove.Run() && sqlite3_changes(db) > 0;
}

std::optional<RegistryValue> Registry::ReadValue(KeyId key, std::string_view name) {
    Statement read(db, "SELECT type, data FROM vals WHERE key = ?1 AND name = ?2");
    read.Bind(1, key).Bind(2, name);
    if (read.Step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return RegistryValue{uint32_t(read.Int(0)), read.Blob(1)};
}

bool Registry::WriteValue(KeyId key, std::string_view name, const RegistryValue& value) {
    Statement write(db, "INSERT INTO vals(key, name, type, data) VALUES(?1, ?2, ?3, ?4) "
                        "ON CONFLICT(key, name) DO UPDATE SET type = excluded.type, "
                        "data = excluded.data");
    write.Bind(1, key).Bind(2, name).Bind(3, int64_t(value.type)).BindBlob(4, value.data);
    return write.Run();
}

bool Registry::DeleteValue(KeyId key, std::string_view name) {
    Statement remove(db, "DELETE FROM vals WHERE key = ?1 AND name = ?2");
    remove.Bind(1, key).Bind(2, name);
    return remove.Run() && sqlite3_changes(db) > 0;
}

std::vector<std::string> Registry::SubkeyNames(KeyId key) {
    return ListNames(db, "SELECT name FROM keys WHERE parent = ?1 ORDER BY name", key);
}

std::vector<std::string> Registry::ValueNames(KeyId key) {
    return ListNames(db, "SELECT name FROM vals WHERE key = ?1 ORDER BY name", key);
}
