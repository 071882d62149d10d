// Bitmap fonts: parsing of both file kinds, refusal of damaged files, the 32 handles, and text
// drawing with justification, escapes and clipping.

#include "toolkit/FontText.h"
#include "tests/platform/KitTestSupport.h"
#include "toolkit/BitmapFont.h"

#include <climits>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Art = std::vector<std::string>; // rows top first, '#' ink

constexpr Pixel kInk = MakePixel(10, 200, 10);

// The test font's glyphs: 'A' has two blank rows below its ink (descent 2), 'g' reaches into them,
// 'W' is the tallest and wider than one byte.
const std::map<unsigned char, Art>& TestGlyphs() {
    static const std::map<unsigned char, Art> glyphs = {
        {'A', {".##..", "#..#.", "####.", "#..#.", "#..#.", ".....", "....."}},
        {'B', {"###..", "#..#.", "###..", "#..#.", "###..", ".....", "....."}},
        {'g', {"....", ".###", "#..#", ".###", "...#", "..#.", "...."}},
        {'W',
         {"#.......#", "#.......#", "#...#...#", "#..#.#..#", ".##...##.", ".........", ".........",
          "........."}},
        {' ', {"...", "...", "...", "...", "...", "...", "..."}},
    };
    return glyphs;
}

constexpr int kCellBytesPerRow = 2;
constexpr int kCellRows = 8;
constexpr int kSlot = kCellBytesPerRow * kCellRows;

void PutGlyph(Bytes& file, std::size_t widthAt, std::size_t heightAt, std::size_t slotAt,
              const Art& art) {
    const int width = static_cast<int>(art[0].size());
    file[widthAt] = static_cast<std::uint8_t>(width);
    file[heightAt] = static_cast<std::uint8_t>(art.size());
    const int rowBytes = (width + 7) / 8;
    for (std::size_t row = 0; row < art.size(); ++row) {
        for (int x = 0; x < width; ++x) {
            if (art[row][static_cast<std::size_t>(x)] == '#') {
                file[slotAt + row * rowBytes + static_cast<std::size_t>(x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
}

// A 96-character font file holding the test glyphs.
Bytes MakeFont96() {
    Bytes file(2 + 96 * (kSlot + 2), 0);
    file[0] = kCellBytesPerRow;
    file[1] = kCellRows;
    for (const auto& [c, art] : TestGlyphs()) {
        const std::size_t i = c - 32;
        PutGlyph(file, 2 + i, 2 + 96 + i, 2 + 192 + i * kSlot, art);
    }
    return file;
}

// A 256-character font with the same glyphs, plus 'A' again at character 200 (fourth block).
Bytes MakeFont256() {
    Bytes file(2 + 4 * 64 * (kSlot + 2), 0);
    file[0] = 0x80 | kCellBytesPerRow;
    file[1] = kCellRows;
    auto put = [&](int c, const Art& art) {
        const std::size_t block = 2 + static_cast<std::size_t>(c / 64) * 64 * (kSlot + 2);
        const std::size_t i = static_cast<std::size_t>(c % 64);
        PutGlyph(file, block + i, block + 64 + i, block + 128 + i * kSlot, art);
    };
    for (const auto& [c, art] : TestGlyphs()) {
        put(c, art);
    }
    put(200, TestGlyphs().at('A'));
    return file;
}

TEST(BitmapFontTest, ParsesBothKindsWithTheirMetricsAndDescent) {
    const auto narrow = BitmapFont::Parse(MakeFont96());
    const auto wide = BitmapFont::Parse(MakeFont256());
    ASSERT_TRUE(narrow);
    ASSERT_TRUE(wide);
    for (const BitmapFont* font : {&*narrow, &*wide}) {
        EXPECT_EQ(font->Width('A'), 5);
        EXPECT_EQ(font->Height('A'), 7);
        EXPECT_EQ(font->Width('W'), 9);
        EXPECT_EQ(font->BytesPerRow('W'), 2);
        EXPECT_EQ(font->Descent(), 2);
        // Rows are kept bottom first: the first row of 'A' in memory is a blank one, the third
        // its lowest ink row "#..#.".
        EXPECT_EQ(font->Glyph('A')[0], 0);
        EXPECT_EQ(font->Glyph('A')[2], 0x90);
    }
    EXPECT_FALSE(narrow->HasAllCharacters());
    EXPECT_EQ(narrow->Width(31), 0);
    EXPECT_EQ(narrow->Width(128), 0);
    EXPECT_EQ(narrow->Height(200), 0);
    EXPECT_TRUE(wide->HasAllCharacters());
    EXPECT_EQ(wide->Width(200), 5);
    EXPECT_EQ(wide->Glyph(200)[2], 0x90);
}

TEST(BitmapFontTest, RefusesDamagedFiles) {
    for (const Bytes& good : {MakeFont96(), MakeFont256()}) {
        for (std::size_t size = 0; size < good.size(); size += 7) {
            EXPECT_FALSE(BitmapFont::Parse(std::span(good.data(), size))) << size;
        }
        EXPECT_FALSE(BitmapFont::Parse(std::span(good.data(), good.size() - 1)));
        Bytes emptyCell = good;
        emptyCell[1] = 0;
        EXPECT_FALSE(BitmapFont::Parse(emptyCell));
    }
    // A width that needs more bytes than the slot holds.
    Bytes tooWide = MakeFont96();
    tooWide[2 + ('A' - 32)] = 200;
    EXPECT_FALSE(BitmapFont::Parse(tooWide));
    Bytes tooTall = MakeFont96();
    tooTall[2 + 96 + ('A' - 32)] = kSlot + 1;
    EXPECT_FALSE(BitmapFont::Parse(tooTall));
}

struct Box {
    int left = 1000, right = -1, top = 1000, bottom = -1;
};

class FontTextTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        ResetFontText();
        buffer_ = AllocateBuffer(30, 16);
        SetActiveBuffer(buffer_);
        SetColor(kInk);
        fontPath_ = WriteFont("test.fgf", MakeFont96());
    }
    void TearDown() override {
        ResetFontText();
        KitTest::TearDown();
    }

    std::string WriteFont(const std::string& name, const Bytes& bytes) {
        const std::string path = folder_.File(name);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // The bounding box of the ink drawn in colour `colour`.
    Box InkBox(Pixel colour = kInk) const {
        Box box;
        const BufferView view = GetBufferView(buffer_);
        for (int y = 0; y < view.height; ++y) {
            for (int x = 0; x < view.width; ++x) {
                if (view.pixels[y * view.width + x] == colour) {
                    box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
                }
            }
        }
        return box;
    }

    void Draw(const std::string& text, int x, int y) {
        MoveCursor(x, y);
        DrawFontText(text.data(), static_cast<int>(text.size()));
    }

    TempFolder folder_;
    std::string fontPath_;
    int buffer_ = -1;
};

TEST_F(FontTextTest, GlyphSitsOnTheBaselineAtTheCursor) {
    ASSERT_EQ(LoadFont(fontPath_), 1);
    Draw("A", 4, 10);
    const BufferView view = GetBufferView(buffer_);
    const Art& art = TestGlyphs().at('A');
    // The lowest ink row of 'A' (art row 4) lies on the cursor row; columns start at the cursor x.
    for (int row = 0; row < 7; ++row) {
        for (int x = 0; x < 5; ++x) {
            const bool ink = art[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)] == '#';
            EXPECT_EQ(view.pixels[(6 + row) * view.width + 4 + x] == kInk, ink) << row << "," << x;
        }
    }
    EXPECT_EQ(GetCursorX(), 9);
    EXPECT_EQ(GetCursorY(), 10);
}

struct JustifyCase {
    const char* name;
    int h, v;
    Box expected; // of "AB" drawn at (15, 8): widths 5 + 5, 'A' ink 4 wide, 'B' 4 wide
    int cursorAfter;
};

TEST_F(FontTextTest, JustificationPlacesTheText) {
    ASSERT_EQ(LoadFont(fontPath_), 1);
    // "AB" is 10 pixels wide; its ink spans columns 0..8 of the text, rows 0..4 of the cell.
    const JustifyCase cases[] = {
        {"LeftBaseline", -1, -1, {15, 23, 4, 8}, 25},
        // Right edge (column 9, blank) on the cursor x: the text starts at x - 9.
        {"RightBaseline", 1, -1, {6, 14, 4, 8}, 16},
        // Centred: (10 - 1) / 2 = 4 left of the cursor, so one pixel more lies right of it.
        {"CentredBaseline", 0, -1, {11, 19, 4, 8}, 21},
        // Top of the tallest glyph (height 7) on the cursor y.
        {"LeftTop", -1, 1, {15, 23, 8, 12}, 25},
        // Above-baseline part (7 - 1 - 2 = 4 rows) centred: the baseline moves down by 2.
        {"LeftCentred", -1, 0, {15, 23, 6, 10}, 25},
    };
    for (const JustifyCase& c : cases) {
        FillActiveBuffer(0);
        SetTextJustify(c.h, c.v);
        Draw("AB", 15, 8);
        const Box box = InkBox();
        EXPECT_EQ(box.left, c.expected.left) << c.name;
        EXPECT_EQ(box.right, c.expected.right) << c.name;
        EXPECT_EQ(box.top, c.expected.top) << c.name;
        EXPECT_EQ(box.bottom, c.expected.bottom) << c.name;
        EXPECT_EQ(GetCursorX(), c.cursorAfter) << c.name;
    }
}

TEST_F(FontTextTest, UnderlineEscapeCoversExactlyTheWordTwoRowsBelowTheBaseline) {
    ASSERT_EQ(LoadFont(fontPath_), 1);
    const std::string text = std::string("A \x7F_AB\x7F_ A");
    Draw(text, 0, 8);
    // "A " is 8 wide, so the word starts at x 8 and ends at x 17; the underline is row 10.
    const BufferView view = GetBufferView(buffer_);
    for (int x = 0; x < 30; ++x) {
        EXPECT_EQ(view.pixels[10 * view.width + x] == kInk, x >= 8 && x <= 17) << x;
    }
    EXPECT_EQ(GetTextWidth(text.data(), static_cast<int>(text.size())), 5 + 3 + 10 + 3 + 5);
    EXPECT_EQ(GetCursorX(), 26);
}

TEST_F(FontTextTest, ColourEscapeSwitchesToThePaletteAndStaysSet) {
    ASSERT_EQ(LoadFont(fontPath_), 1);
    const std::string text = std::string("A\x7F\x0C"
                                         "A\x7F");
    Draw(text, 0, 8);
    EXPECT_EQ(InkBox(kInk).right, 3);
    const Box green = InkBox(MapPaletteIndex(12));
    EXPECT_EQ(green.left, 5);
    EXPECT_EQ(green.right, 8);
    EXPECT_EQ(GetColor(), MapPaletteIndex(12));
    // The unpaired escape byte at the end neither draws nor measures.
    EXPECT_EQ(GetCursorX(), 10);
    EXPECT_EQ(GetTextWidth(text.data(), static_cast<int>(text.size())), 10);
}

TEST_F(FontTextTest, OnlyTheClippedFormHonoursTheClipRectangle) {
    ASSERT_EQ(LoadFont(fontPath_), 1);
    SetClipRect(0, 6, 0, 15);
    Draw("AB", 2, 8);
    EXPECT_EQ(InkBox().right, 10);
    // The clip rectangle is back as it was.
    EXPECT_EQ(GetClipRect().x2, 6);
    FillActiveBuffer(0);
    MoveCursor(2, 8);
    DrawFontTextClipped("AB", 2);
    EXPECT_EQ(InkBox().right, 5); // the last ink column of 'A'; 'B' starts at x 7
}

TEST_F(FontTextTest, GlyphsAreCutAtTheBufferEdges) {
    ASSERT_EQ(LoadFont(fontPath_), 1);
    Draw("WWWW", -4, 6);  // the first 'W' reaches 4 columns left of the buffer
    Draw("WWWW", 24, 13); // the second 'W' ends 3 columns right of it
    Draw("W", 10, 30);    // wholly below
    Draw("W", 10, -5);    // wholly above
    const Box box = InkBox();
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 29);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.bottom, 12);
}

// A glyph two bytes wide, drawn clipped at every column and at rows across the clip rectangle's
// top and bottom, sets exactly the ink pixels of its art that lie inside the rectangle.
TEST_F(FontTextTest, ClippedGlyphIsExactAtEveryPosition) {
    ASSERT_EQ(LoadFont(fontPath_), 1);
    const Art& art = TestGlyphs().at('W'); // 9 wide, 8 rows
    const ClipRect clip = {3, 25, 2, 13};
    for (int x = -10; x <= 30; ++x) {
        for (const int y : {-1, 3, 8, 14, 17}) {
            FillActiveBuffer(0);
            SetClipRect(clip.x1, clip.x2, clip.y1, clip.y2);
            MoveCursor(x, y);
            DrawFontTextClipped("W", 1);
            SetClipRect(0, 29, 0, 15);
            const BufferView view = GetBufferView(buffer_);
            for (int py = 0; py < view.height; ++py) {
                for (int px = 0; px < view.width; ++px) {
                    // The glyph's bottom row (art row 7) lies the descent, 2 rows, below the
                    // cursor row.
                    const int row = py - (y + 2) + 7;
                    const int column = px - x;
                    const bool inArt = row >= 0 && row < 8 && column >= 0 && column < 9;
                    const bool ink =
                        inArt &&
                        art[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#';
                    const bool inClip =
                        px >= clip.x1 && px <= clip.x2 && py >= clip.y1 && py <= clip.y2;
                    ASSERT_EQ(view.pixels[py * view.width + px] == kInk, ink && inClip)
                        << "cursor " << x << "," << y << " pixel " << px << "," << py;
                }
            }
        }
    }
}

// Text placed at the ends of the coordinate range draws nothing and leaves the cursor pinned to
// the range instead of wrapping round into the buffer.
TEST_F(FontTextTest, TextAtTheEndsOfTheCoordinateRangeStaysOutside) {
    ASSERT_EQ(LoadFont(fontPath_), 1);
    const struct {
        const char* name;
        int h, v, x, y, cursorAfter;
    } cases[] = {
        {"RunsPastTheRight", -1, 1, INT_MAX - 12, INT_MAX - 1, INT_MAX},
        {"JustifiedPastTheLeft", 1, 0, INT_MIN + 3, INT_MIN + 1, INT_MIN + 4},
    };
    for (const auto& c : cases) {
        SetTextJustify(c.h, c.v);
        Draw("\x7F_WWW\x7F_", c.x, c.y);
        EXPECT_EQ(InkBox().right, -1) << c.name; // no ink anywhere
        EXPECT_EQ(GetCursorX(), c.cursorAfter) << c.name;
        EXPECT_EQ(GetCursorY(), c.y) << c.name;
    }
}

TEST_F(FontTextTest, MeasuresWidthAndHeight) {
    ASSERT_EQ(LoadFont(fontPath_), 1);
    EXPECT_EQ(GetTextWidth("AgW", 3), 5 + 4 + 9);
    EXPECT_EQ(GetTextHeight("AgW", 3), 8);
    EXPECT_EQ(GetTextWidth("A\x01", 2), 5); // no such character in a 96-character font
    EXPECT_EQ(GetTextWidth("A", 0), 0);
    EXPECT_EQ(GetTextHeight("A", -3), 0);
}

TEST_F(FontTextTest, LongTextIsCutTo256Characters) {
    ASSERT_EQ(LoadFont(fontPath_), 1);
    const std::string text(300, ' ');
    MoveCursor(0, 8);
    DrawFontText(text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(GetCursorX(), 256 * 3);
}

TEST_F(FontTextTest, HandlesAreTakenLowestFirstAndFailuresTakeNone) {
    Bytes truncated = MakeFont96();
    truncated.resize(truncated.size() - 5);
    const std::string broken = WriteFont("broken.fgf", truncated);
    EXPECT_EQ(LoadFont(broken), 0);
    EXPECT_EQ(LoadFont(folder_.File("missing.fgf")), 0);
    for (int i = 1; i <= kMaxFonts; ++i) {
        ASSERT_EQ(LoadFont(fontPath_), i);
    }
    EXPECT_EQ(LoadFont(fontPath_), 0);
    FreeFont(5);
    EXPECT_EQ(LoadFont(fontPath_), 5);
}

TEST_F(FontTextTest, SelectingAndFreeing) {
    const int first = LoadFont(fontPath_);
    const int second = LoadFont(WriteFont("wide.fgf", MakeFont256()));
    EXPECT_EQ(GetCurrentFont(), second);
    SelectFont(first);
    EXPECT_EQ(GetCurrentFont(), first);
    for (int ignored : {0, 33, -1, 17}) {
        SelectFont(ignored);
        EXPECT_EQ(GetCurrentFont(), first);
    }
    FreeFont(0);
    FreeFont(40);
    EXPECT_EQ(GetCurrentFont(), first);
    FreeFont(first);
    EXPECT_EQ(GetCurrentFont(), 0);
    SelectFont(second);
    FreeFont(-1);
    SelectFont(second);
    SelectFont(first);
    EXPECT_EQ(GetCurrentFont(), 0);
    Draw("AB", 2, 8);
    EXPECT_EQ(InkBox().right, -1);
    EXPECT_EQ(GetCursorX(), 2);
    EXPECT_EQ(GetTextWidth("AB", 2), 0);
}

} // namespace
