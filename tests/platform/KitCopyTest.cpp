// Copies between buffers: inclusive rectangles, lower-left placement, clipping at every edge,
// the colour key, and agreement of the fast loops with the reference loop.

#include "platform/kit/Blit.h"
#include "tests/platform/KitTestSupport.h"

#include <random>
#include <vector>

namespace {

// Palette entries 34 and 253 both have this colour, so flagging either one makes it the key.
constexpr Pixel kMagenta = MakePixel(255, 0, 255);
constexpr Pixel kBlank = MakePixel(9, 9, 9);

// The source rectangle x1..x2, y1..y2 is inclusive, and (newX, newY) is where its lower-left
// corner goes in the target.
struct CopyCase {
    const char* name;
    int x1, x2, y1, y2, newX, newY;
};

// What a copy into a blank target from a pattern source must give, pixel by pixel: target pixel
// (tx, ty) shows source pixel (x1 + tx - newX, y2 - (newY - ty)) when that lies in both the
// rectangle and the source.
std::vector<Pixel> ExpectedCopy(const CopyCase& c, int sw, int sh, int tw, int th) {
    std::vector<Pixel> expected(static_cast<std::size_t>(tw * th), kBlank);
    for (int ty = 0; ty < th; ++ty) {
        for (int tx = 0; tx < tw; ++tx) {
            // The wider type is needed for the "HugeCoordinates" case: with y2 = 2147483647, newY
            // = 0 and ty = 7 the sum passes the top of an int.
            const long long sx = static_cast<long long>(c.x1) + tx - c.newX;
            const long long sy = static_cast<long long>(c.y2) - (c.newY - ty);
            // A reversed rectangle needs no special case: no column is both at least 5 and at most
            // 2, so the target stays blank.
            if (sx >= c.x1 && sx <= c.x2 && sy >= c.y1 && sy <= c.y2 && sx >= 0 && sy >= 0 &&
                sx < sw && sy < sh) {
                // The casts lose nothing, because both coordinates have just been checked against
                // the source's size.
                expected[static_cast<std::size_t>(ty * tw + tx)] =
                    PatternPixel(static_cast<int>(sx), static_cast<int>(sy));
            }
        }
    }
    return expected;
}

// Returns a copy, so refilling the buffer later does not change it. Reading width * height pixels
// in one run relies on rows that follow each other without padding.
std::vector<Pixel> Contents(int handle) {
    const BufferView view = GetBufferView(handle);
    return {view.pixels, view.pixels + view.width * view.height};
}

class CopyConventionTest : public KitTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyConventionTest, PlacesInclusiveRectangleByLowerLeftCornerAndClips) {
    const CopyCase& c = GetParam();
    // The source is larger than the target in both directions, so even "WholeSourceAtOrigin" has
    // to be cut.
    const int source = MakePatternBuffer(12, 10);
    const int target = AllocateBuffer(10, 8);
    FillBuffer(target, kBlank);
    CopyBufferRect(c.x1, c.x2, c.y1, c.y2, c.newX, c.newY, source, target);
    EXPECT_EQ(Contents(target), ExpectedCopy(c, 12, 10, 10, 8));

    // The transparent copy with no colour key flagged copies the same pixels.
    FillBuffer(target, kBlank);
    // The target is blanked again first, otherwise pixels left by the opaque copy would hide a
    // transparent copy that did nothing.
    CopyBufferRectTransparent(c.x1, c.x2, c.y1, c.y2, c.newX, c.newY, source, target);
    EXPECT_EQ(Contents(target), ExpectedCopy(c, 12, 10, 10, 8));
}

// In "CutAtTargetTop" four source rows end at target row 1, so they start at row -2, and source
// rows 2 and 3 land on rows 0 and 1. In "CutAtTargetLeft" newX is -3, so source columns 3..5 land
// on columns 0..2. The width of "HugeCoordinates" is 4294967295, which no int can hold, so
// clipping must not compute it in one.
INSTANTIATE_TEST_SUITE_P(Rectangles, CopyConventionTest,
                         ::testing::Values(CopyCase{"SinglePixel", 3, 3, 4, 4, 0, 0},
                                           CopyCase{"TwoByThreeAtLowerLeft", 1, 2, 1, 3, 5, 6},
                                           CopyCase{"WholeSourceAtOrigin", 0, 11, 0, 9, 0, 9},
                                           CopyCase{"CutAtTargetLeft", 0, 5, 0, 3, -3, 5},
                                           CopyCase{"CutAtTargetTop", 0, 5, 0, 3, 2, 1},
                                           CopyCase{"CutAtTargetRight", 0, 5, 0, 3, 7, 5},
                                           CopyCase{"CutAtTargetBottom", 0, 5, 0, 3, 2, 9},
                                           CopyCase{"SourceBeyondLeftAndTop", -4, 3, -2, 3, 1, 6},
                                           CopyCase{"SourceBeyondRightAndBottom", 9, 15, 8, 14, 0,
                                                    7},
                                           CopyCase{"EntirelyOutsideTarget", 0, 3, 0, 3, 20, 20},
                                           CopyCase{"EntirelyOutsideSource", 20, 25, 0, 3, 0, 3},
                                           CopyCase{"ReversedRectangleIsEmpty", 5, 2, 0, 3, 0, 3},
                                           CopyCase{"HugeCoordinates", -2147483647, 2147483647,
                                                    -2147483647, 2147483647, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// One row of three pixels; a skipped pixel shows as blank in the expected row.
struct KeyCase {
    const char* name;
    std::vector<int> flagged; // palette entries flagged as the colour key
    std::vector<Pixel> source;
    std::vector<Pixel> expected; // target row, which starts blank
};

TEST_F(KitTest, TransparentCopySkipsExactlyTheFlaggedColours) {
    // This colour is one step of green away from the key and must be copied, so matching has to be
    // exact.
    const Pixel nearMagenta = MakePixel(255, 1, 255);
    const Pixel red = MakePixel(255, 0, 0);
    const Pixel blue = MakePixel(0, 0, 255);
    // Entry 249 serves as the red key. In the last case the indices lie one step outside the
    // palette on either side and must flag nothing.
    const KeyCase cases[] = {
        {"MagentaEntries", {34, 253}, {kMagenta, nearMagenta, blue}, {kBlank, nearMagenta, blue}},
        {"OneMagentaEntryIsEnough", {253}, {kMagenta, blue, kMagenta}, {kBlank, blue, kBlank}},
        {"NothingFlagged", {}, {kMagenta, nearMagenta, blue}, {kMagenta, nearMagenta, blue}},
        {"TwoDistinctKeys", {34, 249}, {kMagenta, red, blue}, {kBlank, kBlank, blue}},
        {"OutOfRangeEntriesIgnored", {-1, 256}, {kMagenta, red, blue}, {kMagenta, red, blue}},
    };
    for (const KeyCase& c : cases) {
        // Flags persist between copies, so without a reset the keys of one case would also be
        // skipped in the next.
        ResetGraphicsKit();
        for (int index : c.flagged) {
            SetTransparentIndex(index, 1);
        }
        const int source = AllocateBuffer(3, 1);
        const int target = AllocateBuffer(3, 1);
        std::copy(c.source.begin(), c.source.end(), GetBufferView(source).pixels);
        FillBuffer(target, kBlank);
        CopyBufferRectTransparent(0, 2, 0, 0, 0, 0, source, target);
        EXPECT_EQ(Contents(target), c.expected) << c.name;
    }
    // Unflagging brings the key back into the copy.
    SetTransparentIndex(34, 1);
    // A second call with 0 undoes the flag, so magenta is copied like any other colour.
    SetTransparentIndex(34, 0);
    const int source = AllocateBuffer(1, 1);
    const int target = AllocateBuffer(1, 1);
    GetBufferView(source).pixels[0] = kMagenta;
    CopyBufferRectTransparent(0, 0, 0, 0, 0, 0, source, target);
    EXPECT_EQ(PixelOf(target, 0, 0), kMagenta);
}

TEST_F(KitTest, OverlappingCopyWithinOneBufferMovesTheOriginalPixels) {
    const int buffer = MakePatternBuffer(8, 8);
    // Move rows 0..4, columns 0..4 one pixel right and down: the source is read before it is
    // overwritten, whichever direction the copy runs.
    CopyBufferRect(0, 4, 0, 4, 1, 5, buffer, buffer);
    for (int y = 0; y <= 4; ++y) {
        for (int x = 0; x <= 4; ++x) {
            ASSERT_EQ(PixelOf(buffer, x + 1, y + 1), PatternPixel(x, y)) << x << "," << y;
        }
    }
    // This move runs the other way, up and left by two. Pixel (2, 2) goes to (0, 0), and since the
    // first copy it holds the pattern of (1, 1).
    CopyBufferRect(2, 6, 2, 6, 0, 4, buffer, buffer);
    EXPECT_EQ(PixelOf(buffer, 0, 0), PatternPixel(1, 1));
}

TEST_F(KitTest, CopiesWithUnknownBuffersDoNothing) {
    const int target = AllocateBuffer(2, 2);
    FillBuffer(target, kBlank);
    // Three kinds of bad handle are tried: negative, within the slot range but never allocated,
    // and beyond the last slot. The rectangle itself is valid, so the handle alone must stop the
    // copy.
    CopyBufferRect(0, 1, 0, 1, 0, 1, -1, target);
    CopyBufferRect(0, 1, 0, 1, 0, 1, 31, target);
    CopyBufferRectTransparent(0, 1, 0, 1, 0, 1, target, 40);
    EXPECT_EQ(PixelOf(target, 1, 1), kBlank);
}

// The fast loops against the reference on random rectangles, random keys and random contents.
TEST(BlitTest, FastLoopsMatchTheReferenceLoop) {
    // The contents differ from run to run. The trace prints the seed with a failure, and putting
    // that number in its place repeats the same sequence.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // With four colours, a chosen key matches about a quarter of the pixels, so rows mix skipped
    // and copied pixels.
    const Pixel palette[4] = {kMagenta, MakePixel(1, 2, 3), MakePixel(255, 0, 0),
                              MakePixel(200, 100, 50)};
    for (int round = 0; round < 210; ++round) {
        // Every width from 1 to 70 three times: each way a row can end after the vector steps.
        const int width = 1 + round % 70;
        const int height = 1 + static_cast<int>(random() % 20);
        // The pitch may exceed the width by up to 4 pixels, and source and target draw theirs
        // separately, so a loop that confuses the two pitches is caught.
        const int sourcePitch = width + static_cast<int>(random() % 5);
        const int targetPitch = width + static_cast<int>(random() % 5);
        std::vector<Pixel> source(static_cast<std::size_t>(sourcePitch * height));
        for (Pixel& p : source) {
            p = palette[random() % 4];
        }
        std::vector<Pixel> fast(static_cast<std::size_t>(targetPitch * height), kBlank);
        // Both targets start equal, padding included. Comparing whole vectors therefore also finds
        // writes past the end of a row.
        std::vector<Pixel> reference = fast;
        std::vector<Pixel> keys;
        // There are zero, one or two keys, and the two may be the same colour.
        for (int k = 0, count = static_cast<int>(random() % 3); k < count; ++k) {
            keys.push_back(palette[random() % 4]);
        }
        BlitKeyed({source.data(), sourcePitch}, {fast.data(), targetPitch}, width, height, keys);
        BlitReference({source.data(), sourcePitch}, {reference.data(), targetPitch}, width, height,
                      keys);
        ASSERT_EQ(fast, reference) << "round " << round;
        std::vector<Pixel> opaque(fast.size(), kBlank);
        std::vector<Pixel> opaqueReference = opaque;
        BlitOpaque({source.data(), sourcePitch}, {opaque.data(), targetPitch}, width, height);
        // With an empty key list the reference skips nothing and so serves as the model for the
        // opaque loop too.
        BlitReference({source.data(), sourcePitch}, {opaqueReference.data(), targetPitch}, width,
                      height, {});
        ASSERT_EQ(opaque, opaqueReference) << "round " << round;
    }
}

} // namespace
