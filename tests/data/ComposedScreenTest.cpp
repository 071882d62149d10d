// Whole screens composed from the generated artwork by the program's own graphics manager, for
// every theme and card front: the colour key must never reach the screen, so every transparent
// copy of a card, back, joker, placeholder and banner leaves only its picture behind.

#include "platform/kit/Kit.h"
#include "platform/runtime/Runtime.h"
#include "settings/Preferences.h"
#include "tests/data/ArtPicture.h"
#include "toolkit/FontText.h"
#include "toolkit/GraphicsManager.h"

#include <filesystem>
#include <vector>

namespace art_test {
namespace {

class ComposedScreenTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        ResetFontText();
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(VS_DATA_DIR);
        savedBackground_ = BackgroundIndex;
        savedFront_ = CardFrontIndex;
    }
    void TearDown() override {
        std::filesystem::current_path(previousFolder_);
        BackgroundIndex = savedBackground_;
        CardFrontIndex = savedFront_;
        ResetFontText();
        PictureTest::TearDown();
    }

    // Pixels of the key or close to it left in the working buffer: a picture whose clear
    // areas missed the exact key would show them as a magenta fringe.
    static int KeyPixels(int buffer) {
        const BufferView view = GetBufferView(buffer);
        int count = 0;
        for (int i = 0; i < view.width * view.height; ++i) {
            const Pixel p = view.pixels[i];
            count += PixelRed(p) > 200 && PixelGreen(p) < 60 && PixelBlue(p) > 200 ? 1 : 0;
        }
        return count;
    }

    std::filesystem::path previousFolder_;
    int32_t savedBackground_ = 0;
    int32_t savedFront_ = 0;
};

void DealEverything(GraphicsManager& graphics, int working, bool dark) {
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            graphics.DrawCard(10 + 60 * rank, 80 + 88 * suit, Card(suit, rank), working, dark);
        }
    }
    graphics.DrawCard(10, 440, Card(4, 13), working, dark);
    for (int back = 0; back < GraphicsManager::kBackCount; ++back) {
        graphics.DrawCardBack(80 + 24 * back, 440, back, working);
    }
    graphics.DrawEmptyPile(620, 440, working);
    graphics.DrawSpentStock(680, 440, working);
    graphics.DrawRedealableStock(740, 440, working);
}

TEST_F(ComposedScreenTest, NoKeyColourReachesTheScreen) {
    for (int theme = 0; theme < GraphicsManager::kThemeCount; ++theme) {
        for (int front = 0; front < 4; ++front) {
            SCOPED_TRACE("theme " + std::to_string(theme) + " front " + std::to_string(front));
            ResetGraphicsKit();
            BackgroundIndex = theme;
            CardFrontIndex = front;
            const int working = AllocateBuffer(800, 600);
            GraphicsManager graphics;
            graphics.Init(working, NoWindow, CreateDefaultPalette());
            graphics.LoadTheme(-1);
            graphics.DrawGameTitle(16 + theme + 10 * front);
            graphics.RestoreBackground(0, 799, 0, 599);
            DealEverything(graphics, working, front % 2 == 1);
            GraphicsManager::DrawDialogFrame(600, 530, 190, 64, working);
            EXPECT_EQ(KeyPixels(working), 0);
            // The pictures really arrived: a card's face, a back and the backdrop show.
            const BufferView view = GetBufferView(working);
            auto at = [&view](int x, int y) { return view.pixels[y * view.width + x]; };
            EXPECT_GT(Luminance(at(36, 160)), 120.0);
            EXPECT_NE(at(36, 160), at(104 + 24 * 20, 480));
            EXPECT_NE(at(400, 575), MakePixel(0, 0, 0));
        }
    }
}

// The banner strips (901x901) serve one copy a deal: they are read for it and not kept.
TEST_F(ComposedScreenTest, TheBannerIsDrawnFromStripsThatAreNotKept) {
    const int working = AllocateBuffer(800, 600);
    GraphicsManager graphics;
    graphics.Init(working, NoWindow, CreateDefaultPalette());
    graphics.LoadTheme(-1);
    EXPECT_LT(graphics.titleStrips, 0);
    const BufferView backdrop = GetBufferView(graphics.backdrop);
    auto banner = [&backdrop] {
        return std::vector<Pixel>(backdrop.pixels + 39 * backdrop.width,
                                  backdrop.pixels + 69 * backdrop.width);
    };
    const std::vector<Pixel> plain = banner();
    graphics.DrawGameTitle(48);
    EXPECT_NE(banner(), plain) << "no banner was drawn";
    EXPECT_LT(graphics.titleStrips, 0);
    EXPECT_EQ(GetActiveBuffer(), working);
}

TEST_F(ComposedScreenTest, TitleScreenAndItsHighlightsShowNoKey) {
    const int working = AllocateBuffer(800, 600);
    GraphicsManager graphics;
    graphics.Init(working, NoWindow, CreateDefaultPalette());
    graphics.ShowTitleScreen();
    // Every lit look copied transparently over its entry, as the chooser does on hover.
    SetTransparentIndex(253, 1);
    const int sheet = AllocateBuffer(701, 477);
    SetActiveBuffer(sheet);
    ASSERT_EQ(ShowBmpFile("artwork\\hilight_title.bmp", kPictureKeepPalette), kPictureShown);
    for (int i = 0; i < 60; ++i) {
        const int column = i < 17 ? 0 : i < 30 ? 1 : i < 43 ? 2 : 3;
        const int k = i < 17 ? i : i < 30 ? i - 17 : i < 43 ? i - 30 : i - 43;
        const int screenX[4] = {23, 216, 404, 599};
        const int firstY[4] = {98, 210, 210, 98};
        const int sourceY = column == 0 || column == 3 ? 28 * k : 112 + 28 * k;
        CopyBufferRectTransparent(175 * column, 175 * column + 174, sourceY, sourceY + 27,
                                  screenX[column], firstY[column] + 28 * k + 27, sheet, working);
    }
    EXPECT_EQ(KeyPixels(working), 0);
    EXPECT_NE(GetBufferView(working).pixels[300 * 800 + 400], MakePixel(0, 0, 0));
}

} // namespace
} // namespace art_test
