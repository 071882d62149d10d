/*
 * Checks how the typed helpers read and write values on top of raw registry keys. The fixture
 * opens one writable key in a temporary store; tests plant exact bytes through it, call a helper,
 * then read the raw value again to see whether the default was written back. That write-back is
 * the central rule: on a writable key, a missing or unusable value is replaced by the default of
 * the first call.
 */
#include "settings/RegistryRoutines.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class RegistryRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry::UseFile(temp / "settings.sqlite");
        // Comes after UseFile, so that the key belongs to the temporary store.
        key = RegistryKey::Create(SettingsPath("Klondike"));
        ASSERT_TRUE(key.IsWritable());
    }
    void TearDown() override { Registry::UseFile(temp / "unused.sqlite"); }

    // Bypasses the helpers, so a test can pair a type with bytes that the helpers would not write.
    void Store(std::string_view name, uint32_t type, std::vector<uint8_t> bytes) {
        ASSERT_TRUE(key.Write(name, RegistryValue{type, std::move(bytes)}));
    }

    TempFolder temp;
    RegistryKey key;
};

TEST_F(RegistryRoutinesTest, MissingValuesAnswerTheDefaultAndStoreIt) {
    EXPECT_EQ(RegGetDword(key, "CardsDealt", 3), 3u);
    std::optional<RegistryValue> stored = key.Read("CardsDealt");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, RegTypeDword);
    EXPECT_EQ(stored->data, (std::vector<uint8_t>{3, 0, 0, 0}));

    EXPECT_EQ(RegGetString(key, "Scoring", "American"), "American");
    stored = key.Read("Scoring");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, RegTypeString);
    // A different default shows that the answer now comes from the store.
    EXPECT_EQ(RegGetString(key, "Scoring", "English"), "American");
}

// Up to four bytes are taken as a number, low byte first, whatever the type: '7', 0 gives 0x37 and
// no bytes give 0. Five bytes do not fit, so 77 is returned and stored.
TEST_F(RegistryRoutinesTest, ValuesOfTheOtherTypeAreReadAsTheirRawBytes) {
    struct Case {
        const char* name;
        uint32_t type;
        std::vector<uint8_t> bytes;
        uint32_t expected; // the answer of RegGetDword with default 77
        bool replaced;     // the default was written back as a DWORD
    } cases[] = {
        {"dword", RegTypeDword, {1, 2, 0, 0}, 0x0201, false},
        {"string of four bytes", RegTypeString, {'a', 'b', 'c', 0}, 0x00636261, false},
        {"string of two bytes", RegTypeString, {'7', 0}, 0x37, false},
        {"string of five bytes", RegTypeString, {'1', '2', '3', '4', 0}, 77, true},
        {"empty", RegTypeString, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.name, c.type, c.bytes);
        EXPECT_EQ(RegGetDword(key, c.name, 77), c.expected);
        std::optional<RegistryValue> stored = key.Read(c.name);
        ASSERT_TRUE(stored);
        // The size is tested before data[0] is touched, because the "empty" case has no first
        // byte.
        EXPECT_EQ(stored->type == RegTypeDword && stored->data.size() == 4 && stored->data[0] == 77,
                  c.replaced);
    }
    Store("Number", RegTypeDword, {'H', 'i', 0, 0});
    EXPECT_EQ(RegGetString(key, "Number", "x"), "Hi");
}

TEST_F(RegistryRoutinesTest, StringsLongerThanTheLimitAreReplacedOrCut) {
    // The limit is 300 bytes including the closing zero: 301 bytes are replaced by the default,
    // while 300 give 299 characters.
    std::vector<uint8_t> tooLong(301, 'x');
    tooLong.back() = 0;
    Store("Name", RegTypeString, tooLong);
    EXPECT_EQ(RegGetString(key, "Name", "Ann"), "Ann");
    EXPECT_EQ(RegGetString(key, "Name", "Bob"), "Ann");

    std::vector<uint8_t> longest(300, 'y');
    longest.back() = 0;
    Store("Longest", RegTypeString, longest);
    EXPECT_EQ(RegGetString(key, "Longest", "").size(), 299u);

    // A text that could not be read back is cut, so what was set is what is read.
    ASSERT_TRUE(RegSetString(key, "Cut", std::string(400, 'z')));
    EXPECT_EQ(RegGetString(key, "Cut", "default"), std::string(299, 'z'));
}

TEST_F(RegistryRoutinesTest, AReadOnlyKeyAnswersDefaultsWithoutWriting) {
    RegistryKey reader = RegistryKey::OpenForReading(SettingsPath("Klondike"));
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(RegGetDword(reader, "Recycles", 99999), 99999u);
    // Looks through the writable key to confirm that the reader stored nothing.
    EXPECT_FALSE(key.Read("Recycles"));
    EXPECT_FALSE(RegSetDword(reader, "Recycles", 1));

    RegistryKey missing = RegistryKey::OpenForReading(SettingsPath("Nothing"));
    EXPECT_EQ(RegGetString(missing, "Name", "none"), "none");
}

TEST_F(RegistryRoutinesTest, SetValuesReadBack) {
    EXPECT_TRUE(RegSetDword(key, "StartCard", uint32_t(-1)));
    EXPECT_EQ(int32_t(RegGetDword(key, "StartCard", 0)), -1);
    EXPECT_TRUE(RegSetString(key, "HumanName", "Ann"));
    // Value names are found regardless of case.
    EXPECT_EQ(RegGetString(key, "humanname", ""), "Ann");
    EXPECT_EQ(SettingsPath("Players\\20"), "SOFTWARE\\Varnel Software\\Solitaire\\Players\\20");
}

} // namespace
