// A picture floating over a surface: wherever it moves, what shows is the surface with the
// picture over it, and the surface itself is never written.
#include "platform/kit/FloatingPicture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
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

// What shows: the surface, and the composed picture at its place.
Grid View(const Grid& surface, const FloatingPicture& floating, const Grid& composed) {
    Grid shown = surface;
    const PixelRect place = floating.Place();
    for (int y = 0; y < SurfaceHeight; ++y) {
        for (int x = 0; x < SurfaceWidth; ++x) {
            if (floating.Shown() && place.Holds(PixelRect{x, y, x + 1, y + 1})) {
                shown.At(x, y) = composed.At(int(x - place.left), int(y - place.top));
            }
        }
    }
    return shown;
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

} // namespace

TEST(FloatingPictureTest, WhereverItMovesThePictureShowsOverTheSurfaceWhichStaysUntouched) {
    Grid table = Table(0x000100);
    const Grid untouched = table;
    Grid composed(4, 3);
    FloatingPicture floating;
    floating.Show(KeyedCard(), 2, 2, table.Surface(), composed.Surface());
    ASSERT_EQ(Difference(View(table, floating, composed), Expected(untouched, 2, 2)), "same");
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
        const PixelRect before = floating.Place();
        const PixelRect was = floating.MoveTo(move.x, move.y, table.Surface(), composed.Surface());
        EXPECT_EQ(was.left, before.left);
        EXPECT_EQ(was.top, before.top);
        EXPECT_EQ(Difference(View(table, floating, composed), Expected(untouched, move.x, move.y)),
                  "same");
        EXPECT_EQ(Difference(table, untouched), "same") << "the surface was written";
    }
    const PixelRect was = floating.Hide();
    EXPECT_EQ(was.left, 6);
    EXPECT_EQ(was.top, 4);
    EXPECT_FALSE(floating.Shown());
    EXPECT_TRUE(floating.MoveTo(3, 3, table.Surface(), composed.Surface()).IsEmpty())
        << "moved when not shown";
}

TEST(FloatingPictureTest, WhatIsDrawnAgainUnderThePictureShowsThroughIt) {
    Grid table = Table(0x000100);
    Grid composed(4, 3);
    FloatingPicture floating;
    floating.Show(KeyedCard(), 4, 4, table.Surface(), composed.Surface());
    // The table changes under the picture and around it, and that area is drawn again.
    const PixelRect redrawn{3, 3, 7, 6};
    for (std::int64_t y = redrawn.top; y < redrawn.bottom; ++y) {
        for (std::int64_t x = redrawn.left; x < redrawn.right; ++x) {
            table.At(int(x), int(y)) = 0x00FF00 + Pixel(x + y);
        }
    }
    floating.Redrawn(redrawn, table.Surface(), composed.Surface());
    EXPECT_EQ(Difference(View(table, floating, composed), Expected(table, 4, 4)), "same")
        << "the corner still shows the old table";
    floating.MoveTo(10, 7, table.Surface(), composed.Surface());
    EXPECT_EQ(Difference(View(table, floating, composed), Expected(table, 10, 7)), "same");
}

TEST(FloatingPictureTest, APartlyCoveringPixelBlendsWithWhatLiesUnder) {
    Grid table(2, 1);
    table.At(0, 0) = 0x204060;
    table.At(1, 0) = 0xFFFFFF;
    FloatingPicture::Sprite sprite;
    sprite.width = 2;
    sprite.height = 1;
    // Half of a 0x8040C0 pixel over each: its colour already halved.
    sprite.colour = {0x402060, 0x402060};
    sprite.cover = {128, 128};
    sprite.SplitRows();
    Grid composed(2, 1);
    FloatingPicture floating;
    floating.Show(sprite, 0, 0, table.Surface(), composed.Surface());
    EXPECT_EQ(composed.At(0, 0), Pixel(0x402060 + 0x102030));
    EXPECT_EQ(composed.At(1, 0), Pixel(0x402060 + 0x7F7F7F));
}

// Rows whose soft edges lie on both sides of the solid run, only on one side, or across the whole
// row: wherever the picture lies, even partly off the surface, and whatever part is drawn again,
// each pixel shows its own colour over the pixel under it.
TEST(FloatingPictureTest, SoftEdgesBlendWithWhatLiesUnderThemWhereverThePictureLies) {
    constexpr int Width = 6;
    constexpr int Height = 4;
    const std::vector<std::uint16_t> covers{
        10,  40,  90,  90,  40,  10,  // no solid run
        64,  256, 256, 256, 256, 128, // an edge each side
        256, 256, 256, 256, 256, 256, // solid throughout
        0,   200, 256, 256, 256, 256, // edges on the left only
    };
    FloatingPicture::Sprite sprite;
    sprite.width = Width;
    sprite.height = Height;
    sprite.cover = covers;
    for (int i = 0; i < Width * Height; ++i) {
        // A colour of 0x80..., premultiplied by its cover.
        const std::uint32_t cover = covers[std::size_t(i)];
        const Pixel full = 0x80C040 + Pixel(i);
        sprite.colour.push_back(MakePixel(int(PixelRed(full) * cover / 256),
                                          int(PixelGreen(full) * cover / 256),
                                          int(PixelBlue(full) * cover / 256)));
    }
    sprite.SplitRows();
    const auto expectedAt = [&](const Grid& table, int left, int top, int x, int y) {
        const int sx = x - left;
        const int sy = y - top;
        const Pixel under = table.At(x, y);
        if (sx < 0 || sy < 0 || sx >= Width || sy >= Height) {
            return under;
        }
        const std::size_t i = std::size_t(sy * Width + sx);
        const int keep = 256 - covers[i];
        const Pixel colour = sprite.colour[i];
        return MakePixel(PixelRed(colour) + PixelRed(under) * keep / 256,
                         PixelGreen(colour) + PixelGreen(under) * keep / 256,
                         PixelBlue(colour) + PixelBlue(under) * keep / 256);
    };
    const auto firstWrong = [&](const Grid& shown, const Grid& table, int left, int top) {
        for (int y = 0; y < SurfaceHeight; ++y) {
            for (int x = 0; x < SurfaceWidth; ++x) {
                if (shown.At(x, y) != expectedAt(table, left, top, x, y)) {
                    return "differs at " + std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        return std::string("same");
    };

    Grid table = Table(0x102030);
    Grid composed(Width, Height);
    FloatingPicture floating;
    floating.Show(sprite, 3, 2, table.Surface(), composed.Surface());
    EXPECT_EQ(firstWrong(View(table, floating, composed), table, 3, 2), "same");
    for (const auto& [left, top] : {std::pair{-2, 0}, {12, 9}, {7, 5}}) {
        floating.MoveTo(left, top, table.Surface(), composed.Surface());
        EXPECT_EQ(firstWrong(View(table, floating, composed), table, left, top), "same")
            << "moved to " << left << "," << top;
    }
    // The surface drawn again under the left edges only, and then under the right ones.
    for (const PixelRect& redrawn : {PixelRect{7, 5, 9, 9}, PixelRect{11, 4, 13, 8}}) {
        for (std::int64_t y = redrawn.top; y < redrawn.bottom; ++y) {
            for (std::int64_t x = redrawn.left; x < redrawn.right; ++x) {
                table.At(int(x), int(y)) = 0x0A0B0C + Pixel(x * y);
            }
        }
        floating.Redrawn(redrawn, table.Surface(), composed.Surface());
        EXPECT_EQ(firstWrong(View(table, floating, composed), table, 7, 5), "same")
            << "drawn again at " << redrawn.left << "," << redrawn.top;
    }
}
