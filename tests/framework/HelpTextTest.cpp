// Parsing the rules text: sections, pages, labels and the bounds on everything read.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/HelpText.h"
#include "tests/support/FifoFile.h"
#include "tests/support/TempFolder.h"

#include <chrono>

namespace {

std::vector<HelpPage> Parse(const std::string& text, const char* title) {
    std::istringstream in(text);
    return HelpText::ParseSection(in, title);
}

TEST(HelpText, FindsTheSectionWithoutRegardToCase) {
    const auto pages = Parse("[Golf]\ngolf text\n[klondike] extra words\nline one\n\nline three\n"
                             "[Spider]\nspider\n",
                             "Klondike");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], (HelpPage{"line one", "", "line three"}));
}

TEST(HelpText, BreakLinesMakePagesAndAreNotShown) {
    const auto pages = Parse("[Golf]\na\n<br>\nb\n<BR> trailing\nc\n", "Golf");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], HelpPage{"a"});
    EXPECT_EQ(pages[1], HelpPage{"b"});
    EXPECT_EQ(pages[2], HelpPage{"c"}); // the last section runs to the end of the file
}

TEST(HelpText, KeepsLabelLinesAndLineEndsOfEveryKind) {
    const auto pages = Parse("[Golf]\r\n+Goal:\r\nClear the table.\rx\n", "Golf");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], (HelpPage{"+Goal:", "Clear the table.", "x"}));
    EXPECT_TRUE(HelpText::IsLabel(pages[0][0]));
    EXPECT_FALSE(HelpText::IsLabel(pages[0][1]));
    EXPECT_FALSE(HelpText::IsLabel(""));
}

TEST(HelpText, MissingSectionOrFileGivesNoPages) {
    EXPECT_TRUE(Parse("[Golf]\ntext\n", "Klondike").empty());
    EXPECT_TRUE(Parse("", "Klondike").empty());
    EXPECT_TRUE(HelpText::LoadSection("/nonexistent/HELP.TXT", "Golf").empty());
}

// A pipe or an endless device in the rules text's place gives no pages at once, instead of a
// wait for a writer or a read that never ends.
TEST(HelpText, APipeOrDeviceInsteadOfTheFileGivesNoPages) {
    TempFolder folder;
    const FifoFile fifo(folder / "HELP.TXT");
    ASSERT_TRUE(fifo.Made());
    std::filesystem::create_symlink("/dev/zero", folder / "ZERO.TXT");
    for (const char* name : {"HELP.TXT", "ZERO.TXT"}) {
        SCOPED_TRACE(name);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_TRUE(HelpText::LoadSection((folder / name).string(), "Golf").empty());
        EXPECT_LT(std::chrono::steady_clock::now() - started, FifoFile::kGrace);
    }
}

// A title that is only the start of another ("Pyramid I" / "Pyramid II") must not match it.
TEST(HelpText, TheClosingBracketBelongsToTheKey) {
    const auto pages = Parse("[Pyramid II]\ntwo\n[Pyramid I]\none\n", "Pyramid I");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], HelpPage{"one"});
}

TEST(HelpText, OverlongInputIsCutNeverTakenAsMoreLines) {
    std::string text = "[Golf]\n";
    // A 400-character line whose tail would read as a section header if it were split off.
    text += std::string(300, 'a') + "[Spider]" + std::string(92, 'b') + "\n";
    for (int i = 0; i < 100; ++i) {
        text += "row\n";
    }
    for (int i = 0; i < 30; ++i) {
        text += "<BR>\nmore\n";
    }
    const auto pages = Parse(text, "Golf");
    ASSERT_EQ(pages.size(), HelpText::MaxPages);
    ASSERT_EQ(pages[0].size(), HelpText::MaxLines);
    EXPECT_EQ(pages[0][0], std::string(HelpText::MaxLineLength, 'a'));
    EXPECT_EQ(pages[0][1], "row");
    EXPECT_EQ(pages.back(), HelpPage{"more"});
}

TEST(HelpText, LoadsFromAFile) {
    TempFolder folder;
    const auto file = folder / "HELP.TXT";
    std::ofstream(file) << "[Aces Up]\nfirst\n<BR>\nsecond\n";
    const auto pages = HelpText::LoadSection(file.string(), "Aces Up");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1], HelpPage{"second"});
}
} // namespace
