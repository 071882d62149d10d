// The screen's scaling into the window: one mapping for every rectangle, so that what is scaled
// a rectangle at a time is exactly the whole frame scaled.
#include "platform/window/ScreenScaler.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Picture {
    int width;
    int height;
    std::vector<Pixel> pixels;

    Picture(int w, int h, Pixel colour = 0)
        : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), colour) {}

    ScreenCopy Copy(int left, int top, int right, int bottom) const {
        return ScreenCopy{pixels.data(), width, height,       left,        top,
                          left,          top,   right - left, bottom - top};
    }
    Pixel& At(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    Pixel At(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

Picture Noise(int width, int height, unsigned seed) {
    Picture picture(width, height);
    std::mt19937 random(seed);
    for (Pixel& pixel : picture.pixels) {
        pixel = random() & 0xFFFFFF;
    }
    return picture;
}

void ScaleRectangle(ScreenScaler& scaler, const Picture& screen, Picture& view, int left, int top,
                    int right, int bottom) {
    scaler.Scale(screen.Copy(left, top, right, bottom), scaler.Reach(left, top, right, bottom),
                 view.pixels.data(), view.width);
}

Picture ScaleWhole(const Picture& screen, int viewWidth, int viewHeight) {
    ScreenScaler scaler;
    scaler.Configure(screen.width, screen.height, viewWidth, viewHeight);
    Picture view(viewWidth, viewHeight);
    ScaleRectangle(scaler, screen, view, 0, 0, screen.width, screen.height);
    return view;
}

} // namespace

TEST(ScreenScalerTest, BlendsNeighboursByTheDistanceOfEachWindowPixelsCentre) {
    Picture screen(2, 1);
    screen.At(1, 0) = 0xFFFFFF;
    const Picture view = ScaleWhole(screen, 4, 1);
    EXPECT_EQ(view.pixels, (std::vector<Pixel>{0x000000, 0x3F3F3F, 0xBFBFBF, 0xFFFFFF}));
}

// Each window pixel worked out alone: its centre, in 256ths of a screen pixel, falls between two
// screen pixels each way (the edge pixel alone at the edges); the two rows are blended first,
// then the two columns, each channel rounded down.
Pixel ReferencePixel(const Picture& screen, int viewWidth, int viewHeight, int x, int y) {
    const auto tap = [](int t, int screenSize, int viewSize) {
        const long long centre = (2LL * t + 1) * screenSize * 256 / (2LL * viewSize) - 128;
        const long long clamped = std::clamp(centre, 0LL, (screenSize - 1) * 256LL);
        const int index = int(clamped / 256);
        return std::pair<int, int>{index, index + 1 < screenSize ? int(clamped % 256) : 0};
    };
    const auto [column, columnWeight] = tap(x, screen.width, viewWidth);
    // Named values, not a structured binding: the lambdas below capture them.
    const std::pair<int, int> rowTap = tap(y, screen.height, viewHeight);
    const int row = rowTap.first;
    const int rowWeight = rowTap.second;
    const auto at = [&](int cx, int cy) {
        return screen.pixels[std::size_t(std::min(cy, screen.height - 1)) * screen.width +
                             std::size_t(std::min(cx, screen.width - 1))];
    };
    Pixel result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const auto channel = [&](int cx, int cy) { return int(at(cx, cy) >> shift) & 0xFF; };
        const auto down = [&](int cx) {
            return (channel(cx, row) * (256 - rowWeight) + channel(cx, row + 1) * rowWeight) >> 8;
        };
        const int mixed =
            (down(column) * (256 - columnWeight) + down(column + 1) * columnWeight) >> 8;
        result |= Pixel(mixed) << shift;
    }
    return result;
}

// Whatever vector width the processor offers, every pixel of the window, the edges and the ends
// of each row included, is what the blend gives pixel by pixel.
TEST(ScreenScalerTest, EveryWindowPixelIsTheBlendOfItsFourScreenPixels) {
    const Picture screen = Noise(800, 600, 4);
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{1024, 768}, {1366, 1024}, {1023, 767}, {640, 480}}) {
        const Picture view = ScaleWhole(screen, width, height);
        int wrong = 0;
        for (int y = 0; y < height && wrong < 5; ++y) {
            for (int x = 0; x < width && wrong < 5; ++x) {
                const Pixel expected = ReferencePixel(screen, width, height, x, y);
                if (view.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] != expected) {
                    ADD_FAILURE() << width << "x" << height << " at " << x << "," << y;
                    ++wrong;
                }
            }
        }
    }
}

TEST(ScreenScalerTest, KeepsTheScreenAtItsOwnSizeAndAPlainColourPlainAtAnyScale) {
    const Picture screen = Noise(800, 600, 1);
    EXPECT_EQ(ScaleWhole(screen, 800, 600).pixels, screen.pixels);

    const Picture felt(800, 600, 0x1E6B32);
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{
             {1024, 768}, {1280, 960}, {512, 384}, {1366, 1024}, {801, 601}}) {
        const Picture view = ScaleWhole(felt, width, height);
        EXPECT_EQ(std::count(view.pixels.begin(), view.pixels.end(), Pixel(0x1E6B32)),
                  std::ptrdiff_t(view.pixels.size()))
            << width << "x" << height;
    }
}

// Rectangles scaled one by one, the picture changed between them, leave the window exactly as
// the whole changed picture scaled at once: nothing outside a rectangle's reach depends on it,
// and nothing inside it is blended differently.
TEST(ScreenScalerTest, ARectangleScaledAloneMatchesTheWholeFrameWithoutASeam) {
    struct Rectangle {
        int left, top, right, bottom;
    };
    const std::vector<Rectangle> rectangles = {{0, 0, 1, 1},         {799, 599, 800, 600},
                                               {100, 100, 171, 196}, {0, 300, 800, 301},
                                               {401, 0, 402, 600},   {250, 250, 560, 590}};
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1024, 768}, {640, 480}}) {
        Picture screen = Noise(800, 600, 2);
        ScreenScaler scaler;
        scaler.Configure(800, 600, width, height);
        Picture view = ScaleWhole(screen, width, height);
        std::mt19937 random(3);
        for (const Rectangle& r : rectangles) {
            for (int y = r.top; y < r.bottom; ++y) {
                for (int x = r.left; x < r.right; ++x) {
                    screen.At(x, y) = random() & 0xFFFFFF;
                }
            }
            ScaleRectangle(scaler, screen, view, r.left, r.top, r.right, r.bottom);
            EXPECT_EQ(view.pixels, ScaleWhole(screen, width, height).pixels)
                << width << "x" << height << ", after the rectangle at " << r.left << "," << r.top;
        }
    }
}

// A copy from another place of its buffer: the window shows the buffer's pixels where the copy
// puts them, and pixels the buffer lacks around it repeat its edge.
TEST(ScreenScalerTest, ACopyFromElsewhereInASmallerBufferIsScaledWhereItIsShown) {
    Picture small(10, 10, 0x0000FF);
    ScreenScaler scaler;
    scaler.Configure(800, 600, 1600, 1200);
    Picture view(1600, 1200);
    const ScreenCopy copy{small.pixels.data(), 10, 10, 0, 0, 400, 300, 10, 10};
    const ScreenScaler::Area area = scaler.Reach(400, 300, 410, 310);
    scaler.Scale(copy, area, view.pixels.data(), view.width);
    EXPECT_EQ(view.At(810, 610), Pixel(0x0000FF));
    EXPECT_EQ(view.At(area.left, area.top), Pixel(0x0000FF));
    EXPECT_EQ(view.At(area.right - 1, area.bottom - 1), Pixel(0x0000FF));
    EXPECT_EQ(view.At(area.left - 1, 610), Pixel(0));
    EXPECT_EQ(view.At(790, 610), Pixel(0));
}

// A picture scaled on its own and floated over the scaled table shows as the table with the
// picture drawn into it, scaled as a whole: over a plain table within the blends' rounding,
// and over any table exactly wherever the picture does not reach.
TEST(ScreenScalerTest, AFloatingPictureShowsAsThePictureDrawnIntoTheScreenAndScaled) {
    constexpr Pixel Key = 0xFF00FF;
    const std::vector<Pixel> keys{Key};
    Picture card = Noise(13, 9, 8);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {12, 8}, {6, 4}, {7, 4}}) {
        card.At(x, y) = Key; // two corners and a hole
    }
    struct Case {
        int viewWidth;
        int viewHeight;
        int x;
        int y;
    };
    for (const bool plain : {true, false}) {
        const Picture table = plain ? Picture(80, 60, 0x1E6B2A) : Noise(80, 60, 7);
        for (const Case& c : std::vector<Case>{{102, 76, 20, 15},
                                               {102, 76, 0, 0},
                                               {102, 76, 67, 51},
                                               {80, 60, 31, 22},
                                               {137, 61, 40, 10},
                                               {64, 48, 33, 27}}) {
            SCOPED_TRACE(std::string(plain ? "plain" : "noise") + " table, " +
                         std::to_string(c.viewWidth) + "x" + std::to_string(c.viewHeight) + " at " +
                         std::to_string(c.x) + "," + std::to_string(c.y));
            Picture drawnIn = table;
            for (int row = 0; row < card.height; ++row) {
                for (int column = 0; column < card.width; ++column) {
                    if (card.At(column, row) != Key) {
                        drawnIn.At(c.x + column, c.y + row) = card.At(column, row);
                    }
                }
            }
            const Picture expected = ScaleWhole(drawnIn, c.viewWidth, c.viewHeight);

            ScreenScaler scaler;
            scaler.Configure(table.width, table.height, c.viewWidth, c.viewHeight);
            Picture view = ScaleWhole(table, c.viewWidth, c.viewHeight);
            const ScreenCopy picture = card.Copy(0, 0, card.width, card.height);
            ScreenScaler::Area placed;
            FloatingPicture::Sprite sprite =
                scaler.ScaleSprite(FloatingPicture::Keyed(picture, keys), c.x, c.y, placed);
            Picture composed(sprite.width, sprite.height);
            FloatingPicture floating;
            floating.Show(std::move(sprite), placed.left, placed.top,
                          FloatSurface{view.pixels.data(), view.width, view.width, view.height},
                          FloatSurface{composed.pixels.data(), composed.width, composed.width,
                                       composed.height});
            for (int y = placed.top; y < placed.bottom; ++y) {
                for (int x = placed.left; x < placed.right; ++x) {
                    view.At(x, y) = composed.At(x - placed.left, y - placed.top);
                }
            }

            int wrong = 0;
            for (int y = 0; y < c.viewHeight && wrong < 5; ++y) {
                for (int x = 0; x < c.viewWidth && wrong < 5; ++x) {
                    const Pixel got = view.At(x, y);
                    const Pixel want = expected.At(x, y);
                    const bool inside = x >= placed.left && x < placed.right && y >= placed.top &&
                                        y < placed.bottom;
                    if (inside && !plain) {
                        continue;
                    }
                    int worst = 0;
                    for (int shift = 0; shift < 24; shift += 8) {
                        worst = std::max(worst, std::abs(int((got >> shift) & 0xFF) -
                                                         int((want >> shift) & 0xFF)));
                    }
                    if (got >> 24 != 0 || worst > (inside ? 3 : 0)) {
                        ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << got
                                      << " instead of " << want << std::dec;
                        ++wrong;
                    }
                }
            }
        }
    }
}
