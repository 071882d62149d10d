// Players and preferences in a store of the test's own: the first start, the player dialog,
// numbering, and the writes that must never happen.

#include "tests/toolkit/DialogFixture.h"

#include "app/PlayerSelectDialog.h"
#include "platform/registry/Registry.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "tests/support/TempFolder.h"
#include "toolkit/CheckBox.h"
#include "toolkit/EditBox.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/SkinButton.h"

#include <sqlite3.h>

#include <fstream>
#include <functional>

namespace {

// The preferences and the current player live in globals shared by the whole process, so SetUp
// puts them in a known state and TearDown clears the player. Input for a dialog is scripted before
// the call that opens it, because the dialog's own modal loop is what plays it back.
class PlayersTest : public DialogFixture {
public:
    void SetUp() override {
        DialogFixture::SetUp();
        Registry::UseFile(folder / "store.sqlite");
        PlayerName.clear();
        PlayerNumber = -1;
        SkipPlayerSelect = 0;
        // Zero differs from the default of 1 that LoadPreferences gives these options, so a test
        // that later sees 1 knows the load set it.
        MusicMode = SoundEffectsOn = 0;
        AutoGameOverOn = 0;
    }
    void TearDown() override {
        PlayerName.clear();
        PlayerNumber = -1;
        // Moves the registry off store.sqlite while the folder member still exists, since members
        // are destroyed only after TearDown.
        Registry::UseFile(folder / "closed.sqlite");
        DialogFixture::TearDown();
    }
    // Reads the raw value instead of calling RegGetDword, so a missing value or one that is not
    // four bytes long shows up as nullopt and is not hidden behind a default.
    static std::optional<uint32_t> Dword(const std::string& key, const char* name) {
        const RegistryKey k = RegistryKey::OpenForReading(SettingsPath(key));
        const auto v = k.Read(name);
        if (!v || v->data.size() != 4) {
            return std::nullopt;
        }
        // The low byte comes first, so 2, 0, 0, 0 gives 2. The top byte is widened before the
        // shift because 0x80 or more shifted by 24 does not fit a signed int.
        return v->data[0] | (v->data[1] << 8) | (v->data[2] << 16) | (uint32_t(v->data[3]) << 24);
    }
    // Tells two absences apart: "missing" means the key itself does not open, while "?" is the
    // default for a key that lacks the value.
    static std::string Text(const std::string& key, const char* name) {
        const RegistryKey k = RegistryKey::OpenForReading(SettingsPath(key));
        return k.IsOpen() ? RegGetString(k, name, "?") : "missing";
    }
    void TypeLetters(const std::string& letters) {
        for (char c : letters) {
            // Letter keys are sent by their upper-case code, yet the name box receives lower case:
            // "ann" goes out as A, N, N and is stored as "ann". The unsigned char cast keeps
            // toupper defined for negative chars.
            const auto upper = static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(c)));
            PressKey(upper, ScanCode::A); // the scan code of a letter key is not read
        }
    }
    void ClickAt(int x, int y) { Script().Click(x, y); }

    TempFolder folder;
};

TEST_F(PlayersTest, FirstStartAsksForANameAndStoresPlayerAndPreferences) {
    LoadPreferences();
    EXPECT_EQ(PlayerName, "");
    EXPECT_EQ(SkipPlayerSelect, 0);
    EXPECT_EQ(Text("Preferences", "HumanName"), ""); // the defaults are written back
    EXPECT_EQ(Dword("Preferences", "DontShowAgain"), 0u);
    TypeLetters("ann");
    ClickAt(316, 355); // OK
    ASSERT_TRUE(SelectPlayer());
    // Numbering starts at 20 in an empty store, and the same number names the player's key under
    // both Players and Preferences.
    EXPECT_EQ(PlayerNumber, 20);
    EXPECT_EQ(Text("Players\\20", "Name"), "ann");
    EXPECT_EQ(Text("Preferences", "HumanName"), "ann");
    // The first load ran without a player. This one has number 20, finds no options stored for it
    // and writes the defaults.
    LoadPreferences();
    for (const char* name : {"MusicEnabled", "SoundEnabled", "AutoGameOver"}) {
        EXPECT_EQ(Dword("Preferences\\20", name), 1u) << name;
    }
    EXPECT_EQ(MusicMode, 1);
    EXPECT_EQ(SongEnabled[0], 1);
    EXPECT_EQ(SongEnabled[1], 0);
}

// A store that cannot take the new player is said to the player, not passed over.
TEST_F(PlayersTest, AStoreThatRefusesTheNewPlayerIsReported) {
    // Creates the Preferences key with an empty HumanName before the store starts refusing;
    // otherwise the last check would read "missing".
    LoadPreferences();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "store.sqlite").c_str(), &db), SQLITE_OK);
    // The trigger is part of the database file, so it also binds the registry's own connection:
    // inserting a new key aborts, while reading still works.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON keys "
                           "BEGIN SELECT RAISE(ABORT, 'full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    bool reported = false;
    TypeLetters("ann");
    ClickAt(316, 355); // OK
    // Runs between the click on OK and the Enter key, the only moment at which the message box is
    // open on top of the player dialog.
    Script().Call([&] { reported = dynamic_cast<MessageDialog*>(Dialog::Innermost()) != nullptr; });
    PressKey(VK_RETURN, ScanCode::Enter); // the message's OK
    EXPECT_TRUE(SelectPlayer());
    EXPECT_TRUE(reported);
    EXPECT_EQ(PlayerNumber, -1);
    EXPECT_EQ(Text("Preferences", "HumanName"), "") << "nothing of the failed change is kept";
}

// Case counts, so "Ann" and "ann" are two players. Asking for "Ann" again returns 20 and uses up
// no number, and the empty name gets -1 and creates no key, which leaves 22 unused.
TEST_F(PlayersTest, NamesAreMatchedExactlyAndNumberedInOrder) {
    EXPECT_EQ(FindOrAddPlayer("Ann"), 20);
    EXPECT_EQ(FindOrAddPlayer("ann"), 21);
    EXPECT_EQ(FindOrAddPlayer("Ann"), 20);
    EXPECT_EQ(FindOrAddPlayer(""), -1);
    EXPECT_EQ(Text("Players\\22", "Name"), "missing");
}

TEST_F(PlayersTest, AnEmptyNameIsRefusedAndCancelKeepsThePlayer) {
    PlayerName = "Bob";
    PlayerNumber = FindOrAddPlayer("Bob");
    // Three backspaces, one for each letter of the "Bob" that the dialog starts with.
    for (int i = 0; i < 3; ++i) {
        PressKey(VK_BACK, ScanCode::Backspace);
    }
    ClickAt(316, 355);                    // OK with an empty name: the message box opens
    PressKey(VK_RETURN, ScanCode::Enter); // its OK
    ClickAt(483, 355);                    // Cancel
    EXPECT_FALSE(SelectPlayer());
    EXPECT_EQ(PlayerName, "Bob");
    // "missing" rather than an empty text: the Preferences key was never created, as
    // FindOrAddPlayer wrote only under Players.
    EXPECT_EQ(Text("Preferences", "HumanName"), "missing"); // nothing written
}

TEST_F(PlayersTest, TheDialogShowsTheCurrentNameAndFlag) {
    PlayerName = "Cy";
    SkipPlayerSelect = 1;
    PlayerSelectDialog dialog;
    Script().Call([&] {
        EXPECT_EQ(dialog.NameBox()->GetText(), "Cy");
        EXPECT_TRUE(dialog.DontShowBox()->IsChecked());
    });
    PressKey('D', ScanCode::D); // the check box's letter... typed into the focused name
    ClickAt(316, 355);
    // Plays the scripted steps. The typed letter lands after the existing text, so "Cy" becomes
    // "Cyd", and the flag stays 1 because the letter did not toggle the check box.
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    EXPECT_EQ(PlayerName, "Cyd");
    EXPECT_EQ(SkipPlayerSelect, 1);
}

// Nothing to click first: the name field has the keyboard the moment the dialog opens, so the
// check box's letter and the space are typed into the name, and Enter takes it.
TEST_F(PlayersTest, ANewPlayerTypesTheNameAtOnceAndPressesEnter) {
    TypeLetters("ed");
    PressKey(VK_SPACE, ScanCode::Space);
    TypeLetters("do");
    PressKey(VK_RETURN, ScanCode::Enter);
    ASSERT_TRUE(SelectPlayer());
    EXPECT_EQ(PlayerName, "ed do");
    EXPECT_EQ(SkipPlayerSelect, 0); // the check box was never touched
    EXPECT_EQ(PlayerNumber, 20);
    EXPECT_EQ(Text("Players\\20", "Name"), "ed do");
    EXPECT_EQ(Text("Preferences", "HumanName"), "ed do");
    EXPECT_EQ(Dword("Preferences", "DontShowAgain"), 0u);
}

TEST_F(PlayersTest, NoPlayerMeansNoPreferencesKeyOfMinusOne) {
    PlayerNumber = -1;
    // With -1 as the number the save must stop before it builds a path, or it would leave a key
    // named Preferences\-1 behind.
    EXPECT_FALSE(SavePreferences());
    EXPECT_EQ(Dword("Preferences\\-1", "MusicEnabled"), std::nullopt);
    PlayerNumber = FindOrAddPlayer("Dee");
    // 2 is a valid music mode other than the default 1, so reading it back proves that the value
    // was saved.
    MusicMode = 2;
    EXPECT_TRUE(SavePreferences());
    EXPECT_EQ(Dword("Preferences\\20", "MusicEnabled"), 2u);
}

TEST_F(PlayersTest, ADamagedStoreValueFallsBackToItsDefault) {
    PlayerNumber = FindOrAddPlayer("Eve");
    const RegistryKey key = RegistryKey::Create(SettingsPath("Preferences\\20"));
    // A text of more than four bytes cannot be read as a number, so the load answers the default
    // and also overwrites the bad value with it.
    key.WriteString("SoundEnabled", "far too long for a number");
    LoadPreferences();
    EXPECT_EQ(SoundEffectsOn, 1);
    EXPECT_EQ(Dword("Preferences\\20", "SoundEnabled"), 1u);
}

// Each case stores one number in all three options. Music accepts 0 to 2 and the two switches 0 to
// 1; anything else acts as 1. A stored 2 therefore gives music 2 but sound 1 and auto game over 1,
// and 3 gives 1 for all.
TEST_F(PlayersTest, OutOfRangeOptionsActAsTheirDefaults) {
    struct Case {
        const char* name;
        uint32_t stored;
        int32_t music;
        int32_t sound;
        int32_t autoOver;
    } cases[] = {
        {"all off", 0, 0, 0, 0},
        {"music for events only, too high for the switches", 2, 2, 1, 1},
        {"one above", 3, 1, 1, 1},
        {"negative", 0xFFFFFFFFu, 1, 1, 1},
        {"huge", 0x7FFFFFFFu, 1, 1, 1},
    };
    PlayerNumber = FindOrAddPlayer("Max");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RegistryKey key = RegistryKey::Create(SettingsPath("Preferences\\20"));
        key.WriteDword("MusicEnabled", c.stored);
        key.WriteDword("SoundEnabled", c.stored);
        key.WriteDword("AutoGameOver", c.stored);
        LoadPreferences();
        EXPECT_EQ(MusicMode, c.music);
        EXPECT_EQ(SoundEffectsOn, c.sound);
        EXPECT_EQ(AutoGameOverOn, c.autoOver);
    }
}

// A store file that is garbage or held by another process: the program starts on defaults, takes
// a player and saves, instead of failing or reading what the file held before.
TEST_F(PlayersTest, ADamagedOrLockedStoreGivesDefaultsAndKeepsWorking) {
    struct StoreCase {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
    };
    // Declared outside the loop because the lock has to last while the registry uses the file. It
    // is still null if the second case never opened it, which sqlite3_close accepts.
    sqlite3* holder = nullptr;
    const StoreCase cases[] = {
        {"GarbageBytes",
         [](const std::filesystem::path& file) {
             std::ofstream out(file, std::ios::binary | std::ios::trunc);
             for (int i = 0; i < 8192; ++i) {
                 // A fixed pattern starting 7, 138, 13, which does not match the header of an
                 // SQLite file.
                 out.put(static_cast<char>((i * 131 + 7) & 0xFF));
             }
         }},
        {"LockedByAnotherWriter",
         [&holder](const std::filesystem::path& file) {
             ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
             // The transaction is left open on purpose, so the exclusive lock holds until the
             // connection is closed after the loop.
             ASSERT_EQ(sqlite3_exec(holder,
                                    "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                    "CREATE TABLE holder(x);",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
         }},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder / (std::string(c.name) + ".sqlite");
        Registry::UseFile(file);
        // Fills a healthy store with values that all differ from the defaults, so anything read
        // from the old contents would show in the checks below.
        const RegistryKey top = RegistryKey::Create(SettingsPath("Preferences"));
        ASSERT_TRUE(top.WriteString("HumanName", "Ann"));
        ASSERT_TRUE(top.WriteDword("DontShowAgain", 1));
        PlayerNumber = FindOrAddPlayer("Ann");
        MusicMode = SoundEffectsOn = 0;
        AutoGameOverOn = 0;
        ASSERT_TRUE(SavePreferences());
        Registry::UseFile(folder / "elsewhere.sqlite"); // closes the file
        c.spoil(file);

        Registry::UseFile(file);
        PlayerName = "Ann";
        SkipPlayerSelect = 1;
        PlayerNumber = -1;
        LoadPreferences();
        EXPECT_EQ(PlayerName, "");
        EXPECT_EQ(SkipPlayerSelect, 0);
        PlayerNumber = FindOrAddPlayer("Bob");
        // Bob gets the first number. Had the old players still been readable, Ann would hold 20
        // and Bob would get 21.
        EXPECT_EQ(PlayerNumber, 20);
        LoadPreferences();
        EXPECT_EQ(MusicMode, 1);
        EXPECT_EQ(SoundEffectsOn, 1);
        EXPECT_EQ(AutoGameOverOn, 1);
        MusicMode = 2;
        EXPECT_TRUE(SavePreferences());
        EXPECT_EQ(Dword("Preferences\\20", "MusicEnabled"), 2u);
    }
    sqlite3_close(holder);
}

} // namespace
