// A picture floating over a surface: wherever it moves, the surface shows what lay under it
// with the picture over that, and taking it off leaves the surface as if it had never floated.
#include "platform/kit/FloatingPicture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int SurfaceWidth = 16;
constexpr int SurfaceHeight = 12;
constexpr Pixel Key = 0xFF00FF;

struct Grid {
    int width;
    int height;
    std::vector<Pixel> pixels;

    Grid(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h)) {}
    Pixel& At(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    Pixel At(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    FloatSurface Surface() { return {pixels.data(), width, width, height}; }
};

// Every pixel different, so that a pixel taken from the wrong place shows.
Grid Table(Pixel base) {
    Grid table(SurfaceWidth, SurfaceHeight);
    for (int y = 0; y < SurfaceHeight; ++y) {
        for (int x = 0; x < SurfaceWidth; ++x) {
            table.At(x, y) = base + Pixel(y * SurfaceWidth + x);
        }
    }
    return table;
}

// A 4x3 card with its top-left and bottom-right corners of the colour key.
Grid Card() {
    Grid card(4, 3);
    for (int y = 0; y < card.height; ++y) {
        for (int x = 0; x < card.width; ++x) {
            card.At(x, y) = 0x800000 + Pixel(y * 16 + x);
        }
    }
    card.At(0, 0) = Key;
    card.At(3, 2) = Key;
    return card;
}

FloatingPicture::Sprite KeyedCard() {
    const Grid card = Card();
    const std::vector<Pixel> keys{Key};
    return FloatingPicture::Keyed(ScreenCopy{card.pixels.data(), card.width, card.height, 0, 0, 0,
                                             0, card.width, card.height},
                                  keys);
}

// The table with the card drawn over it at (left, top), as a copy leaving out the key draws it.
Grid Expected(const Grid& table, int left, int top) {
    Grid expected = table;
    const Grid card = Card();
    for (int y = 0; y < card.height; ++y) {
        for (int x = 0; x < card.width; ++x) {
            const int tx = left + x;
            const int ty = top + y;
            if (card.At(x, y) != Key && tx >= 0 && ty >= 0 && tx < SurfaceWidth &&
                ty < SurfaceHeight) {
                expected.At(tx, ty) = card.At(x, y);
            }
        }
    }
    return expected;
}

// "same", or the first pixel that differs.
std::string Difference(const Grid& shown, const Grid& expected) {
    for (int y = 0; y < SurfaceHeight; ++y) {
        for (int x = 0; x < SurfaceWidth; ++x) {
            if (shown.At(x, y) != expected.At(x, y)) {
                return "differs at " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return "same";
}

// Whether every pixel that differs between the two grids lies within `area`.
bool ChangesLieWithin(const Grid& before, const Grid& after, const PixelRect& area) {
    for (int y = 0; y < SurfaceHeight; ++y) {
        for (int x = 0; x < SurfaceWidth; ++x) {
            if (before.At(x, y) != after.At(x, y) && !area.Holds(PixelRect{x, y, x + 1, y + 1})) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST(FloatingPictureTest, EveryMoveShowsTheTableWithThePictureOverItAndOnlyChangesWhatItSays) {
    const Grid table = Table(0x000100);
    Grid shown = table;
    FloatingPicture floating;
    floating.Show(KeyedCard(), 2, 2, shown.Surface());
    ASSERT_EQ(Difference(shown, Expected(table, 2, 2)), "same");
    struct Move {
        int x;
        int y;
        const char* what;
    };
    for (const Move& move : std::vector<Move>{{3, 3, "a step down and right over itself"},
                                              {1, 3, "two back left"},
                                              {1, 1, "two up"},
                                              {9, 6, "clear of where it was"},
                                              {14, 10, "partly past the right and bottom edges"},
                                              {-2, -1, "partly past the left and top edges"},
                                              {6, 4, "back in the middle"},
                                              {6, 4, "not at all"}}) {
        SCOPED_TRACE(move.what);
        const Grid before = shown;
        const PixelRect changed = floating.MoveTo(move.x, move.y, shown.Surface());
        EXPECT_EQ(Difference(shown, Expected(table, move.x, move.y)), "same");
        EXPECT_TRUE(ChangesLieWithin(before, shown, changed));
    }
    const Grid before = shown;
    const PixelRect restored = floating.Hide(shown.Surface());
    EXPECT_EQ(Difference(shown, table), "same");
    EXPECT_TRUE(ChangesLieWithin(before, shown, restored));
    EXPECT_FALSE(floating.Shown());
    EXPECT_TRUE(floating.MoveTo(3, 3, shown.Surface()).IsEmpty()) << "moved when not shown";
    EXPECT_EQ(Difference(shown, table), "same");
}

TEST(FloatingPictureTest, WhatIsDrawnAgainUnderThePictureStaysUnderItAndShowsWhenItMoves) {
    Grid table = Table(0x000100);
    Grid shown = table;
    FloatingPicture floating;
    floating.Show(KeyedCard(), 4, 4, shown.Surface());
    // The table changes under the picture and around it, and that area is drawn again.
    const PixelRect redrawn{3, 3, 7, 6};
    for (std::int64_t y = redrawn.top; y < redrawn.bottom; ++y) {
        for (std::int64_t x = redrawn.left; x < redrawn.right; ++x) {
            table.At(int(x), int(y)) = 0x00FF00 + Pixel(x + y);
            shown.At(int(x), int(y)) = table.At(int(x), int(y));
        }
    }
    floating.Redrawn(redrawn, shown.Surface());
    EXPECT_EQ(Difference(shown, Expected(table, 4, 4)), "same") << "the picture went under";
    floating.MoveTo(10, 7, shown.Surface());
    EXPECT_EQ(Difference(shown, Expected(table, 10, 7)), "same") << "the old table came back";
    floating.Hide(shown.Surface());
    EXPECT_EQ(Difference(shown, table), "same");
}

TEST(FloatingPictureTest, ASecondPictureReplacesTheFirst) {
    const Grid table = Table(0x000100);
    Grid shown = table;
    FloatingPicture floating;
    floating.Show(KeyedCard(), 1, 1, shown.Surface());
    const PixelRect changed = floating.Show(KeyedCard(), 8, 5, shown.Surface());
    EXPECT_EQ(Difference(shown, Expected(table, 8, 5)), "same");
    EXPECT_TRUE(changed.Holds(PixelRect{1, 1, 12, 8})) << "the first picture's place was not told";
    floating.Hide(shown.Surface());
    EXPECT_EQ(Difference(shown, table), "same");
}

TEST(FloatingPictureTest, APartlyCoveringPixelBlendsWithWhatLiesUnder) {
    Grid shown(2, 1);
    shown.At(0, 0) = 0x204060;
    shown.At(1, 0) = 0xFFFFFF;
    FloatingPicture::Sprite sprite;
    sprite.width = 2;
    sprite.height = 1;
    // Half of a 0x8040C0 pixel over each: its colour already halved.
    sprite.colour = {0x402060, 0x402060};
    sprite.cover = {128, 128};
    sprite.FindSolidRuns();
    FloatingPicture floating;
    floating.Show(sprite, 0, 0, shown.Surface());
    EXPECT_EQ(shown.At(0, 0), Pixel(0x402060 + 0x102030));
    EXPECT_EQ(shown.At(1, 0), Pixel(0x402060 + 0x7F7F7F));
    floating.Hide(shown.Surface());
    EXPECT_EQ(shown.At(0, 0), Pixel(0x204060));
    EXPECT_EQ(shown.At(1, 0), Pixel(0xFFFFFF));
}
