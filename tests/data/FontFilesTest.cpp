// The four bitmap fonts, loaded through the program's own font code: their cell metrics, a
// glyph for every character the program draws, and the placements of the widgets, which draw
// their mnemonic lines and fields at fixed offsets that the font's baseline must meet.

#include "platform/kit/FileBytes.h"
#include "platform/kit/Kit.h"
#include "tests/data/ArtPicture.h"
#include "toolkit/BitmapFont.h"
#include "toolkit/FontText.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace art_test {
namespace {

constexpr Pixel kInk = MakePixel(0, 255, 0);

struct FontMetrics {
    std::string file;
    int lineHeight; // GetTextHeight of "ABCgjp", the program's line measure
    int descent;
};

const std::vector<FontMetrics> kFonts = {
    {"windb_10.fgf", 14, 3},
    {"systm12.fgf", 15, 3},
    {"systm12b.fgf", 15, 3},
    {"beng8pt.FGF", 13, 3},
};

class FontFilesTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        ResetFontText();
        buffer_ = AllocateBuffer(400, 40);
        SetActiveBuffer(buffer_);
        SetColor(kInk);
    }
    void TearDown() override {
        ResetFontText();
        PictureTest::TearDown();
    }

    // Rows of the buffer holding ink, top first.
    std::vector<int> InkRows() const {
        std::vector<int> rows;
        const BufferView view = GetBufferView(buffer_);
        for (int y = 0; y < view.height; ++y) {
            for (int x = 0; x < view.width; ++x) {
                if (view.pixels[y * view.width + x] == kInk) {
                    rows.push_back(y);
                    break;
                }
            }
        }
        return rows;
    }

    void Draw(const std::string& text, int x, int y, int h, int v) {
        SetTextJustify(h, v);
        MoveCursor(x, y);
        DrawFontText(text.data(), static_cast<int>(text.size()));
    }

    int buffer_ = -1;
};

TEST_F(FontFilesTest, FontsLoadWithTheirCellMetrics) {
    for (const FontMetrics& expected : kFonts) {
        SCOPED_TRACE(expected.file);
        const auto bytes = ReadFileBytes(DataFile(expected.file), 1u << 20);
        ASSERT_TRUE(bytes.has_value());
        const auto font = BitmapFont::Parse(*bytes);
        ASSERT_TRUE(font.has_value());
        EXPECT_TRUE(font->HasAllCharacters());
        EXPECT_EQ(font->Descent(), expected.descent);
        ASSERT_GT(LoadFont(DataFile(expected.file)), 0);
        EXPECT_EQ(GetTextHeight("ABCgjp", 6), expected.lineHeight);
    }
}

TEST_F(FontFilesTest, EveryPrintableCharacterHasAGlyph) {
    for (const FontMetrics& metrics : kFonts) {
        SCOPED_TRACE(metrics.file);
        const auto font = BitmapFont::Parse(*ReadFileBytes(DataFile(metrics.file), 1u << 20));
        ASSERT_TRUE(font.has_value());
        for (int c = 32; c < 127; ++c) {
            const auto ch = static_cast<unsigned char>(c);
            ASSERT_GT(font->Width(ch), 0) << "character " << c;
            const std::uint8_t* glyph = font->Glyph(ch);
            const int bytes = font->BytesPerRow(ch) * font->Height(ch);
            const bool inked = std::any_of(glyph, glyph + bytes, [](std::uint8_t b) { return b; });
            EXPECT_EQ(inked, c != ' ') << "character " << c;
        }
        // Control bytes and the escape byte take no room.
        EXPECT_EQ(font->Width(10), 0);
        EXPECT_EQ(font->Width(0x7F), 0);
    }
}

// Where the widgets centre a line of widget text (v = 0) and where they draw its mnemonic line,
// both as offsets from the control's top.
struct Placement {
    const char* control;
    int centre;
    int mnemonicLine;
};

TEST_F(FontFilesTest, UnderlineMeetsTheWidgetsMnemonicLines) {
    const std::vector<Placement> placements = {
        {"check box", 6, 13},
        {"radio button", 5, 12},
        {"edit box label", 10, 17},
        {"menu entry", 8, 15},
    };
    ASSERT_GT(LoadFont(DataFile("windb_10.fgf")), 0);
    // Spaces have no ink, so only the underline escape's line is drawn.
    const std::string underlined = "\x7f_   \x7f_";
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.control);
        FillActiveBuffer(0);
        Draw(underlined, 10, 10 + p.centre, -1, 0);
        EXPECT_EQ(InkRows(), std::vector<int>{10 + p.mnemonicLine});
    }
    // A menu entry is as high as its text plus 8 and draws its line at half that plus 4.
    const int entryHeight = GetTextHeight("New Game", 8) + 8;
    EXPECT_EQ(entryHeight / 2 + 4, 15);
}

TEST_F(FontFilesTest, FieldTextStaysInsideTheFields) {
    ASSERT_GT(LoadFont(DataFile("windb_10.fgf")), 0);
    std::string all;
    for (int c = 33; c < 127; ++c) {
        all += static_cast<char>(c);
    }
    // Edit boxes and drop lists put the baseline 14 rows under their top and clip the text to
    // rows 2..18 of their 21.
    for (std::size_t at = 0; at < all.size(); at += 20) {
        FillActiveBuffer(0);
        Draw(all.substr(at, 20), 2, 14, -1, -1);
        const std::vector<int> rows = InkRows();
        ASSERT_FALSE(rows.empty());
        EXPECT_GE(rows.front(), 2) << all.substr(at, 20);
        EXPECT_LE(rows.back(), 18) << all.substr(at, 20);
    }
    // A list row is 12 high with the baseline 10 under its top: capitals fit between rows.
    FillActiveBuffer(0);
    Draw("EHIKMNW", 2, 10, -1, -1);
    const std::vector<int> caps = InkRows();
    EXPECT_GE(caps.front(), 1);
    EXPECT_EQ(caps.back(), 10);
}

TEST_F(FontFilesTest, RulesTextFitsTheRuleHelpColumns) {
    // The rule help draws label lines ("+...") from x 30 and text lines from x 220 of a
    // 700-pixel dialog whose frame starts at 692.
    ASSERT_GT(LoadFont(DataFile("windb_10.fgf")), 0);
    std::ifstream in(DataFile("HELP.TXT"));
    ASSERT_TRUE(in.good());
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '[' || line.rfind("<BR>", 0) == 0) {
            continue;
        }
        ++lines;
        const bool label = line[0] == '+';
        const std::string text = label ? line.substr(1) : line;
        EXPECT_LE(GetTextWidth(text.data(), static_cast<int>(text.size())), label ? 185 : 465)
            << line;
    }
    EXPECT_GT(lines, 600);
}

TEST_F(FontFilesTest, RulesViewLinesFitTheirSpacing) {
    // Rules views set their lines 20 pixels apart in the graphics manager's text font.
    ASSERT_GT(LoadFont(DataFile("beng8pt.FGF")), 0);
    EXPECT_LE(GetTextHeight("ABCgjp", 6), 18);
    const std::string longest = "Only shift cards after all possible moves: Yes";
    EXPECT_LE(GetTextWidth(longest.data(), static_cast<int>(longest.size())), 360);
}

} // namespace
} // namespace art_test
