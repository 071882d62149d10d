// The top-ten tables: entering, ordering, refusing and resetting, in a store of the test's own.

#include <gtest/gtest.h>

#include "framework/HighScores.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "tests/support/TempFolder.h"

namespace {

// Gives each test a score store in a temporary folder of its own, so a table filled by one test
// cannot turn up in another. The tests go through the public score functions, and only the tests
// of unordered and damaged tables write registry keys directly.
class HighScoresTest : public testing::Test {
protected:
    void SetUp() override { Registry::UseFile(folder / "store.sqlite"); }
    // Points the registry away from store.sqlite while the folder still exists: the folder member
    // is destroyed only after TearDown has returned.
    void TearDown() override { Registry::UseFile(folder / "closed.sqlite"); }

    // Keeps the order in which ReadHighScores returns the entries, so comparing the result checks
    // the sorting as well as the values.
    std::vector<int32_t> Scores(const char* game) {
        std::vector<int32_t> scores;
        for (const HighScoreEntry& e : ReadHighScores(game)) {
            scores.push_back(e.score);
        }
        return scores;
    }

    TempFolder folder;
};

TEST_F(HighScoresTest, EntersAndKeepsTheTableSortedBestFirst) {
    EXPECT_TRUE(AddHighScore("Golf", "Ann", 1));
    EXPECT_TRUE(AddHighScore("Golf", "Bob", 300));
    EXPECT_TRUE(AddHighScore("Golf", "Cy", 120));
    EXPECT_EQ(Scores("Golf"), (std::vector<int32_t>{300, 120, 1}));
    std::string name;
    int32_t score = 0;
    // Places count from 1, the best score first.
    ReadHighScore("Golf", 1, name, score);
    EXPECT_EQ(name, "Bob");
    EXPECT_EQ(CountHighScores("Golf"), 3);
    EXPECT_EQ(CountHighScores("Spider"), 0); // tables are per title
}

TEST_F(HighScoresTest, RefusesEmptyNamesAndScoresThatDoNotBeatTheTenth) {
    EXPECT_FALSE(AddHighScore("Golf", "", 50));
    EXPECT_FALSE(AddHighScore("Golf", "Ann", 0));
    EXPECT_FALSE(AddHighScore("Golf", "Ann", -5));
    // Ten entries from 50 to 140 fill the table, entered worst first so that each one has to move
    // to the top.
    for (int32_t s = 50; s < 150; s += 10) {
        ASSERT_TRUE(AddHighScore("Golf", "Ann", s));
    }
    EXPECT_EQ(LowestHighScore("Golf"), 50);
    // A tie with the tenth score is refused; 51 beats it and pushes the 50 out.
    EXPECT_FALSE(AddHighScore("Golf", "Bob", 50));
    EXPECT_TRUE(AddHighScore("Golf", "Bob", 51));
    EXPECT_EQ(Scores("Golf"), (std::vector<int32_t>{140, 130, 120, 110, 100, 90, 80, 70, 60, 51}));
}

TEST_F(HighScoresTest, SortRepairsAnUnorderedTable) {
    for (int32_t n = 1; n <= 3; ++n) {
        // Writing the keys directly goes round AddHighScore and leaves 10, 20, 30 in places 1 to
        // 3, worst first.
        const RegistryKey key = RegistryKey::Create(
            "SOFTWARE\\Varnel Software\\Solitaire\\Golf\\Scores\\" + std::to_string(n));
        key.WriteString("Name", "P" + std::to_string(n));
        key.WriteDword("Score", static_cast<uint32_t>(n * 10));
    }
    EXPECT_TRUE(SortHighScores("Golf"));
    EXPECT_EQ(Scores("Golf"), (std::vector<int32_t>{30, 20, 10}));
}

TEST_F(HighScoresTest, ResetDeletesTheTable) {
    AddHighScore("Golf", "Ann", 10);
    AddHighScore("Golf", "Ann", 20);
    DeleteHighScores("Golf");
    EXPECT_EQ(CountHighScores("Golf"), 0);
    EXPECT_EQ(LowestHighScore("Golf"), 0);
    EXPECT_TRUE(AddHighScore("Golf", "Ann", 5));
}

TEST_F(HighScoresTest, DamagedValuesReadAsEmpty) {
    const RegistryKey key =
        RegistryKey::Create("SOFTWARE\\Varnel Software\\Solitaire\\Golf\\Scores\\1");
    // An overlong name, and a score stored as nine bytes of string type instead of a DWORD. The
    // variables below start at "old" and -1, so the expectations also prove that both are
    // overwritten.
    key.WriteString("Name", std::string(400, 'x'));
    key.Write("Score", RegistryValue{RegTypeString, std::vector<uint8_t>(9, '7')});
    std::string name = "old";
    int32_t score = -1;
    ReadHighScore("Golf", 1, name, score);
    EXPECT_EQ(name, "");
    EXPECT_EQ(score, 0);
}

TEST(CompareScores, OrdersBestFirst) {
    // The sign works as in qsort: negative puts the first entry ahead. Equal scores give 0
    // although the names differ.
    EXPECT_LT(CompareScoresDescending({"a", 9}, {"b", 3}), 0);
    EXPECT_GT(CompareScoresDescending({"a", 3}, {"b", 9}), 0);
    EXPECT_EQ(CompareScoresDescending({"a", 3}, {"b", 3}), 0);
}
} // namespace
