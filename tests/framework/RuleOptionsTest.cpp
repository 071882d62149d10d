/*
 * Checks how rule options are read from and written to the settings store. Each test points the
 * registry at a file in its own temporary folder, then compares what a RuleOptions object returns
 * with what is stored under the same game's key. The constructor's flag picks the source: with
 * true, reads come from the store, and with false they give the fixed value passed by the caller.
 */
#include "settings/RuleOptions.h"

#include <gtest/gtest.h>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"
#include "tests/support/TempFolder.h"

namespace {

class RuleOptionsTest : public testing::Test {
protected:
    void SetUp() override { Registry::UseFile(folder.Path() / "settings.sqlite"); }
    // Runs before the folder member is destroyed, so the path is still valid here.
    void TearDown() override { Registry::UseFile(folder.Path() / "unused.sqlite"); }

    // Asked for again at each use, because tests delete the key or switch the store file between
    // uses.
    RegistryKey Key() const { return RegistryKey::Create(SettingsPath("Canfield")); }

    TempFolder folder;
};

TEST_F(RuleOptionsTest, ReadsAreRangeCheckedAndMissingValuesWrittenBack) {
    const RuleOptions options("Canfield", true);
    // The numbers are the default 2, the fixed value 0 for a sibling, and the range 0 to 99999.
    EXPECT_EQ(options.Read("Recycles", 2, 0, 0, 99999), 2);
    EXPECT_EQ(RegReadDword(Key(), "Recycles"), 2u) << "the default appears in the store";
    struct Case {
        uint32_t stored;
        int32_t read;
    };
    // 99999 is the last value accepted. 100000 and 0xFFFFFFFF, which would be -1 as a signed
    // number, both give the default 2.
    for (const Case& c : {Case{5, 5}, Case{99999, 99999}, Case{100000, 2}, Case{0xFFFFFFFF, 2}}) {
        Key().WriteDword("Recycles", c.stored);
        EXPECT_EQ(options.Read("Recycles", 2, 0, 0, 99999), c.read) << c.stored;
    }
    Key().WriteDword("AutoFlip", 7);
    EXPECT_TRUE(options.ReadFlag("AutoFlip", false, false));
}

// A game keeps its options object for the whole game and reads through it ten times a second;
// whatever changes the store in between, the next read gives what the store holds.
TEST_F(RuleOptionsTest, ARepeatedReadFollowsEveryChangeToTheStore) {
    const RuleOptions options("Canfield", true);
    struct Case {
        const char* change;
        void (*apply)(const RegistryKey& key);
        int32_t read;
    };
    // The rows run in order on one options object and one store, so each starts from what the row
    // before left; moving a row changes the value expected before the next one.
    const Case cases[] = {
        {"a write through another handle",
         [](const RegistryKey& key) { key.WriteDword("Recycles", 7); }, 7},
        {"a write through another options object",
         [](const RegistryKey&) {
             RuleOptions("Canfield", true).WriteAll({{"Recycles", 0}});
         },
         0},
        {"the value deleted (the default comes back)",
         [](const RegistryKey& key) { key.DeleteValue("Recycles"); }, 2},
        {"a write out of range", [](const RegistryKey& key) { key.WriteDword("Recycles", 100000); },
         2},
        {"a write back in range", [](const RegistryKey& key) { key.WriteDword("Recycles", 0); }, 0},
        {"the key deleted with its values",
         [](const RegistryKey&) { RegistryKey::DeleteTree(SettingsPath("Canfield")); }, 2},
    };
    int32_t before = 2; // the default, written back by the first read
    for (const Case& c : cases) {
        // This read comes just before the change, so a value remembered from it would show up as a
        // stale answer in the read after.
        EXPECT_EQ(options.Read("Recycles", 2, 0, 0, 99999), before) << "before " << c.change;
        c.apply(Key());
        EXPECT_EQ(options.Read("Recycles", 2, 0, 0, 99999), c.read) << c.change;
        EXPECT_EQ(options.ReadFlag("Recycles", false, false), RegReadDword(Key(), "Recycles") != 0u)
            << c.change;
        before = c.read;
    }
}

TEST_F(RuleOptionsTest, ARepeatedReadFollowsAnotherStore) {
    const RuleOptions options("Canfield", true);
    Key().WriteDword("Recycles", 5);
    ASSERT_EQ(options.Read("Recycles", 2, 0, 0, 99999), 5);
    Registry::UseFile(folder.Path() / "other.sqlite");
    Key().WriteDword("CardsDealt", 1); // the key exists in the new store, without "Recycles"
    EXPECT_EQ(options.Read("Recycles", 2, 0, 0, 99999), 2);
    Registry::UseFile(folder.Path() / "settings.sqlite");
    // Still 5: the default 2 read from the other store must neither be remembered nor written
    // here.
    EXPECT_EQ(options.Read("Recycles", 2, 0, 0, 99999), 5);
}

TEST_F(RuleOptionsTest, ASiblingPlaysFixedValuesWhileItsDialogSeesTheStore) {
    Key().WriteDword("Recycles", 5);
    const RuleOptions sibling("Canfield", false);
    EXPECT_EQ(sibling.Read("Recycles", 2, 0, 0, 99999), 0);
    EXPECT_EQ(sibling.ReadStored("Recycles", 2, 0, 99999), 5);
    EXPECT_EQ(sibling.ReadText("Scoring", "American", "English"), "English");
}

TEST_F(RuleOptionsTest, WriteAllStoresEveryValue) {
    const RuleOptions options("Canfield", true);
    // 1 differs from the default 3 and 99999 from the default 2, so the reads below cannot pass on
    // defaults.
    ASSERT_TRUE(options.WriteAll({{"CardsDealt", 1}, {"Recycles", 99999}, {"DontShowAgain", 1}}));
    EXPECT_EQ(options.Read("CardsDealt", 3, 3, 1, 3), 1);
    EXPECT_EQ(options.Read("Recycles", 2, 0, 0, 99999), 99999);
    EXPECT_EQ(RegReadDword(Key(), "DontShowAgain"), 1u);
}

} // namespace
