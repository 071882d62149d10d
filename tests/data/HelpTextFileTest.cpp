// The generated rules text: one section for every game, found the way the rule-help dialog
// looks it up, and every page fitting the dialog.
#include "framework/GameTitles.h"
#include "framework/HelpText.h"
#include "tests/data/ContentBytes.h"
#include "toolkit/BitmapFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// The sixty titles, as the program keys the rules text by them.
const std::vector<std::string> kTitles = [] {
    std::vector<std::string> titles;
    for (int32_t id = 1; id <= GameCount; ++id) {
        titles.emplace_back(GameTitle(id));
    }
    return titles;
}();

// The twenty games whose launch offers a rule-settings dialog, and the siblings whose menus
// offer their main game's dialog.
const std::vector<std::string> kGamesWithSettings = {
    "Spiderette",    "Will o' the Wisp", "Pyramid II",
    "Agnes",         "Auld Lang Syne",   "Busy Aces",
    "Calculation",   "Canfield",         "Cribbage Solitaire II",
    "Forty Thieves", "Four Seasons",     "Gate",
    "Golf",          "Joker Canfield",   "Joker Klondike",
    "Klondike",      "Monte Carlo",      "Poker Solitaire",
    "Pyramid I",     "Quadrille",        "Rouge Et Noir",
    "Simplicity",    "Spider",
};

// The dialog's geometry. Rows start 40 pixels below the dialog's top and step by 16; the OK
// button's top lies 450 below it, so 24 rows leave the last one clear of it. The right column
// runs from x 220 to the frame's inner edge at 692, the label column from 30 up to a small gap
// before 220. The dialog draws its text in the widget font.
constexpr std::size_t kVisibleRows = 24;
constexpr int kTextColumnPixels = 692 - 220;
constexpr int kLabelColumnPixels = 220 - 30 - 6;
const char* const kDialogFont = "windb_10.fgf";

std::string HelpFile() {
    return content_test::DataPath("HELP.TXT").string();
}

// The pages of a game as the rule-help dialog loads them.
std::vector<HelpPage> Section(const std::string& title) {
    return HelpText::LoadSection(HelpFile(), title);
}

std::string CutAtLineEnd(std::string line) {
    const std::size_t end = line.find_first_of("\r\n");
    return end == std::string::npos ? line : line.substr(0, end);
}

std::vector<std::string> ReadLines() {
    std::ifstream in(HelpFile(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(CutAtLineEnd(line));
    }
    return lines;
}

bool IsHeader(const std::string& line) {
    return !line.empty() && line[0] == '[';
}

// The raw lines between a game's header and the next one, page breaks included.
std::vector<std::string> RawSection(const std::vector<std::string>& lines,
                                    const std::string& title) {
    auto begin = std::find(lines.begin(), lines.end(), "[" + title + "]");
    if (begin == lines.end()) {
        return {};
    }
    ++begin;
    return {begin, std::find_if(begin, lines.end(), IsHeader)};
}

std::size_t RowCount(const HelpPage& page) {
    return static_cast<std::size_t>(std::count_if(
        page.begin(), page.end(), [](const std::string& l) { return !HelpText::IsLabel(l); }));
}

std::string SectionText(const std::vector<HelpPage>& pages) {
    std::string text;
    for (const HelpPage& page : pages) {
        for (const std::string& line : page) {
            text += line + "\n";
        }
    }
    return text;
}

class HelpTextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        lines_ = ReadLines();
        ASSERT_FALSE(lines_.empty()) << "HELP.TXT missing from " << VS_DATA_DIR;
    }
    std::vector<std::string> lines_;
};

TEST_F(HelpTextFileTest, HoldsOneSectionPerGameInGameOrder) {
    std::vector<std::string> headers;
    std::copy_if(lines_.begin(), lines_.end(), std::back_inserter(headers), IsHeader);
    ASSERT_EQ(headers.size(), kTitles.size());
    for (std::size_t i = 0; i < kTitles.size(); ++i) {
        EXPECT_EQ(headers[i], "[" + kTitles[i] + "]");
    }
}

TEST_F(HelpTextFileTest, LookupFindsEveryGameEvenInLowerCase) {
    for (const std::string& title : kTitles) {
        SCOPED_TRACE(title);
        std::string lower = title;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const std::vector<HelpPage> pages = Section(title);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(SectionText(Section(lower)), SectionText(pages));
        EXPECT_GT(RowCount(pages.front()), 0u);
    }
    EXPECT_TRUE(Section("No Such Game").empty());
}

// The loader cuts what is longer than it stores; the shipped text must never rely on that.
TEST_F(HelpTextFileTest, TheLoaderKeepsEveryLineWhole) {
    for (const std::string& line : lines_) {
        EXPECT_LE(line.size(), HelpText::MaxLineLength) << line;
    }
    for (const std::string& title : kTitles) {
        SCOPED_TRACE(title);
        EXPECT_LE(title.size(), HelpText::MaxTitle);
        const std::vector<std::string> raw = RawSection(lines_, title);
        const auto breaks = std::count(raw.begin(), raw.end(), "<BR>");
        const std::vector<HelpPage> pages = Section(title);
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(breaks) + 1);
        std::size_t kept = 0;
        for (const HelpPage& page : pages) {
            kept += page.size();
        }
        EXPECT_EQ(kept, raw.size() - static_cast<std::size_t>(breaks));
    }
}

TEST_F(HelpTextFileTest, EveryPageFitsTheDialog) {
    for (const std::string& title : kTitles) {
        SCOPED_TRACE(title);
        const std::vector<HelpPage> pages = Section(title);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const HelpPage& page = pages[p];
            EXPECT_LE(RowCount(page), kVisibleRows);
            EXPECT_FALSE(page.empty() || page.front().empty()) << "page starts with a blank row";
            for (std::size_t i = 0; i < page.size(); ++i) {
                if (HelpText::IsLabel(page[i])) {
                    EXPECT_TRUE(i + 1 < page.size() && !page[i + 1].empty() &&
                                !HelpText::IsLabel(page[i + 1]))
                        << "label without a text row: " << page[i];
                }
            }
        }
    }
}

int PixelWidth(const BitmapFont& font, const std::string& text) {
    int width = 0;
    for (char c : text) {
        width += font.Width(static_cast<unsigned char>(c));
    }
    return width;
}

TEST_F(HelpTextFileTest, EveryLineFitsItsColumnInTheDialogFont) {
    const content_test::Bytes bytes = content_test::ReadBytes(content_test::DataPath(kDialogFont));
    const std::optional<BitmapFont> font = BitmapFont::Parse(bytes);
    ASSERT_TRUE(font.has_value()) << kDialogFont;
    for (const std::string& title : kTitles) {
        for (const HelpPage& page : Section(title)) {
            for (const std::string& line : page) {
                if (HelpText::IsLabel(line)) {
                    EXPECT_LE(PixelWidth(*font, line.substr(1)), kLabelColumnPixels) << line;
                } else {
                    EXPECT_LE(PixelWidth(*font, line), kTextColumnPixels) << title << ": " << line;
                }
            }
        }
    }
}

TEST_F(HelpTextFileTest, TextUsesOnlyCharactersTheFontsDraw) {
    for (const std::string& line : lines_) {
        for (char c : line) {
            const auto code = static_cast<unsigned char>(c);
            EXPECT_TRUE(code >= 0x20 && code < 0x7F)
                << "character " << int(code) << " in: " << line;
        }
    }
}

TEST_F(HelpTextFileTest, EverySectionStatesTheObjectAndTheScoring) {
    for (const std::string& title : kTitles) {
        SCOPED_TRACE(title);
        const std::string text = SectionText(Section(title));
        EXPECT_NE(text.find("+Object\n"), std::string::npos);
        EXPECT_NE(text.find("+Scoring\n"), std::string::npos);
    }
}

TEST_F(HelpTextFileTest, OnlyGamesWithRuleOptionsPointToTheirSettings) {
    for (const std::string& title : kTitles) {
        SCOPED_TRACE(title);
        const bool hasSettings = std::find(kGamesWithSettings.begin(), kGamesWithSettings.end(),
                                           title) != kGamesWithSettings.end();
        const std::string text = SectionText(Section(title));
        EXPECT_EQ(text.find("Game Settings") != std::string::npos, hasSettings);
    }
}

} // namespace
