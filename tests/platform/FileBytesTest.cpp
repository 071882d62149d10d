// The whole-file read behind every data-file loader: only regular files, never a wait.

#include "platform/kit/FileBytes.h"

#include "tests/support/FifoFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace {

// The temporary stream closes at the end of the statement, so the bytes are on file before a test
// reads them.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Each of these stands where a data file should be; none may be read, and none may stall.
TEST(FileBytes, RefusesEverythingButARegularFileWithoutWaiting) {
    TempFolder folder;
    const FifoFile fifo(folder / "pipe.bmp");
    // Without a real pipe, both pipe names would be refused merely as missing and prove nothing.
    ASSERT_TRUE(fifo.Made());
    // A device that never ends: reading it to the end would not finish.
    std::filesystem::create_symlink("/dev/zero", folder / "zero.bmp");
    std::filesystem::create_symlink(folder / "pipe.bmp", folder / "link-to-pipe.bmp");
    std::filesystem::create_directory(folder / "folder.bmp");
    // The one regular file among the refused, turned down for its 2000 bytes against a limit of
    // 1000.
    WriteFile(folder / "large.bmp", std::string(2000, 'x'));
    const char* refused[] = {"pipe.bmp",   "zero.bmp",  "link-to-pipe.bmp",
                             "folder.bmp", "large.bmp", "missing.bmp"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(ReadFileBytes((folder / name).string(), 1000).has_value());
        EXPECT_LT(std::chrono::steady_clock::now() - started, FifoFile::kGrace);
    }
    EXPECT_FALSE(ReadFileBytes("/dev/zero", 1 << 20).has_value());
    // The large file is left out here because opening takes no size limit.
    for (const char* name : {"pipe.bmp", "zero.bmp", "folder.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(OpenRegularFile((folder / name).string()), -1);
    }
}

TEST(FileBytes, ReadsARegularFileWholeUpToTheLimit) {
    TempFolder folder;
    WriteFile(folder / "exact.bin", std::string(1000, 'a'));
    WriteFile(folder / "empty.bin", "");
    // A link is judged by its target, so this one is read while the links above are refused.
    std::filesystem::create_symlink(folder / "exact.bin", folder / "link.bin");
    for (const char* name : {"exact.bin", "link.bin"}) {
        SCOPED_TRACE(name);
        const auto bytes = ReadFileBytes((folder / name).string(), 1000);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), std::string(1000, 'a'));
    }
    // An empty file gives a value holding no bytes, distinct from the missing value of a refusal.
    const auto empty = ReadFileBytes((folder / "empty.bin").string(), 1000);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    // The limit is inclusive: 1000 bytes pass at 1000, but at 999 the read fails rather than
    // returning a shortened file.
    EXPECT_FALSE(ReadFileBytes((folder / "exact.bin").string(), 999).has_value());
}

} // namespace
