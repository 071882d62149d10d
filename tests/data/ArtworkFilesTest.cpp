// Every picture the program reads: present under its exact name, of the size the drawing code
// cuts it by, 24-bit BMP or JPEG, loadable by the kit, and with the colour key exactly where the
// program copies transparently (and nowhere it copies opaquely).

#include "tests/data/ArtPicture.h"

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace art_test {
namespace {

// Draws each picture file into a Picture and checks the pixels against rectangles and sizes
// written out here. A rectangle is tested by counting key or bright pixels, with both ends
// inclusive, and looks that must differ are hashed into a set whose final size shows whether two
// were the same. ChooserEntry, kBannerWidths and kThemeColours hold the expected geometry and
// colours that the larger tests walk through. The fixture resets the graphics kit before and after
// each test, so no buffer carries over. `valid` has to be asserted before pixels are read, because
// a refused file may leave no buffer behind it.
struct PictureSize {
    std::string name;
    int width;
    int height;
};

// Builds 53 entries: 15 single files, five kinds for each of six themes, and a normal and a dark
// strip for each of four decks. A picture missing from this list gets no size or depth check.
std::vector<PictureSize> AllPictures() {
    std::vector<PictureSize> all = {
        {"menus.jpg", 1216, 482},        {"checks.bmp", 15, 52},
        {"backs.bmp", 1135, 85},         {"jokers.bmp", 217, 85},
        {"updown.bmp", 85, 33},          {"titlebtn.bmp", 256, 111},
        {"title.jpg", 800, 600},         {"hilight_title.bmp", 701, 477},
        {"logo.jpg", 800, 600},          {"winscreen.jpg", 800, 600},
        {"losescreen.jpg", 800, 600},    {"ingame_title1_3_6.bmp", 901, 901},
        {"ingame_title2.bmp", 901, 901}, {"ingame_title4.bmp", 901, 901},
        {"ingame_title5.bmp", 901, 901},
    };
    for (int n = 1; n <= 6; ++n) {
        const std::string i = std::to_string(n);
        all.push_back({"backdrop" + i + ".jpg", 800, 600});
        all.push_back({"dialog" + i + ".jpg", 800, 600});
        all.push_back({"dialog" + i + ".bmp", 801, 141});
        all.push_back({"menu" + i + ".bmp", 194, 96});
        all.push_back({"placeholder" + i + ".bmp", 161, 85});
    }
    // A deck strip is 13 columns of 54 pixels by 4 rows of 84, which gives 702x336. The dark strip
    // must have the same size because the selected form is compared with it pixel by pixel.
    for (const char* deck : {"deck1", "deck1_lg", "deck2", "deck2_lg"}) {
        all.push_back({std::string(deck) + ".bmp", 702, 336});
        all.push_back({std::string(deck) + "_dark.bmp", 702, 336});
    }
    return all;
}

using ArtworkFilesTest = PictureTest;

TEST_F(ArtworkFilesTest, EveryPictureLoadsWithItsSizeAndDepth) {
    for (const PictureSize& expected : AllPictures()) {
        SCOPED_TRACE(expected.name);
        const Picture picture(expected.name);
        // A failed assertion leaves the whole test, so the pictures after the first unreadable one
        // are not examined. The size mismatches below only record a failure and let the loop go
        // on.
        ASSERT_TRUE(picture.valid);
        EXPECT_EQ(picture.width, expected.width);
        EXPECT_EQ(picture.height, expected.height);
        // A JPEG leaves bitsPerPixel at 0, so only BMP files can be held to 24 bits.
        if (!IsJpeg(expected.name)) {
            EXPECT_EQ(picture.bitsPerPixel, 24);
        }
    }
}

TEST_F(ArtworkFilesTest, DialogStripHasThePlaqueAndOpaqueButtonLooks) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const Picture strip("dialog" + std::to_string(n) + ".bmp");
        ASSERT_TRUE(strip.valid);
        // The plaque is copied transparently: solid in its middle, clear at its round corners
        // and everywhere beside it in its rows.
        EXPECT_EQ(strip.CountOpaque(300, 588, 4, 19), 289 * 16);
        // The plaque's cell is columns 288 to 600 and rows 0 to 23. Three of its corners are
        // sampled.
        EXPECT_TRUE(strip.IsKey(288, 0) && strip.IsKey(600, 23) && strip.IsKey(288, 23));
        EXPECT_EQ(strip.CountOpaque(0, 287, 0, 27), 0);
        EXPECT_EQ(strip.CountOpaque(601, 800, 0, 27), 0);
        // Four clear rows separate the plaque from the button looks, which start at row 28.
        EXPECT_EQ(strip.CountOpaque(0, 800, 24, 27), 0);
        // Button looks are copied opaquely: no key pixel may show through them.
        EXPECT_EQ(strip.CountKey(0, 411, 28, 134), 0);
        // The two button looks lie side by side, each 206 wide and 107 high. Equal hashes would
        // mean that both show the same picture.
        EXPECT_NE(strip.Hash(0, 205, 28, 134), strip.Hash(206, 411, 28, 134));
    }
}

TEST_F(ArtworkFilesTest, MenuTitlesAreOpaqueAndTheOpenLookDiffers) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const Picture menu("menu" + std::to_string(n) + ".bmp");
        ASSERT_TRUE(menu.valid);
        EXPECT_EQ(menu.CountKey(0, 193, 0, 95), 0);
        std::set<std::uint64_t> looks;
        // Four rows of 24 pixels and two columns of 97 fill the 194x96 sheet exactly. The set
        // drops duplicates, so a size of eight proves that all the looks differ, not just
        // neighbours.
        for (int row : {0, 24, 48, 72}) {
            looks.insert(menu.Hash(0, 96, row, row + 23));
            looks.insert(menu.Hash(97, 193, row, row + 23));
        }
        EXPECT_EQ(looks.size(), 8u);
    }
}

TEST_F(ArtworkFilesTest, PlaceholdersAreOutlinesInTheirCells) {
    // The cells are not evenly spaced: the second starts 54 pixels after the first, the third 53
    // after the second. Each outline is 52 wide, and the clear columns checked below are what
    // remains between them.
    const std::array<int, 3> cells = {0, 54, 107};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const Picture holders("placeholder" + std::to_string(n) + ".bmp");
        ASSERT_TRUE(holders.valid);
        for (int left : cells) {
            // The edge is drawn all round, the middle of the empty pile shows the table.
            EXPECT_GT(holders.CountOpaque(left, left + 3, 10, 70), 61) << left;
            // The area is 4 columns by 61 rows. More than 61 opaque pixels means more than one
            // full column's worth, so a straight line one pixel wide would fail.
            EXPECT_GT(holders.CountOpaque(left + 48, left + 51, 10, 70), 61) << left;
            EXPECT_GT(holders.CountOpaque(left + 10, left + 40, 0, 3), 31) << left;
            EXPECT_EQ(holders.CountOpaque(left, left + 52, 82, 84), 0) << left;
        }
        EXPECT_EQ(holders.CountOpaque(10, 40, 10, 70), 0);
        EXPECT_EQ(holders.CountOpaque(52, 53, 0, 84), 0);
        EXPECT_EQ(holders.CountOpaque(106, 106, 0, 84), 0);
        EXPECT_EQ(holders.CountOpaque(159, 160, 0, 84), 0);
        // The spent and the redealable stock carry different signs.
        EXPECT_GT(holders.CountOpaque(64, 94, 30, 52), 40);
        // Both rectangles are 52x82 and leave out the clear gaps, so only the pictures themselves
        // are compared.
        EXPECT_NE(holders.Hash(54, 105, 0, 81), holders.Hash(107, 158, 0, 81));
    }
}

TEST_F(ArtworkFilesTest, CheckMarksSitInTheirRows) {
    const Picture checks("checks.bmp");
    ASSERT_TRUE(checks.valid);
    std::set<std::uint64_t> marks;
    for (int row : {0, 13, 26, 39}) {
        SCOPED_TRACE(row);
        EXPECT_GT(checks.CountOpaque(0, 14, row, row + 12), 20);
        // Two opposite corners must be clear, which catches a mark drawn on a solid background
        // that would still pass the count above.
        EXPECT_TRUE(checks.IsKey(0, row) && checks.IsKey(14, row + 12));
        marks.insert(checks.Hash(0, 14, row, row + 12));
    }
    EXPECT_EQ(marks.size(), 4u);
}

TEST_F(ArtworkFilesTest, TitleButtonsHaveSixLooksWithClearCorners) {
    const Picture buttons("titlebtn.bmp");
    ASSERT_TRUE(buttons.valid);
    std::set<std::uint64_t> looks;
    for (int top : {0, 54}) {
        for (int left : {0, 84, 168}) {
            // Packs both offsets into one number for the failure message: top 54 and left 168 show
            // as 54168.
            SCOPED_TRACE(left + top * 1000);
            EXPECT_EQ(buttons.CountKey(left + 12, left + 70, top + 12, top + 40), 0);
            EXPECT_TRUE(buttons.IsKey(left, top) && buttons.IsKey(left + 83, top + 53));
            looks.insert(buttons.Hash(left, left + 83, top, top + 53));
        }
    }
    EXPECT_EQ(looks.size(), 6u);
}

TEST_F(ArtworkFilesTest, DropListArrowsAreOpaque) {
    const Picture arrows("updown.bmp");
    ASSERT_TRUE(arrows.valid);
    // Only the two 17x21 arrow cells are checked. The rest of the sheet is left unexamined.
    EXPECT_EQ(arrows.CountKey(48, 64, 0, 20), 0);
    EXPECT_EQ(arrows.CountKey(67, 83, 0, 20), 0);
    EXPECT_NE(arrows.Hash(48, 64, 0, 20), arrows.Hash(67, 83, 0, 20));
}

// Banner rectangles as the in-game title drawing cuts them: ids 1..30 in the left column,
// 31..60 in the right one, 30 rows each, widths by id.
constexpr std::array<int, 60> kBannerWidths = {
    279, 244, 222, 355, 269, 404, 290, 360, 274, 309, 262, 293, 300, 246, 422,
    433, 236, 259, 266, 363, 336, 289, 325, 204, 202, 351, 231, 352, 356, 306,
    265, 247, 219, 226, 309, 317, 240, 306, 282, 365, 339, 349, 279, 289, 283,
    339, 336, 263, 406, 367, 285, 285, 232, 298, 303, 416, 242, 385, 295, 374};

TEST_F(ArtworkFilesTest, EveryBannerFillsItsRectangleAndNothingBeside) {
    for (const char* file :
         {"ingame_title1_3_6.bmp", "ingame_title2.bmp", "ingame_title4.bmp", "ingame_title5.bmp"}) {
        SCOPED_TRACE(file);
        const Picture strips(file);
        ASSERT_TRUE(strips.valid);
        std::set<std::uint64_t> banners;
        for (int id = 1; id <= 60; ++id) {
            SCOPED_TRACE(id);
            // Ids start at 1 and the table at 0. The width is used as an inclusive offset, so a
            // banner covers w + 1 columns: id 1 with width 279 fills columns 0 to 279.
            const int w = kBannerWidths[id - 1];
            const int left = id <= 30 ? 0 : 450;
            // Ids 31 to 60 start again at the top: id 31 gives row 0 and id 60 gives 30 * 29 =
            // 870.
            const int top = 30 * ((id - 1) % 30);
            EXPECT_GT(strips.CountOpaque(left, left + 2, top, top + 29), 10);
            EXPECT_GT(strips.CountOpaque(left + w - 2, left + w, top, top + 29), 10);
            // The clear area runs to the end of the 450-pixel column. For id 1 that is columns 280
            // to 449.
            EXPECT_EQ(strips.CountOpaque(left + w + 1, left + 449, top, top + 29), 0);
            // The title's letters stand on the banner's middle plate.
            EXPECT_EQ(strips.CountKey(left + 40, left + w - 40, top + 8, top + 21), 0);
            banners.insert(strips.Hash(left, left + w, top, top + 29));
        }
        // The set is made anew for each file, so banners must differ within a sheet but may repeat
        // between sheets.
        EXPECT_EQ(banners.size(), 60u);
    }
}

// Where the title chooser expects each of its sixty entries (174x27 at these points).
struct Entry {
    // The screen point is the entry's place in title.jpg, the source point that of its lit look in
    // hilight_title.bmp.
    int screenX, screenY, sourceX, sourceY;
};

// Lays the entries out in columns of 17, 13, 13 and 17, with a step of 28 pixels. The middle
// columns start four steps (112 pixels) lower. Index 20 is the fourth entry of the second column:
// screen (216, 294), source (175, 196). The index must be 0 to 59, since it is not checked and
// Picture::At does not check its coordinates either.
Entry ChooserEntry(int index) {
    if (index < 17) {
        return {23, 98 + 28 * index, 0, 28 * index};
    }
    if (index < 30) {
        return {216, 210 + 28 * (index - 17), 175, 112 + 28 * (index - 17)};
    }
    if (index < 43) {
        return {404, 210 + 28 * (index - 30), 350, 112 + 28 * (index - 30)};
    }
    return {599, 98 + 28 * (index - 43), 525, 28 * (index - 43)};
}

// Brightness is used because JPEG compression shifts colours slightly, so an exact colour match
// would not hold.
int BrightPixels(const Picture& picture, int x1, int x2, int y1, int y2) {
    int count = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            count += Luminance(picture.At(x, y)) > 180 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(ArtworkFilesTest, TitleNamesStandWhereTheChooserLooks) {
    const Picture title("title.jpg");
    ASSERT_TRUE(title.valid);
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        const Entry e = ChooserEntry(i);
        // Light lettering inside the entry, none in the margins round it.
        EXPECT_GT(
            BrightPixels(title, e.screenX + 5, e.screenX + 168, e.screenY + 5, e.screenY + 21), 60);
        // Entries are 27 high on a step of 28, so this is the single row between one entry and the
        // next.
        EXPECT_EQ(BrightPixels(title, e.screenX, e.screenX + 173, e.screenY + 27, e.screenY + 27),
                  0);
    }
    // Between the columns there is only the table.
    EXPECT_EQ(BrightPixels(title, 199, 213, 100, 570), 0);
    // The third column's entries end at 404 + 173 = 577 and the fourth's start at 599, so this
    // band touches neither.
    EXPECT_EQ(BrightPixels(title, 581, 596, 100, 570), 0);
}

TEST_F(ArtworkFilesTest, HighlightLooksSitAtTheSourcePoints) {
    const Picture lit("hilight_title.bmp");
    ASSERT_TRUE(lit.valid);
    std::set<std::uint64_t> looks;
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        const Entry e = ChooserEntry(i);
        // The bound is 3920 of the cell's 4900 pixels. The multiplications come first on purpose,
        // as 8 / 10 alone would be 0 in integers. With the clear edges below, at most 174 * 27 =
        // 4698 pixels can be opaque.
        EXPECT_GT(lit.CountOpaque(e.sourceX, e.sourceX + 174, e.sourceY, e.sourceY + 27),
                  175 * 28 * 8 / 10);
        // The last column and row stay clear so that neighbouring looks never touch.
        EXPECT_EQ(lit.CountOpaque(e.sourceX + 174, e.sourceX + 174, e.sourceY, e.sourceY + 27), 0);
        EXPECT_EQ(lit.CountOpaque(e.sourceX, e.sourceX + 174, e.sourceY + 27, e.sourceY + 27), 0);
        looks.insert(lit.Hash(e.sourceX, e.sourceX + 174, e.sourceY, e.sourceY + 27));
    }
    EXPECT_EQ(looks.size(), 60u);
    // Nothing outside the sixty looks: the area above the middle columns is clear.
    EXPECT_EQ(lit.CountOpaque(175, 524, 0, 111), 0);
}

// The program's text colours by theme (dialog title, button text, dialog text, menu text,
// highlighted menu text).
struct ThemeColours {
    Pixel title, button, text, menu, menuLit;
};

// Entry 0 belongs to the files numbered 1, entry 5 to those numbered 6. Entries 0 and 5 are equal,
// and so are 1, 3 and 4.
const std::array<ThemeColours, 6> kThemeColours = {{
    {MakePixel(220, 180, 79), MakePixel(255, 220, 128), MakePixel(220, 180, 79),
     MakePixel(220, 180, 79), MakePixel(255, 220, 128)},
    {0, MakePixel(98, 93, 74), 0, 0, MakePixel(98, 93, 74)},
    {MakePixel(235, 190, 66), MakePixel(255, 255, 255), MakePixel(235, 190, 66),
     MakePixel(235, 190, 66), MakePixel(255, 255, 255)},
    {0, MakePixel(98, 93, 74), 0, 0, MakePixel(98, 93, 74)},
    {0, MakePixel(98, 93, 74), 0, 0, MakePixel(98, 93, 74)},
    {MakePixel(220, 180, 79), MakePixel(255, 220, 128), MakePixel(220, 180, 79),
     MakePixel(220, 180, 79), MakePixel(255, 220, 128)},
}};

// The rectangle must hold at least one pixel, or the division has a zero divisor. Key pixels would
// count like any other, so callers pass areas that are solid.
double AverageLuminance(const Picture& picture, int x1, int x2, int y1, int y2) {
    double sum = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            sum += Luminance(picture.At(x, y));
        }
    }
    return sum / ((x2 - x1 + 1) * (y2 - y1 + 1));
}

// Contrast of two luminances (0..255) in the usual relative-luminance ratio.
double Contrast(double a, double b) {
    // Undoes the display's gamma coding, so that the ratio compares amounts of light rather than
    // stored values.
    auto linear = [](double v) {
        v /= 255.0;
        return v <= 0.04 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The added 0.05 keeps black from giving a zero divisor and limits the ratio to 1.05 / 0.05 =
    // 21, reached by white on black.
    double la = linear(a) + 0.05, lb = linear(b) + 0.05;
    // The lighter value goes on top, so the order of the arguments does not matter and the result
    // is at least 1.
    return la > lb ? la / lb : lb / la;
}

TEST_F(ArtworkFilesTest, ThemeTextColoursReadWellOnTheirSurfaces) {
    const Picture panels("menus.jpg");
    ASSERT_TRUE(panels.valid);
    for (int theme = 0; theme < 6; ++theme) {
        SCOPED_TRACE(theme);
        const std::string n = std::to_string(theme + 1);
        const Picture body("dialog" + n + ".jpg");
        const Picture strip("dialog" + n + ".bmp");
        ASSERT_TRUE(body.valid && strip.valid);
        const ThemeColours& c = kThemeColours[theme];
        const double dialog = AverageLuminance(body, 20, 380, 40, 280);
        EXPECT_GT(Contrast(Luminance(c.text), dialog), 4.5);
        EXPECT_GT(Contrast(Luminance(c.title), AverageLuminance(strip, 310, 580, 6, 17)), 4.5);
        // Samples the first button look only, well inside its opaque area. The title colour is
        // tested here as well as on the plaque.
        const double face = AverageLuminance(strip, 20, 180, 45, 110);
        EXPECT_GT(Contrast(Luminance(c.title), face), 3.0);
        EXPECT_GT(Contrast(Luminance(c.button), face), 3.0);
        // The panels stand 200 pixels apart in one shared file. The last theme samples columns
        // 1010 to 1180, inside the 1216-pixel width.
        const double popup = AverageLuminance(panels, 200 * theme + 10, 200 * theme + 180, 10, 400);
        EXPECT_GT(Contrast(Luminance(c.menu), popup), 4.5);
        // Highlighted menu text and both colours on the button face need a ratio above 3.0, while
        // the other pairs need more than 4.5.
        EXPECT_GT(Contrast(Luminance(c.menuLit), popup), 3.0);
    }
}

} // namespace
} // namespace art_test
