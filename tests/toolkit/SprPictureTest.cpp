// Small pictures: runs fill rows from the bottom up, wrap at the given width, are cut at the
// buffer's edges; damaged input never draws outside the buffer.

#include "toolkit/SprPicture.h"
#include "tests/platform/KitTestSupport.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// The buffer as rows of palette letters: 'a' for entry 12, 'm' for magenta, '.' for black, '?'
// for anything else.
std::vector<std::string> Picture(int handle) {
    // The view lays its rows end to end, so a pixel is found at y * width + x, and row 0 of the
    // result is the top of the buffer.
    const BufferView view = GetBufferView(handle);
    std::vector<std::string> rows;
    for (int y = 0; y < view.height; ++y) {
        std::string row;
        for (int x = 0; x < view.width; ++x) {
            const Pixel p = view.pixels[y * view.width + x];
            row += p == MapPaletteIndex(12)    ? 'a'
                   : p == MapPaletteIndex(253) ? 'm'
                   : p == 0                    ? '.'
                                               : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

class SprTest : public KitTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, before a buffer is allocated. At 11 by 6 the buffer
        // is wider than the widest test picture, 9, so a run that fails to wrap would show.
        KitTest::SetUp();
        buffer_ = AllocateBuffer(11, 6);
        SetActiveBuffer(buffer_);
    }
    int buffer_ = -1;
};

// The data is pairs of palette entry and run length. The cursor gives the left column and the
// bottom row of the picture, and the expected rows are listed from the top down.
struct SprCase {
    const char* name;
    std::vector<std::uint8_t> data;
    int width;
    int cursorX, cursorY;
    std::vector<std::string> picture;
};

TEST_F(SprTest, DrawsRunsUpwardFromTheCursor) {
    // In LongRunWrapsOverRows the 2 pixels of entry 12 start row 5; of the 20 magenta ones 7
    // finish that row, 9 fill row 4 and 4 begin row 3. In CutAtBufferEdges 30 pixels at width 6
    // make five rows upward from row 1, of which only rows 1 and 0, columns 8 to 10, lie inside.
    // In CursorFarLeftAndBelow the columns are -2 to 0, so one is visible, and 510 pixels make 170
    // rows, enough to climb from row 9 past the top.
    const SprCase cases[] = {
        {"BottomRowThenThreeMagentaRows",
         {12, 9, 253, 27},
         9,
         1,
         4,
         {"...........", ".mmmmmmmmm.", ".mmmmmmmmm.", ".mmmmmmmmm.", ".aaaaaaaaa.",
          "..........."}},
        {"LongRunWrapsOverRows",
         {12, 2, 253, 20},
         9,
         0,
         5,
         {"...........", "...........", "...........", "mmmm.......", "mmmmmmmmm..",
          "aammmmmmm.."}},
        {"ZeroRunDrawsNothingAndKeepsX",
         {12, 1, 253, 0, 12, 1},
         4,
         0,
         0,
         {"aa.........", "...........", "...........", "...........", "...........",
          "..........."}},
        {"CutAtBufferEdges",
         {12, 30},
         6,
         8,
         1,
         {"........aaa", "........aaa", "...........", "...........", "...........",
          "..........."}},
        {"OddFinalByteIgnored",
         {12, 3, 253},
         3,
         0,
         0,
         {"aaa........", "...........", "...........", "...........", "...........",
          "..........."}},
        {"ZeroWidthDrawsNothing", {12, 255}, 0, 0, 5, std::vector<std::string>(6, "...........")},
        {"CursorFarLeftAndBelow",
         {12, 255, 12, 255},
         3,
         -2,
         9,
         {"a..........", "a..........", "a..........", "a..........", "a..........",
          "a.........."}},
    };
    for (const SprCase& c : cases) {
        // All cases share one buffer, so it is blacked first or the last picture would show
        // through.
        FillActiveBuffer(0);
        MoveCursor(c.cursorX, c.cursorY);
        DrawSprPicture(c.data, c.width);
        EXPECT_EQ(Picture(buffer_), c.picture) << c.name;
        // Drawing must leave the cursor where it was, even when the picture is cut or empty.
        EXPECT_EQ(GetCursorX(), c.cursorX) << c.name;
        EXPECT_EQ(GetCursorY(), c.cursorY) << c.name;
    }
}

TEST_F(SprTest, FilesReportMissingAndDrawEmptyOnes) {
    TempFolder folder;
    EXPECT_EQ(ShowSprFile(folder.File("none.spr"), 9), kSprCannotOpen);
    { std::ofstream(folder.File("empty.spr"), std::ios::binary); }
    // A file without a single pair still counts as shown; only one that can't be opened is an
    // error.
    EXPECT_EQ(ShowSprFile(folder.File("empty.spr"), 9), kSprShown);
    {
        std::ofstream out(folder.File("icon.spr"), std::ios::binary);
        // The cast is needed where char is signed: 253 does not fit, and a braced list refuses the
        // narrowing.
        const char bytes[] = {12, 9, static_cast<char>(253), 27};
        out.write(bytes, sizeof bytes);
    }
    // From row 3 the first run fills the bottom row and the 27 magenta pixels fill rows 2 to 0, so
    // checking rows 3 and 0 covers both ends of the picture.
    MoveCursor(0, 3);
    EXPECT_EQ(ShowSprFile(folder.File("icon.spr"), 9), kSprShown);
    EXPECT_EQ(Picture(buffer_)[3], "aaaaaaaaa..");
    EXPECT_EQ(Picture(buffer_)[0], "mmmmmmmmm..");
}

// This uses KitTest rather than SprTest, whose set-up would make a buffer active. The allocated
// buffer is never activated here, so it must stay black.
TEST_F(KitTest, SprNeedsAnActiveBuffer) {
    const int buffer = AllocateBuffer(2, 2);
    const std::vector<std::uint8_t> data = {12, 4};
    DrawSprPicture(data, 2);
    EXPECT_EQ(PixelOf(buffer, 0, 0), 0u);
}

} // namespace
