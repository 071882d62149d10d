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
    void TearDown() override { Registry::UseFile(folder.Path() / "unused.sqlite"); }

    RegistryKey Key() const { return RegistryKey::Create(SettingsPath("Canfield")); }

    TempFolder folder;
};

TEST_F(RuleOptionsTest, ReadsAreRangeCheckedAndMissingValuesWrittenBack) {
    const RuleOptions options("Canfield", true);
    EXPECT_EQ(options.Read("Recycles", 2, 0, 0, 99999), 2);
    EXPECT_EQ(RegReadDword(Key(), "Recycles"), 2u) << "the default appears in the store";
    struct Case {
        uint32_t stored;
        int32_t read;
    };
    for (const Case& c : {Case{5, 5}, Case{99999, 99999}, Case{100000, 2}, Case{0xFFFFFFFF, 2}}) {
        Key().WriteDword("Recycles", c.stored);
        EXPECT_EQ(options.Read("Recycles", 2, 0, 0, 99999), c.read) << c.stored;
    }
    Key().WriteDword("AutoFlip", 7);
    EXPECT_TRUE(options.ReadFlag("AutoFlip", false, false));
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
    ASSERT_TRUE(options.WriteAll({{"CardsDealt", 1}, {"Recycles", 99999}, {"DontShowAgain", 1}}));
    EXPECT_EQ(options.Read("CardsDealt", 3, 3, 1, 3), 1);
    EXPECT_EQ(options.Read("Recycles", 2, 0, 0, 99999), 99999);
    EXPECT_EQ(RegReadDword(Key(), "DontShowAgain"), 1u);
}

} // namespace
