// Every change one user action makes to the settings store reaches the file whole or not at all:
// a write made to fail midway (as a kill between two commits would cut it) leaves the file as it
// was, never a table half rewritten or a player key without its name.

#include "framework/HighScores.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

// The file's keys and values, read past the store's cache on a connection of its own.
std::string Dump(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string dump;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (const char* sql : {"SELECT id || ' ' || ifnull(parent, '') || ' ' || name FROM keys "
                                "ORDER BY id",
                                "SELECT key || ' ' || name || ' ' || hex(data) FROM vals "
                                "ORDER BY key, name"}) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
                dump += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                dump += '\n';
            }
            sqlite3_finalize(stmt);
        }
    }
    sqlite3_close(db);
    return dump;
}

// From now on the store takes `writes` more values, then refuses the next one.
void FailAfterWrites(const std::filesystem::path& file, int writes) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql = "CREATE TABLE fault(left INTEGER); INSERT INTO fault VALUES(" +
                            std::to_string(writes) +
                            "); CREATE TRIGGER refuse BEFORE INSERT ON vals BEGIN "
                            "SELECT RAISE(ABORT, 'refused') WHERE (SELECT left FROM fault) <= 0; "
                            "UPDATE fault SET left = left - 1; END;";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class StoreTransactionsTest : public testing::Test {
protected:
    void SetUp() override { Registry::UseFile(File()); }
    void TearDown() override {
        Registry::UseFile(folder / "closed.sqlite");
        PlayerNumber = -1;
    }
    std::filesystem::path File() const { return folder / "store.sqlite"; }

    TempFolder folder;
};

struct ActionCase {
    const char* name;
    std::function<void()> before; // what the store holds already
    int writesBeforeTheFault;
    std::function<bool()> action;
};

TEST_F(StoreTransactionsTest, AnActionCutMidwayLeavesTheFileAsItWas) {
    const ActionCase cases[] = {
        {"a new best score shifts the whole table",
         [] {
             for (int32_t score = 100; score <= 1000; score += 100) {
                 AddHighScore("Golf", "Player " + std::to_string(score), score);
             }
         },
         5, [] { return AddHighScore("Golf", "Newcomer", 5000); }},
        {"a new player", [] { FindOrAddPlayer("Ann"); }, 0,
         [] { return FindOrAddPlayer("Bob") >= 0; }},
        {"the player's options",
         [] {
             PlayerNumber = FindOrAddPlayer("Ann");
             SavePreferences();
             MusicMode = 2;
             SoundEffectsOn = 0;
             AutoGameOverOn = 0;
         },
         2, [] { return SavePreferences(); }},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Registry::UseFile(folder / (std::string(c.name) + ".sqlite"));
        c.before();
        const std::filesystem::path file = folder / (std::string(c.name) + ".sqlite");
        const std::string before = Dump(file);
        FailAfterWrites(file, c.writesBeforeTheFault);
        EXPECT_FALSE(c.action());
        EXPECT_EQ(Dump(file), before);
    }
}

TEST_F(StoreTransactionsTest, AnActionThatSucceedsReachesTheFileWhole) {
    for (int32_t score = 100; score <= 1000; score += 100) {
        AddHighScore("Golf", "Player " + std::to_string(score), score);
    }
    ASSERT_TRUE(AddHighScore("Golf", "Newcomer", 5000));
    Registry::UseFile(File()); // everything read back from the file, not the cache
    const std::vector<HighScoreEntry> table = ReadHighScores("Golf");
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table[0].name, "Newcomer");
    EXPECT_EQ(table[0].score, 5000);
    for (size_t i = 1; i < table.size(); ++i) {
        EXPECT_EQ(table[i].score, static_cast<int32_t>(1100 - 100 * i));
        EXPECT_EQ(table[i].name, "Player " + std::to_string(table[i].score));
    }
}

TEST_F(StoreTransactionsTest, PlayersAreFoundByNameAndGetTheLowestFreeNumber) {
    EXPECT_EQ(FindOrAddPlayer("Ann"), 20);
    EXPECT_EQ(FindOrAddPlayer("Bob"), 21);
    EXPECT_EQ(FindOrAddPlayer("Cat"), 22);
    EXPECT_EQ(FindOrAddPlayer("Bob"), 21);
    ASSERT_TRUE(RegistryKey::DeleteTree(SettingsPath("Players\\21")));
    EXPECT_EQ(FindOrAddPlayer("Dan"), 21);
    EXPECT_EQ(FindOrAddPlayer("Eve"), 23);
    EXPECT_EQ(FindOrAddPlayer("ann"), 24) << "names are told apart by case";
    EXPECT_EQ(FindOrAddPlayer(""), -1);
}

// A scan of every player key took about 1.6 s here (23 s in a slower build); one look-up by
// name takes about 0.15 s. The limit leaves room for the sanitizer build and a busy machine.
#if defined(__SANITIZE_ADDRESS__)
constexpr auto kLookupLimit = std::chrono::seconds(4);
#else
constexpr auto kLookupLimit = std::chrono::milliseconds(1000);
#endif

// Adding a player looks the name up once, not once for every player kept.
TEST_F(StoreTransactionsTest, AddingAPlayerAmongFiftyThousandIsQuick) {
    constexpr int32_t kPlayers = 50000;
    {
        Registry::Transaction group(Registry::Current());
        for (int32_t n = 20; n < 20 + kPlayers; ++n) {
            RegSetString(RegistryKey::Create(SettingsPath("Players\\" + std::to_string(n))), "Name",
                         "Player " + std::to_string(n));
        }
    }
    Registry::UseFile(File()); // a fresh start: nothing cached
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(FindOrAddPlayer("Newcomer"), 20 + kPlayers);
    EXPECT_EQ(FindOrAddPlayer("Player 30000"), 30000);
    EXPECT_LT(std::chrono::steady_clock::now() - started, kLookupLimit);
}

} // namespace
