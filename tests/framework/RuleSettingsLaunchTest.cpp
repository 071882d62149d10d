/*
 * Checks when a game's launch shows its rule settings dialog and when it starts without it.
 * RunAtLaunch gets a fake dialog as its template argument; the fake counts its constructions and
 * returns a preset result, while the "DontShowAgain" value comes from a store file in a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include "framework/RuleSettingsDialog.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"
#include "tests/support/TempFolder.h"

namespace {

// Stands in for a game's settings dialog: records how it was built and answers a set result.
struct FakeSettingsDialog {
    // Static because RunAtLaunch builds the dialog itself, leaving the test no object to ask.
    static inline int built = 0;
    static inline bool builtForRestart = true;
    static inline int32_t result = RuleSettingsDialog::kStarted;

    explicit FakeSettingsDialog(bool restart) {
        ++built;
        builtForRestart = restart;
    }
    int32_t RunModal() const { return result; }
};

class RuleSettingsLaunchTest : public testing::Test {
protected:
    void SetUp() override {
        Registry::UseFile(folder.Path() / "settings.sqlite");
        FakeSettingsDialog::built = 0;
        // Starts as true, so a false seen later must come from the constructor. The result is not
        // reset here; each test sets its own.
        FakeSettingsDialog::builtForRestart = true;
    }
    void TearDown() override { Registry::UseFile(folder.Path() / "unused.sqlite"); }

    static void StoreDontShow(uint32_t value) {
        ASSERT_TRUE(RegistryKey::Create(SettingsPath("Golf")).WriteDword("DontShowAgain", value));
    }

    TempFolder folder;
};

TEST_F(RuleSettingsLaunchTest, TheDialogRunsInItsStartFormAndItsResultDecides) {
    struct Case {
        int32_t result;
        bool starts;
    };
    // Nothing is stored under "DontShowAgain" here, so a missing value shows the dialog. A result
    // of 0 does not start the game either.
    for (const Case& c : {Case{RuleSettingsDialog::kStarted, true},
                          Case{RuleSettingsDialog::kCancelled, false}, Case{0, false}}) {
        FakeSettingsDialog::built = 0;
        FakeSettingsDialog::result = c.result;
        EXPECT_EQ(RuleSettingsDialog::RunAtLaunch<FakeSettingsDialog>("Golf"), c.starts)
            << c.result;
        EXPECT_EQ(FakeSettingsDialog::built, 1) << c.result;
        EXPECT_FALSE(FakeSettingsDialog::builtForRestart) << "the launch form offers \"&Start\"";
    }
}

TEST_F(RuleSettingsLaunchTest, AnyNonZeroDontShowAgainStartsAtOnceWithoutTheDialog) {
    // A cancelled dialog would make the launch return false, so each true below means that the
    // dialog was passed over.
    FakeSettingsDialog::result = RuleSettingsDialog::kCancelled;
    for (const uint32_t stored : {1u, 2u, 0xFFFFFFFFu}) {
        StoreDontShow(stored);
        EXPECT_TRUE(RuleSettingsDialog::RunAtLaunch<FakeSettingsDialog>("Golf")) << stored;
    }
    EXPECT_EQ(FakeSettingsDialog::built, 0);
    StoreDontShow(0);
    EXPECT_FALSE(RuleSettingsDialog::RunAtLaunch<FakeSettingsDialog>("Golf"));
    EXPECT_EQ(FakeSettingsDialog::built, 1);
}

} // namespace
