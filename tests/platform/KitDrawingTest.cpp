// Primitives in the current colour: points, lines, dashes, rectangles, boxes, the clip
// rectangle, and the fallback system text.

#include "tests/platform/KitTestSupport.h"

#include <string>
#include <vector>

namespace {

constexpr Pixel kInk = MakePixel(200, 10, 10);

// The buffer as text, '#' for ink and '.' for anything else: easy to read in a failure.
std::vector<std::string> Picture(int handle) {
    const BufferView view = GetBufferView(handle);
    std::vector<std::string> rows;
    for (int y = 0; y < view.height; ++y) {
        std::string row;
        for (int x = 0; x < view.width; ++x) {
            // The match is exact: a pixel in a slightly different colour counts as empty.
            row += view.pixels[y * view.width + x] == kInk ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// Gives each test an 8 x 5 buffer that is already selected, with the ink colour set, so the
// expected pictures can be written as five strings of eight characters.
class DrawingTest : public KitTest {
protected:
    void SetUp() override {
        // The override replaces the base version, so the kit's own set-up has to be called
        // explicitly, and before the first allocation.
        KitTest::SetUp();
        buffer_ = AllocateBuffer(8, 5);
        SetActiveBuffer(buffer_);
        SetColor(kInk);
    }
    int buffer_ = -1;
};

TEST_F(DrawingTest, FillRectangleIsInclusiveAndClipped) {
    FillRectangle(1, 3, 1, 2);
    // Columns 6..20 and rows -5..0 overlap the buffer only in columns 6 and 7 of row 0.
    FillRectangle(6, 20, -5, 0);
    EXPECT_EQ(Picture(buffer_), (std::vector<std::string>{"......##", ".###....", ".###....",
                                                          "........", "........"}));
}

TEST_F(DrawingTest, BoxDrawsItsBorderOnly) {
    DrawBox(0, 5, 0, 3);
    EXPECT_EQ(Picture(buffer_), (std::vector<std::string>{"######..", "#....#..", "#....#..",
                                                          "######..", "........"}));
    // The first value is the thickness of the left and right sides, the second that of the top and
    // bottom, so the middle row becomes "##....##".
    SetBoxBorder(2, 1);
    FillActiveBuffer(0);
    DrawBox(0, 7, 0, 2);
    EXPECT_EQ(Picture(buffer_), (std::vector<std::string>{"########", "##....##", "########",
                                                          "........", "........"}));
}

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    std::vector<std::string> picture;
};

// The cursor ends at the requested point even when that lies outside the buffer: after
// "ClippedBothEnds" it stands at x = 100. In "Shallow" the row is the nearest to x * 2 / 7, so the
// line steps down at columns 2 and 6. "FarOutside" spans 4,000,000,000 columns, more than an int
// can hold.
TEST_F(DrawingTest, LinesFromTheCursorMoveIt) {
    const LineCase cases[] = {
        {"Horizontal", 1, 1, 6, 1, {"........", ".######.", "........", "........", "........"}},
        {"VerticalUp", 2, 4, 2, 0, {"..#.....", "..#.....", "..#.....", "..#.....", "..#....."}},
        {"Diagonal", 0, 0, 4, 4, {"#.......", ".#......", "..#.....", "...#....", "....#..."}},
        {"Shallow", 0, 0, 7, 2, {"##......", "..####..", "......##", "........", "........"}},
        {"ClippedBothEnds",
         -100,
         2,
         100,
         2,
         {"........", "........", "########", "........", "........"}},
        {"FarOutside",
         -2000000000,
         -5,
         2000000000,
         -5,
         {"........", "........", "........", "........", "........"}},
    };
    for (const LineCase& c : cases) {
        FillActiveBuffer(0);
        MoveCursor(c.x0, c.y0);
        DrawLineTo(c.x1, c.y1);
        EXPECT_EQ(Picture(buffer_), c.picture) << c.name;
        EXPECT_EQ(GetCursorX(), c.x1) << c.name;
        EXPECT_EQ(GetCursorY(), c.y1) << c.name;
    }
}

TEST_F(DrawingTest, DashedLineFollowsThePatternFromItsStart) {
    MoveCursor(0, 0);
    DrawDashedLineTo(7, 0, 0x5555); // 0101...: every second pixel, starting with the second
    MoveCursor(0, 1);
    // The mask is read from its highest bit: 0xC000 starts 1100, so two pixels are inked. Ink in
    // column 0 also shows that the pattern restarts with a new line instead of going on from the
    // previous one.
    DrawDashedLineTo(7, 1, 0xC000);
    EXPECT_EQ(Picture(buffer_)[0], ".#.#.#.#");
    EXPECT_EQ(Picture(buffer_)[1], "##......");
}

TEST_F(DrawingTest, ClipRectangleBoundsPrimitives) {
    // The order is left, right, top, bottom, all inclusive: columns 2..4 and rows 1..3 stay open
    // to drawing.
    SetClipRect(2, 4, 1, 3);
    FillRectangle(0, 7, 0, 4);
    MoveCursor(0, 0);
    // The end point is relative to the cursor, so this runs along row 0, just above the clip
    // rectangle.
    DrawLineBy(7, 0);
    DrawPoint(6, 4);
    EXPECT_EQ(Picture(buffer_), (std::vector<std::string>{"........", "..###...", "..###...",
                                                          "..###...", "........"}));
    // Opening the clip to the whole buffer lets the same point appear, which shows that nothing
    // but the clip had hidden it.
    SetClipRect(0, 7, 0, 4);
    DrawPoint(6, 4);
    EXPECT_EQ(Picture(buffer_)[4], "......#.");
}

TEST_F(DrawingTest, NothingIsDrawnWithoutAnActiveBuffer) {
    // The buffer stays allocated and loses only its selection, so its contents can still be
    // inspected by handle.
    DeselectActiveBuffer();
    FillRectangle(0, 7, 0, 4);
    DrawPoint(0, 0);
    MoveCursor(0, 0);
    DrawLineTo(7, 4);
    DrawSystemText("AB", 2);
    SetActiveBuffer(buffer_);
    EXPECT_EQ(Picture(buffer_), std::vector<std::string>(5, "........"));
}

TEST_F(KitTest, SystemTextIsJustifiedAndAdvancesTheCursor) {
    const int buffer = AllocateBuffer(40, 30);
    SetActiveBuffer(buffer);
    SetColor(kInk);
    // Two 8 x 12 cells make a text 16 wide and 12 high. With h = 1 its last column is the
    // cursor's, so it starts at 20 - 15 = 5; with h = 0 it starts at 20 - 7 = 13. With v = -1 its
    // last row is the cursor's, so the top is at -1 and one row falls off the buffer.
    struct Case {
        int h, v;
        int expectedLeft, expectedTop;
    } cases[] = {{-1, 1, 20, 10}, {1, -1, 20 - 15, 10 - 11}, {0, 0, 20 - 7, 10 - 5}};
    for (const Case& c : cases) {
        FillActiveBuffer(0);
        SetSystemTextJustify(c.h, c.v);
        MoveCursor(20, 10);
        DrawSystemText("HH", 2);
        // Ink of 'H' stays inside its 8 x 12 cells.
        int left = 40, right = -1, top = 30, bottom = -1;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (PixelOf(buffer, x, y) == kInk) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
        }
        EXPECT_GE(left, c.expectedLeft) << c.h << "," << c.v;
        EXPECT_LE(right, c.expectedLeft + 15) << c.h << "," << c.v;
        EXPECT_GE(top, c.expectedTop) << c.h << "," << c.v;
        EXPECT_LE(bottom, c.expectedTop + 11) << c.h << "," << c.v;
        EXPECT_LT(left, right);
        // The cursor ends just right of the text, whatever the justification: right-justified text
        // starting at 5 leaves it at 21, not at 20 where it began.
        EXPECT_EQ(GetCursorX(), c.expectedLeft + 16);
    }
}

} // namespace
