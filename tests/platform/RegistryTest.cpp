/*
 * Tests registry keys that live in an SQLite file: how values are stored and found, what is
 * remembered between reads, and what happens when the file is shared, locked or unusable. The
 * current store is global to the process, so the fixture points it at a file in its own temporary
 * folder before a test body runs, and some tests point it at another file. Where a key's own
 * answer would not prove that data reached the disk, a test opens the file through a separate
 * SQLite connection. Such connections also play the other program that holds a lock.
 */
#include "platform/registry/RegistryKey.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { Registry::UseFile(StoreFile()); }
    // Runs while temp still exists, and moves the global store off whichever file the test left it
    // on before the fixture's members are destroyed.
    void TearDown() override { Registry::UseFile(temp / "unused.sqlite"); }

    std::filesystem::path StoreFile() const { return temp / "settings.sqlite"; }

    // Puts the number together from its lowest byte up, so {7, 0, 0, 0} gives 7. Data shorter than
    // four bytes counts as having zeros at the high end, and bytes after the fourth are ignored.
    static uint32_t DwordOf(const RegistryValue& value) {
        uint32_t number = 0;
        for (size_t i = 0; i < 4 && i < value.data.size(); ++i) {
            number |= uint32_t(value.data[i]) << (8 * i);
        }
        return number;
    }

    TempFolder temp;
};

TEST_F(RegistryTest, ValuesRoundTripWithTheirTypes) {
    RegistryKey key = RegistryKey::Create("SOFTWARE\\Varnel Software\\Solitaire\\Klondike");
    ASSERT_TRUE(key.IsWritable());
    EXPECT_TRUE(key.WriteDword("CardsDealt", 0xDEADBEEF));
    EXPECT_TRUE(key.WriteString("Name", "Ann"));

    auto dword = key.Read("CardsDealt");
    ASSERT_TRUE(dword);
    EXPECT_EQ(dword->type, RegTypeDword);
    // A number is stored lowest byte first, so 0xDEADBEEF begins with 0xEF.
    EXPECT_EQ(dword->data, (std::vector<uint8_t>{0xEF, 0xBE, 0xAD, 0xDE}));
    auto text = key.Read("Name");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->type, RegTypeString);
    // The stored text includes its terminating zero: three letters make four bytes.
    EXPECT_EQ(text->data, (std::vector<uint8_t>{'A', 'n', 'n', 0}));
    EXPECT_FALSE(key.Read("Missing"));
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCase) {
    RegistryKey::Create("Software\\Varnel Software\\Solitaire\\Preferences")
        .WriteDword("DontShowAgain", 1);
    RegistryKey again = RegistryKey::OpenForReading("SOFTWARE\\VARNEL SOFTWARE\\solitaire\\"
                                                    "preferences");
    ASSERT_TRUE(again.IsOpen());
    auto value = again.Read("dontshowagain");
    ASSERT_TRUE(value);
    EXPECT_EQ(DwordOf(*value), 1u);

    // Writing under another spelling replaces the value rather than adding a second one.
    RegistryKey::Create("software\\varnel software\\SOLITAIRE\\Preferences")
        .WriteDword("DONTSHOWAGAIN", 0);
    // The handle was opened before this second write, yet it must show the new value and still
    // only one name.
    EXPECT_EQ(again.ValueNames().size(), 1u);
    EXPECT_EQ(DwordOf(*again.Read("DontShowAgain")), 0u);
}

TEST_F(RegistryTest, ReadOnlyKeysRefuseWritesAndMissingKeysDoNotOpen) {
    // Opening for reading must not create the key, or the later checks for missing keys would mean
    // nothing.
    EXPECT_FALSE(RegistryKey::OpenForReading("Players\\20").IsOpen());
    RegistryKey::Create("Players\\20").WriteString("Name", "Ann");
    RegistryKey reader = RegistryKey::OpenForReading("Players\\20");
    ASSERT_TRUE(reader.IsOpen());
    // The refusal comes from how the handle was opened, not from the key, which Create has just
    // written to.
    EXPECT_FALSE(reader.WriteString("Name", "Bob"));
    EXPECT_EQ(reader.Read("Name")->data.size(), 4u);

    // A key that was never opened answers reads with nothing and writes with false, so callers
    // need no separate check first.
    RegistryKey closed;
    EXPECT_FALSE(closed.Read("Name"));
    EXPECT_FALSE(closed.WriteDword("Score", 1));
}

TEST_F(RegistryTest, DeleteTreeRemovesSubkeysAndValues) {
    RegistryKey::Create("Klondike\\Scores\\1").WriteDword("Score", 10);
    RegistryKey::Create("Klondike\\Scores\\2").WriteDword("Score", 5);
    RegistryKey::Create("Klondike").WriteDword("Recycles", 3);
    RegistryKey scores = RegistryKey::OpenForReading("Klondike\\Scores");
    EXPECT_EQ(scores.SubkeyNames(), (std::vector<std::string>{"1", "2"}));

    // The path is spelled in another case than at creation, so deletion must match names as
    // loosely as opening does. The parent key and its own value stay, and deleting the same tree
    // again reports false.
    EXPECT_TRUE(RegistryKey::DeleteTree("KLONDIKE\\scores"));
    EXPECT_FALSE(RegistryKey::OpenForReading("Klondike\\Scores").IsOpen());
    EXPECT_FALSE(RegistryKey::OpenForReading("Klondike\\Scores\\1").IsOpen());
    EXPECT_TRUE(RegistryKey::OpenForReading("Klondike").Read("Recycles"));
    EXPECT_FALSE(RegistryKey::DeleteTree("Klondike\\Scores"));
    EXPECT_FALSE(RegistryKey::DeleteTree(""));
    // A handle to a deleted key writes nothing.
    EXPECT_FALSE(scores.WriteDword("Orphan", 1));
}

TEST_F(RegistryTest, WritesAreVisibleToAnotherProcessAtOnce) {
    RegistryKey::Create("Preferences").WriteString("HumanName", "Ann");
    // A child process that dies without any shut-down must still have committed its write.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens the file anew, since an SQLite connection must not be carried across a
        // fork.
        Registry::UseFile(StoreFile());
        RegistryKey::Create("Preferences").WriteDword("DontShowAgain", 7);
        // _exit runs no destructors or exit handlers, so only what the write itself committed can
        // be found afterwards.
        _exit(0);
    }
    int status = 0;
    // Waiting for the child puts its write before the counts and reads below.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &other), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM vals", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // One value from the parent and one from the child. The count would be 1 if either write had
    // stayed in its process.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);
    sqlite3_finalize(stmt);
    sqlite3_close(other);
    // The parent's store has been open since SetUp, so this read shows that a value written later
    // by another process is found without reopening.
    EXPECT_EQ(DwordOf(*RegistryKey::OpenForReading("Preferences").Read("DontShowAgain")), 7u);
}

TEST_F(RegistryTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    std::filesystem::path file = temp / "damaged.sqlite";
    {
        std::ofstream out(file, std::ios::binary);
        // These bytes lack the header SQLite looks for, so the file cannot be opened as a
        // database.
        out << std::string(4096, 'x');
    }
    Registry::UseFile(file);
    EXPECT_FALSE(Registry::Current().IsTemporary());
    RegistryKey key = RegistryKey::Create("Preferences");
    EXPECT_TRUE(key.WriteDword("SoundEnabled", 1));

    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
        // Finding the prefix at position 0 leaves out the fresh damaged.sqlite, which lies in the
        // same folder. The unchanged size of 4096 shows that the old content was moved, not
        // rewritten.
        if (entry.path().filename().string().rfind("damaged.sqlite.damaged-", 0) == 0) {
            ++kept;
            EXPECT_EQ(std::filesystem::file_size(entry.path()), 4096u);
        }
    }
    EXPECT_EQ(kept, 1);
}

TEST_F(RegistryTest, LockedFileRunsOnATemporaryStore) {
    std::filesystem::path file = temp / "locked.sqlite";
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // The open exclusive transaction keeps other connections from even reading the file, unlike
    // the BEGIN IMMEDIATE used in later tests, which only keeps out writers.
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; CREATE TABLE t(x); "
                           "BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    Registry::UseFile(file);
    // A locked file is not a damaged one: the store falls back to a temporary one, where writing
    // and reading still work.
    EXPECT_TRUE(Registry::Current().IsTemporary());
    RegistryKey key = RegistryKey::Create("Preferences");
    EXPECT_TRUE(key.WriteString("HumanName", "Ann"));
    EXPECT_TRUE(key.Read("HumanName"));

    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

} // namespace

namespace {

// Counts the values stored in the file itself, past the cache and the open connection.
int ValuesInFile(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // Stays -1 when the file cannot be opened or queried, so that a failure is not taken for an
    // empty table.
    int count = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM vals", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            count = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    // SQLite wants the handle closed even after a failed open, so this stands outside the check.
    sqlite3_close(db);
    return count;
}

} // namespace

TEST_F(RegistryTest, CachedReadsFollowEveryWriteAndDelete) {
    const std::string path = "SOFTWARE\\Varnel Software\\Solitaire\\Canfield";
    RegistryKey key = RegistryKey::Create(path);
    EXPECT_FALSE(key.Read("Recycles")); // a remembered miss ...
    ASSERT_TRUE(key.WriteDword("Recycles", 7));
    auto read = key.Read("RECYCLES"); // ... is replaced by the write, whatever the spelling
    ASSERT_TRUE(read);
    EXPECT_EQ(DwordOf(*read), 7u);

    EXPECT_TRUE(key.DeleteValue("recycles"));
    EXPECT_FALSE(key.Read("Recycles"));

    ASSERT_TRUE(key.WriteDword("Recycles", 3));
    // The tree is deleted by its path and not through key, so whatever was remembered for its
    // values must be dropped as well. Otherwise the key made again under the same path would show
    // the old 3.
    ASSERT_TRUE(RegistryKey::DeleteTree(path));
    RegistryKey again = RegistryKey::Create(path);
    EXPECT_FALSE(again.Read("Recycles")); // the deleted tree's values do not come back
    EXPECT_FALSE(RegistryKey::OpenForReading(path + "\\Gone").IsOpen());
}

TEST_F(RegistryTest, ATransactionReachesTheFileWholeWhenItEnds) {
    RegistryKey key = RegistryKey::Create("SOFTWARE\\Varnel Software\\Solitaire\\Spider");
    const int before = ValuesInFile(StoreFile());
    {
        Registry::Transaction group(Registry::Current());
        ASSERT_TRUE(key.WriteDword("Suits", 2));
        {
            // The inner group ends without a call to Commit, and its write still counts in the
            // final total. Leaving a nested group therefore neither writes to the file early nor
            // undoes its part.
            Registry::Transaction inner(Registry::Current());
            ASSERT_TRUE(key.WriteDword("Deals", 5));
        }
        // Neither write is in the file while the outer group is open.
        EXPECT_EQ(ValuesInFile(StoreFile()), before);
        EXPECT_TRUE(group.Commit());
    }
    // Both writes arrive together. The total is compared with the count taken before, so it does
    // not matter what the file held at the start.
    EXPECT_EQ(ValuesInFile(StoreFile()), before + 2);
}

namespace {

// A file another program made, with tables of the store's names but not its shape.
void MakeForeignStore(const std::filesystem::path& file, const char* tables) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, tables, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Counts instead of answering yes or no, so that a second, needless setting aside of the same file
// would show.
int KeptAside(const std::filesystem::path& folder, const std::string& name) {
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        kept += entry.path().filename().string().starts_with(name + ".damaged-") ? 1 : 0;
    }
    return kept;
}

} // namespace

TEST_F(RegistryTest, AFileWithOtherTablesIsKeptAsideOnceAndAFreshStoreStarts) {
    // The shapes go from missing columns to ones that fail only on writing: an extra NOT NULL
    // column without a default makes an insert that doesn't name it fail, in vals or in keys, and
    // a view takes no inserts without a trigger. Checking column names alone would let the last
    // three through.
    const char* shapes[] = {
        "CREATE TABLE keys(x); INSERT INTO keys VALUES(1);",
        "CREATE TABLE keys(id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, UNIQUE(parent, "
        "name));"
        " CREATE TABLE vals(key INTEGER, name TEXT);",
        // The columns read well, but every write is refused.
        "CREATE TABLE keys(id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, UNIQUE(parent, "
        "name));"
        " CREATE TABLE vals(key INTEGER, name TEXT, type INTEGER, data BLOB, owner TEXT NOT NULL,"
        " PRIMARY KEY(key, name));",
        "CREATE TABLE keys(id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, owner TEXT NOT NULL,"
        " UNIQUE(parent, name)); INSERT INTO keys VALUES(1, NULL, '', 'x');"
        " CREATE TABLE vals(key INTEGER, name TEXT, type INTEGER, data BLOB, PRIMARY KEY(key, "
        "name));",
        "CREATE TABLE keys(id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, UNIQUE(parent, "
        "name));"
        " CREATE TABLE kept(key INTEGER, name TEXT, type INTEGER, data BLOB);"
        " CREATE VIEW vals AS SELECT key, name, type, data FROM kept;",
    };
    int n = 0;
    for (const char* tables : shapes) {
        SCOPED_TRACE(tables);
        // A name of its own for each shape keeps the counts apart, as all the files share one
        // folder.
        const std::string name = "foreign" + std::to_string(n++) + ".sqlite";
        MakeForeignStore(temp / name, tables);
        Registry::UseFile(temp / name);
        EXPECT_FALSE(Registry::Current().IsTemporary());
        EXPECT_TRUE(RegistryKey::Create("Preferences").WriteDword("SoundEnabled", 1));
        Registry::UseFile(temp / name); // the second start finds the store it made
        const auto value = RegistryKey::OpenForReading("Preferences").Read("SoundEnabled");
        // A missing value becomes 0 and fails the comparison, instead of being dereferenced.
        EXPECT_EQ(value ? DwordOf(*value) : 0u, 1u);
        EXPECT_EQ(KeptAside(temp.Path(), name), 1);
    }
}

// Another process holding the file's write lock for a moment delays a write; it is not lost.
TEST_F(RegistryTest, AWriteWaitsOutABriefLockByAnotherProcess) {
    // The key is created before the lock is taken, so that only the write below has to wait.
    RegistryKey key = RegistryKey::Create("Preferences");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock is released from a second thread because the write blocks this one. The main thread
    // leaves holder alone until the join, so the connection is not used by both at once.
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(key.WriteDword("SoundEnabled", 0));
    release.join();
    sqlite3_close(holder);
    // Opening the store again makes the read below come from the file, not from anything
    // remembered by the write.
    Registry::UseFile(StoreFile());
    const auto value = RegistryKey::OpenForReading("Preferences").Read("SoundEnabled");
    ASSERT_TRUE(value);
    EXPECT_EQ(DwordOf(*value), 0u);
}

TEST_F(RegistryTest, AWriteStillLockedOutIsReportedNeverPassedOver) {
    RegistryKey key = RegistryKey::Create("Preferences");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &holder), SQLITE_OK);
    // Nothing releases this lock while the write is trying, so the write has to give up by itself
    // and return false.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    testing::internal::CaptureStderr();
    const bool written = key.WriteDword("SoundEnabled", 0);
    const std::string said = testing::internal::GetCapturedStderr();
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_FALSE(written);
    EXPECT_NE(said.find("was not saved"), std::string::npos) << said;
    EXPECT_FALSE(key.Read("SoundEnabled")) << "the refused write must not be read back";
}
