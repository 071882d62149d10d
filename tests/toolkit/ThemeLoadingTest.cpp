// Theme and card artwork loading by file name, from small pictures the test writes into a
// private data folder; a missing picture leaves its area grey, never black or as it was.

#include "settings/Preferences.h"
#include "tests/platform/KitTestSupport.h"
#include "tests/platform/PictureFiles.h"
#include "toolkit/FontText.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/PictureLoader.h"

#include <filesystem>

namespace {

// The check-mark sheet: rows of 13 in one colour per theme band.
RgbColour CheckColour(int row) {
    static const RgbColour bands[4] = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}};
    return bands[std::min(row / 13, 3)];
}

// The menus sheet: a flat colour per 200-column theme band.
RgbColour MenuBand(int x) {
    return {0, 40 * std::min(x / 200, 5) + 20, 100};
}

class ThemeLoadingTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        ResetFontText();
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::create_directory(folder_.File("artwork"));
        std::filesystem::current_path(folder_.File(""));
        savedBackground_ = BackgroundIndex;
        savedFront_ = CardFrontIndex;
        BackgroundIndex = 0;
        CardFrontIndex = 0;
        WriteBytes("artwork/checks.bmp",
                   MakeBmp24(15, 52, [](int, int y) { return CheckColour(y); }));
        WriteBytes("artwork/menus.jpg",
                   MakeJpeg(1216, 482, [](int x, int) { return MenuBand(x); }));
        WriteBytes("artwork/menu1.bmp", MakeBmp24(4, 4, Flat({200, 0, 0})));
        WriteBytes("artwork/dialog1.bmp", MakeBmp24(10, 5, Flat({0, 0, 200})));
        WriteBytes("artwork/backdrop1.jpg", MakeJpeg(16, 16, Flat({90, 60, 30})));
        WriteBytes("artwork/placeholder1.bmp", MakeBmp24(161, 85, Flat({7, 7, 7})));
        WriteBytes("artwork/deck1.bmp", MakeBmp24(702, 336, Flat({1, 100, 1})));
        WriteBytes("artwork/deck2_lg.bmp", MakeBmp24(53, 83, Flat({4, 100, 4})));
        WriteBytes("artwork/updown.bmp", MakeBmp24(85, 33, Flat({5, 5, 50})));
        working_ = AllocateBuffer(800, 600);
        manager_.Init(working_, NoWindow, CreateDefaultPalette());
    }
    void TearDown() override {
        std::filesystem::current_path(previousFolder_);
        BackgroundIndex = savedBackground_;
        CardFrontIndex = savedFront_;
        ResetFontText();
        KitTest::TearDown();
    }

    TempFolder folder_;
    std::filesystem::path previousFolder_;
    int savedBackground_ = 0;
    int savedFront_ = 0;
    int working_ = -1;
    GraphicsManager manager_;
};

TEST_F(ThemeLoadingTest, InitLoadsTheFixedArtworkAndDeckPreviews) {
    EXPECT_EQ(PixelOf(manager_.upDownArt, 84, 32), MapRgb(5, 5, 50));
    EXPECT_EQ(PixelOf(manager_.faceStrip, 1, 0), MapRgb(4, 100, 4)); // last preview deck loaded
    EXPECT_EQ(PixelOf(manager_.deckPreview, 51, 82), MapRgb(1, 100, 1));
    // deck1_lg.bmp is missing: its cell is grey rather than a copy of deck1 or black.
    EXPECT_EQ(PixelOf(manager_.deckPreview, 52, 82), PictureLoader::kFallbackColour);
    EXPECT_EQ(PixelOf(manager_.deckPreview, 53, 0), PictureLoader::kFallbackColour);
    EXPECT_EQ(PixelOf(manager_.deckPreview, 156, 0), MapRgb(4, 100, 4));
    EXPECT_EQ(manager_.textFont, 0); // no font file: no text font
    EXPECT_EQ(GetActiveBuffer(), working_);
}

TEST_F(ThemeLoadingTest, ThemeZeroFromTheBackgroundIndex) {
    ASSERT_EQ(manager_.LoadTheme(-1), 0);
    EXPECT_EQ(manager_.themeIndex, 0);
    EXPECT_TRUE(NearColour(PixelOf(manager_.backdrop, 8, 8), {90, 60, 30}));
    EXPECT_EQ(PixelOf(manager_.menuArt, 3, 3), MapRgb(200, 0, 0));
    // No dialog JPEG: the top is grey; the dialog BMP lies below it from row 600.
    EXPECT_EQ(PixelOf(DialogArt, 5, 5), PictureLoader::kFallbackColour);
    EXPECT_EQ(PixelOf(DialogArt, 0, 600), MapRgb(0, 0, 200));
    EXPECT_EQ(PixelOf(DialogArt, 9, 604), MapRgb(0, 0, 200));
    EXPECT_EQ(PixelOf(DialogArt, 10, 600), MapRgb(255, 0, 255));
    // The menu panel: the theme's 200-column band and the check mark beside it.
    EXPECT_TRUE(NearColour(PixelOf(manager_.menuPanel, 100, 240), MenuBand(0)));
    EXPECT_EQ(PixelOf(manager_.menuPanel, 201, 0), MapRgb(10, 0, 0));
    EXPECT_EQ(PixelOf(manager_.menuPanel, 215, 12), MapRgb(10, 0, 0));
    EXPECT_EQ(PixelOf(manager_.menuPanel, 216, 0), 0u);
    EXPECT_EQ(PixelOf(manager_.menuPanel, 201, 13), 0u);
    EXPECT_EQ(PixelOf(manager_.placeholderStrip, 160, 84), MapRgb(7, 7, 7));
    EXPECT_EQ(manager_.dialogTitleColour, MapRgb(220, 180, 79));
    EXPECT_EQ(manager_.highlightedMenuTextColour, MapRgb(255, 220, 128));
    EXPECT_EQ(GetActiveBuffer(), working_);
}

TEST_F(ThemeLoadingTest, OtherThemesTakeTheirBandsColoursAndFiles) {
    const struct {
        int theme;
        RgbColour check;
        Pixel dialogText, buttonText;
    } cases[] = {
        {1, {20, 0, 0}, MapRgb(0, 0, 0), MapRgb(98, 93, 74)},
        {2, {10, 0, 0}, MapRgb(235, 190, 66), MapRgb(255, 255, 255)},
        {3, {30, 0, 0}, MapRgb(0, 0, 0), MapRgb(98, 93, 74)},
        {4, {40, 0, 0}, MapRgb(0, 0, 0), MapRgb(98, 93, 74)},
        {5, {10, 0, 0}, MapRgb(220, 180, 79), MapRgb(255, 220, 128)},
    };
    for (const auto& c : cases) {
        manager_.LoadTheme(c.theme);
        EXPECT_EQ(manager_.themeIndex, c.theme);
        EXPECT_EQ(PixelOf(manager_.menuPanel, 201, 0), MapRgb(c.check.r, c.check.g, c.check.b))
            << c.theme;
        EXPECT_TRUE(NearColour(PixelOf(manager_.menuPanel, 100, 240), MenuBand(200 * c.theme)))
            << c.theme;
        EXPECT_EQ(manager_.dialogTextColour, c.dialogText) << c.theme;
        EXPECT_EQ(manager_.buttonTextColour, c.buttonText) << c.theme;
    }
    // A theme outside 0..5 is taken as theme 0.
    manager_.LoadTheme(9);
    EXPECT_EQ(manager_.themeIndex, 0);
}

// A new deal loads the theme again: the buffers still hold its pictures, so nothing is read
// (a picture changed on disk meanwhile stays as it was) and only the last game's banner goes.
TEST_F(ThemeLoadingTest, TheThemeLoadedAlreadyKeepsItsPicturesAndLosesTheBanner) {
    WriteBytes("artwork/ingame_title1_3_6.bmp", MakeBmp24(901, 901, Flat({0, 200, 0})));
    manager_.LoadTheme(-1);
    const Pixel backdrop = PixelOf(manager_.backdrop, 400, 50);
    const Pixel picture = PixelOf(manager_.backdrop, 8, 8);
    manager_.DrawGameTitle(1);
    ASSERT_EQ(PixelOf(manager_.backdrop, 400, 50), MapRgb(0, 200, 0));
    WriteBytes("artwork/backdrop1.jpg", MakeJpeg(16, 16, Flat({10, 200, 200})));
    WriteBytes("artwork/menu1.bmp", MakeBmp24(4, 4, Flat({0, 0, 9})));
    manager_.LoadTheme(-1);
    EXPECT_EQ(PixelOf(manager_.backdrop, 400, 50), backdrop);
    EXPECT_EQ(PixelOf(manager_.backdrop, 8, 8), picture);
    EXPECT_EQ(PixelOf(manager_.menuArt, 3, 3), MapRgb(200, 0, 0));
    EXPECT_EQ(GetActiveBuffer(), working_);
    // Two banners in a row: the rows kept are still the picture's own.
    manager_.DrawGameTitle(2);
    manager_.DrawGameTitle(3);
    manager_.LoadTheme(-1);
    EXPECT_EQ(PixelOf(manager_.backdrop, 400, 50), backdrop);
    // Another theme, or a theme whose dialog art went with the card art, is read afresh.
    manager_.FreeCardArt();
    manager_.LoadTheme(-1);
    EXPECT_TRUE(NearColour(PixelOf(manager_.backdrop, 8, 8), {10, 200, 200}));
    EXPECT_EQ(PixelOf(manager_.menuArt, 3, 3), MapRgb(0, 0, 9));
}

TEST_F(ThemeLoadingTest, FreeCardArtReleasesTheStripsAndDialogArt) {
    manager_.FreeCardArt();
    for (int handle :
         {manager_.faceStrip, manager_.darkFaceStrip, manager_.backsStrip,
          manager_.placeholderStrip, manager_.deckPreview, manager_.jokersStrip, DialogArt}) {
        EXPECT_EQ(handle, -1);
    }
    EXPECT_NE(GetBufferView(manager_.backdrop).pixels, nullptr);
}

} // namespace
