// The library as a host without a display sees it: loaded by name, messages on standard error.
#include "tests/downloader/FerrowLibrary.h"
#include "tests/downloader/FtpTestServer.h"
#include "tests/downloader/TestDirectory.h"

#include <array>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// Asks nm for the symbols the library defines for others. The posix format puts the name first on
// each line, so the text up to the first space is the symbol. If the command can't be started the
// list is empty, and the comparison with the expected names fails.
std::vector<std::string> DefinedDynamicSymbols(const std::string& library) {
    const std::string command = "nm -D --defined-only --format=posix '" + library + "'";
    // The deleter closes the pipe on every way out and isn't called for a null pointer.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::vector<std::string> names;
    std::array<char, 512> line{};
    while (pipe && std::fgets(line.data(), line.size(), pipe.get()) != nullptr) {
        const std::string text(line.data());
        names.push_back(text.substr(0, text.find(' ')));
    }
    return names;
}

class ExportsTest : public testing::Test {
protected:
    // Without these variables the library finds no display, so its messages go to standard error,
    // where Download captures them. A failed load ends the test before its body calls through the
    // library.
    void SetUp() override {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ASSERT_TRUE(library.Loaded()) << library.Error();
    }

    // Runs a download and answers its result and what it wrote to standard error.
    std::pair<int32_t, std::string> Download(const char* text) {
        testing::internal::CaptureStderr();
        const int32_t result = library.DownloadFile(0, text);
        return {result, testing::internal::GetCapturedStderr()};
    }

    FerrowLibrary library;
    // The folder the test server offers; out receives the downloads.
    TestDirectory root;
    TestDirectory out;
};

// An exact match, so a helper that becomes visible by accident fails the test as surely as a
// missing export.
TEST_F(ExportsTest, ExportsExactlyTheTwoFunctions) {
    EXPECT_THAT(DefinedDynamicSymbols(FERROW_LIBRARY),
                UnorderedElementsAre("DownloadFile", "GetDirectXVersion"));
}

TEST_F(ExportsTest, NoDirectXIsVersionZero) {
    EXPECT_EQ(library.GetDirectXVersion(0, 0, nullptr), 0);
    EXPECT_EQ(library.GetDirectXVersion(0xFFFFFFFFu, -1, "anything"), 0);
}

// The file is larger than one 1024-byte step, and standard error must stay empty, so progress may
// not be written there either.
TEST_F(ExportsTest, DownloadsWithoutADisplay) {
    root.Write("data.bin", std::string(5000, 'd'));
    FtpTestServer server(root.Path(""));
    ASSERT_TRUE(server.Running());
    const std::string text = server.Site() + ";data.bin;" + out.Path("data.bin") + ";Data";
    const auto [result, errors] = Download(text.c_str());
    EXPECT_EQ(result, 1);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(out.Read("data.bin"), std::string(5000, 'd'));
}

TEST_F(ExportsTest, FailuresGoToStandardError) {
    FtpTestServer server(root.Path(""));
    ASSERT_TRUE(server.Running());
    const std::string missing = server.Site() + ";nosuch.bin;" + out.Path("x.bin");
    // Like missing, this string must outlive the table, which keeps only pointers to the text.
    const std::string tooLong(1500, 'a');
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {nullptr, "No FTP Site specified in string parameter.\n"},
        {"127.0.0.1", "No FTP Filename specified in string parameter.\n"},
        {tooLong.c_str(), "String parameter longer than 1023 characters.\n"},
        {missing.c_str(), "File nosuch.bin not found on FTP server.\n"},
    };
    // The first three texts are refused while parsing; only the last one needs the server.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto [result, errors] = Download(c.text);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(errors, c.message);
    }
    EXPECT_TRUE(out.Entries().empty());
}

} // namespace
