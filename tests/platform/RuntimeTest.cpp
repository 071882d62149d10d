/*
 * Checks the process-wide services that games rely on: the seeded random numbers, the replaceable
 * clocks and the data folder. These settings outlive a test, so the tests that replace a clock or
 * change the folder put things back at the end.
 */
#include "platform/runtime/Runtime.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

std::vector<int> Draw(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(Random());
    }
    return values;
}

TEST(RuntimeTest, RandomIsReproducibleFromItsSeedAndStaysInRange) {
    SeedRandom(12345);
    std::vector<int> first = Draw(200);
    SeedRandom(12345);
    EXPECT_EQ(Draw(200), first);
    for (int value : first) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, RandomMax);
    }
    // The sequence is the classic one, so seeds written down in tests keep their deals.
    SeedRandom(1);
    EXPECT_EQ(Draw(3), (std::vector<int>{41, 18467, 6334}));
}

TEST(RuntimeTest, EachThreadHasItsOwnGenerator) {
    SeedRandom(99);
    std::vector<int> expected = Draw(5);
    SeedRandom(99);
    std::thread other([] {
        SeedRandom(7);
        Draw(50);
    });
    // Joining first ensures that the other thread has seeded and drawn. With shared state, the
    // draw below would continue its sequence.
    other.join();
    EXPECT_EQ(Draw(5), expected);
}

TEST(RuntimeTest, ClocksCanBeReplacedAndRestored) {
    SetSecondsClock([] { return int64_t(1000); });
    SetTickSource([] { return uint32_t(42); });
    EXPECT_EQ(ClockSeconds(), 1000);
    EXPECT_EQ(TickCount(), 42u);
    SetSecondsClock(nullptr);
    SetTickSource(nullptr);
    // Null brings back the real clock, whose seconds since 1970 are far above the fake 1000.
    EXPECT_GT(ClockSeconds(), 1600000000);
}

TEST(RuntimeTest, DataPathsUseForwardSlashes) {
    EXPECT_EQ(DataPath("artwork\\logo.jpg"), "artwork/logo.jpg");
    EXPECT_EQ(DataPath("SFX\\button.wav"), "SFX/button.wav");
    EXPECT_EQ(DataPath("HELP.TXT"), "HELP.TXT");
}

TEST(RuntimeTest, EnteringTheDataFolderChangesTheWorkingDirectory) {
    TempFolder temp;
    std::filesystem::path before = std::filesystem::current_path();
    SetDataFolder(temp / "missing");
    EXPECT_FALSE(EnterDataFolder());
    EXPECT_EQ(std::filesystem::current_path(), before);
    SetDataFolder(temp.Path());
    EXPECT_TRUE(EnterDataFolder());
    // Both sides are made canonical because the temporary path may contain symbolic links.
    EXPECT_EQ(std::filesystem::canonical(std::filesystem::current_path()),
              std::filesystem::canonical(temp.Path()));
    // The working directory belongs to the whole process, so it is restored before temp is
    // destroyed.
    std::filesystem::current_path(before);
    SetDataFolder({});
    EXPECT_EQ(DataFolder().filename(), "data");
}

} // namespace
