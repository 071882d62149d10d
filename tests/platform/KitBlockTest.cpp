// Raw blocks: true sizes, round trips, refusal of short blocks, clipping at the buffer's edges.

#include "tests/platform/KitTestSupport.h"

#include <cstring>
#include <vector>

namespace {

constexpr Pixel kBlank = MakePixel(9, 9, 9);

TEST(BlockSizeTest, CountsFourBytesAPixel) {
    EXPECT_EQ(GetBlockSize(800, 600), 800u * 600u * 4u);
    EXPECT_EQ(GetBlockSize(53, 83), 53u * 83u * 4u);
    // A zero or negative dimension gives size 0, not a negative product turned into a huge
    // unsigned one.
    EXPECT_EQ(GetBlockSize(0, 10), 0u);
    EXPECT_EQ(GetBlockSize(-1, 10), 0u);
}

TEST_F(KitTest, BlockRoundTripRestoresTheRectangleAndNothingElse) {
    const int buffer = MakePatternBuffer(20, 10);
    SetActiveBuffer(buffer);
    // Both bounds are inclusive: columns 3..8 and rows 2..5 make 6 x 4 pixels, or 96 bytes.
    std::vector<std::uint8_t> block(GetBlockSize(6, 4));
    GetBlock(block, 3, 8, 2, 5);
    // The block holds the rectangle's rows, top row first.
    Pixel first = 0;
    std::memcpy(&first, block.data(), sizeof first);
    EXPECT_EQ(first, PatternPixel(3, 2));
    // Row 3, column 5 of the block is pixel 23, at byte 92: the last pixel of the 96 bytes.
    std::memcpy(&first, block.data() + (6 * 3 + 5) * 4, sizeof first);
    EXPECT_EQ(first, PatternPixel(8, 5));

    // Wiping the buffer first means that a pattern pixel found later can have come only from
    // PutBlock.
    FillActiveBuffer(kBlank);
    PutBlock(block, 3, 8, 2, 5);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 3 && x <= 8 && y >= 2 && y <= 5;
            ASSERT_EQ(PixelOf(buffer, x, y), inside ? PatternPixel(x, y) : kBlank) << x << "," << y;
        }
    }
}

TEST_F(KitTest, BlockThatIsTooSmallIsRefused) {
    const int buffer = MakePatternBuffer(4, 4);
    SetActiveBuffer(buffer);
    // The block has 63 bytes where 64 are needed. The 0xAB filler shows whether GetBlock wrote a
    // partial result before it refused.
    std::vector<std::uint8_t> block(GetBlockSize(4, 4) - 1, 0xAB);
    GetBlock(block, 0, 3, 0, 3);
    EXPECT_EQ(block, std::vector<std::uint8_t>(block.size(), 0xAB));
    PutBlock(block, 0, 3, 0, 3);
    EXPECT_EQ(PixelOf(buffer, 0, 0), PatternPixel(0, 0));
}

// Bounds are inclusive and may lie outside the 6 x 5 buffer the test makes.
struct EdgeCase {
    const char* name;
    int x1, x2, y1, y2;
};

class BlockEdgeTest : public KitTest, public ::testing::WithParamInterface<EdgeCase> {};

// A block reaching past an edge moves only the pixels inside the buffer, each to its own place in
// the block, and leaves the rest of the block untouched.
TEST_P(BlockEdgeTest, ClipsToTheBuffer) {
    const EdgeCase& c = GetParam();
    const int buffer = MakePatternBuffer(6, 5);
    SetActiveBuffer(buffer);
    // Inclusive bounds need the + 1: "Left" runs from -3 to 2, which is 6 columns.
    const int width = c.x2 - c.x1 + 1;
    const int height = c.y2 - c.y1 + 1;
    std::vector<Pixel> block(static_cast<std::size_t>(width * height), kBlank);
    // The kit takes bytes while the checks compare whole pixels, so both look at the same storage.
    std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(block.data()), block.size() * 4);
    GetBlock(bytes, c.x1, c.x2, c.y1, c.y2);
    for (int y = c.y1; y <= c.y2; ++y) {
        for (int x = c.x1; x <= c.x2; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < 6 && y < 5;
            // The block index counts from the requested corner, not the clipped one. In "Left",
            // buffer pixel (0, 1) sits at index 3, and indices 0 to 2 stay blank.
            ASSERT_EQ(block[static_cast<std::size_t>((y - c.y1) * width + x - c.x1)],
                      inside ? PatternPixel(x, y) : kBlank)
                << x << "," << y;
        }
    }
    FillActiveBuffer(0);
    // The block still holds blank pixels for the places outside the buffer. Clearing to 0
    // beforehand makes any of them that lands inside show up as a mismatch.
    PutBlock(bytes, c.x1, c.x2, c.y1, c.y2);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
            ASSERT_EQ(PixelOf(buffer, x, y), inside ? PatternPixel(x, y) : 0u) << x << "," << y;
        }
    }
}

// "AllFour" wraps an 8 x 7 block around the whole buffer, and "Outside" shares no pixel with it,
// so nothing may move in either direction.
INSTANTIATE_TEST_SUITE_P(
    Edges, BlockEdgeTest,
    ::testing::Values(EdgeCase{"Left", -3, 2, 1, 3}, EdgeCase{"Top", 1, 3, -2, 1},
                      EdgeCase{"Right", 4, 8, 1, 3}, EdgeCase{"Bottom", 1, 3, 3, 7},
                      EdgeCase{"AllFour", -1, 6, -1, 5}, EdgeCase{"Outside", 10, 12, 10, 12}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(KitTest, BlocksNeedAnActiveBuffer) {
    // No buffer is selected here, so the filler must survive although the block is large enough.
    std::vector<std::uint8_t> block(GetBlockSize(2, 2), 0x11);
    GetBlock(block, 0, 1, 0, 1);
    EXPECT_EQ(block, std::vector<std::uint8_t>(block.size(), 0x11));
}

} // namespace
