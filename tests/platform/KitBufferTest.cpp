// Buffer slots, the active buffer, palette entries and the presenter copy.

#include "platform/kit/MemoryPresenter.h"
#include "tests/platform/KitTestSupport.h"

namespace {

// Handles are the slot numbers themselves, counted from 0, and a negative handle reports that no
// slot is left.
TEST_F(KitTest, ThirtyTwoSlotsAreHandedOutLowestFirstAndReused) {
    for (int i = 0; i < kMaxBuffers; ++i) {
        ASSERT_EQ(AllocateBuffer(2, 2), i);
    }
    EXPECT_LT(AllocateBuffer(2, 2), 0);
    // Slot 7 becomes the one gap in a full table. Asking for a different size shows that the
    // reused slot describes the new buffer, not the old 2 x 2 one.
    FreeBuffer(7);
    EXPECT_EQ(AllocateBuffer(3, 3), 7);
    EXPECT_EQ(GetBufferView(7).width, 3);
}

TEST_F(KitTest, RefusesImpossibleSizes) {
    EXPECT_LT(AllocateBuffer(0, 10), 0);
    EXPECT_LT(AllocateBuffer(10, -1), 0);
    // The product is 10,000,000,000 pixels, more than a 32-bit int can hold, so the size must be
    // refused without relying on an int multiplication.
    EXPECT_LT(AllocateBuffer(100000, 100000), 0);
}

TEST_F(KitTest, ActiveBufferFollowsSelectionAndFreeing) {
    const int a = AllocateBuffer(800, 600);
    const int b = AllocateBuffer(212, 84);
    SetActiveBuffer(b);
    // The maxima are the last valid coordinates, one less than the size: 212 columns end at 211.
    EXPECT_EQ(GetMaxX(), 211);
    EXPECT_EQ(GetMaxY(), 83);
    SetActiveBuffer(a);
    EXPECT_EQ(GetMaxX(), 799);
    // Freeing the active buffer leaves none selected; the kit does not fall back to the other live
    // buffer.
    FreeBuffer(a);
    EXPECT_EQ(GetActiveBuffer(), -1);
    // A handle of a failed allocation selects nothing, so drawing cannot land in buffer b.
    SetActiveBuffer(b);
    SetActiveBuffer(-1);
    EXPECT_EQ(GetActiveBuffer(), -1);
    FillActiveBuffer(MakePixel(1, 1, 1));
    EXPECT_EQ(PixelOf(b, 0, 0), 0u);
}

TEST_F(KitTest, NewBufferIsBlack) {
    const int buffer = AllocateBuffer(5, 5);
    EXPECT_EQ(PixelOf(buffer, 4, 4), 0u);
}

struct PaletteCase {
    int index;
    RgbColour colour;
};

TEST(PaletteTest, EntriesFollowTheBuildingRule) {
    // The last two rows lie just outside the palette on either side and give black instead of
    // reading past the table.
    const PaletteCase cases[] = {
        {0, {0, 0, 0}},       {9, {164, 200, 240}},   {10, {0, 0, 0}},
        {16, {170, 85, 0}},   {25, {255, 255, 255}},  {27, {85, 85, 85}},
        {30, {0, 0, 255}},    {31, {64, 0, 255}},     {34, {255, 0, 255}},
        {38, {255, 0, 0}},    {42, {255, 255, 0}},    {46, {0, 255, 0}},
        {50, {0, 255, 255}},  {53, {0, 64, 255}},     {54, {125, 125, 255}},
        {102, {0, 0, 113}},   {245, {44, 48, 64}},    {246, {255, 251, 240}},
        {253, {255, 0, 255}}, {255, {255, 255, 255}}, {-1, {0, 0, 0}},
        {256, {0, 0, 0}}};
    for (const PaletteCase& c : cases) {
        EXPECT_EQ(GetPaletteRgb(c.index), c.colour) << "entry " << c.index;
    }
    // A mapped index must equal the pixel made from the same entry's colour, so indexed and direct
    // colours can be compared.
    EXPECT_EQ(MapPaletteIndex(34), MapRgb(255, 0, 255));
    EXPECT_EQ(MapPaletteIndex(12), MapRgb(0, 170, 0));
}

TEST(PaletteTest, OnlyEntries34And253AreMagenta) {
    for (int i = 0; i < kPaletteSize; ++i) {
        const bool magenta = GetPaletteRgb(i) == RgbColour{255, 0, 255};
        // Comparing the two conditions for equality catches a missing magenta entry as well as an
        // extra one, which would become transparent along with the key.
        EXPECT_EQ(magenta, i == 34 || i == 253) << "entry " << i;
    }
}

TEST_F(KitTest, PasteToScreenPlacesByLowerLeftAndClipsToTheScreen) {
    MemoryPresenter screen(10, 8);
    SetPresenter(&screen);
    const int buffer = MakePatternBuffer(12, 10);
    SetActiveBuffer(buffer);
    // Columns 2..4 and rows 1..3 make a 3 x 3 picture. Its bottom row goes to screen row 2, so its
    // top row is 0 and source pixel (2, 1) appears at (0, 0).
    PasteToScreen(2, 4, 1, 3, 0, 2);
    ASSERT_EQ(screen.History().size(), 1u);
    EXPECT_EQ(screen.History()[0], (MemoryPresenter::Presented{0, 0, 3, 3}));
    EXPECT_EQ(screen.PixelAt(0, 0), PatternPixel(2, 1));
    EXPECT_EQ(screen.PixelAt(2, 2), PatternPixel(4, 3));

    // The whole buffer is larger than the screen: only the screen's part is presented.
    PasteToScreen(0, 11, 0, 9, 0, 9);
    // The 12 x 10 picture starts at (0, 0), so its columns 10 and 11 and rows 8 and 9 fall off the
    // 10 x 8 screen.
    EXPECT_EQ(screen.History().back(), (MemoryPresenter::Presented{0, 0, 10, 8}));
    EXPECT_EQ(screen.PixelAt(9, 7), PatternPixel(9, 7));

    // Off the screen: nothing is presented at all.
    PasteToScreen(0, 3, 0, 3, 20, 20);
    EXPECT_EQ(screen.History().size(), 2u);
    // Detaching the presenter turns later pastes into no-ops, which the unchanged history shows.
    SetPresenter(nullptr);
    PasteToScreen(0, 3, 0, 3, 0, 3);
    EXPECT_EQ(screen.History().size(), 2u);
}

TEST_F(KitTest, AFloatingPictureIsPlacedByLowerLeftMovesOnlyOnTheScreenAndLeavesNothingBehind) {
    MemoryPresenter screen(10, 8);
    SetPresenter(&screen);
    const int table = AllocateBuffer(10, 8);
    FillBuffer(table, MakePixel(0, 90, 0));
    SetActiveBuffer(table);
    PasteToScreen(0, 9, 0, 7, 0, 7);
    const int card = MakePatternBuffer(4, 3);
    // Entry 34 is magenta. Painting the card's top-left pixel with it and flagging the entry gives
    // the card one see-through corner.
    GetBufferView(card).pixels[0] = MapPaletteIndex(34);
    SetTransparentIndex(34, 1);
    SetActiveBuffer(card);

    // The card is 4 x 3 with its lower-left corner at (2, 4), so it covers columns 2..5 and rows
    // 2..4, and card pixel (1, 0) shows at (3, 2).
    ASSERT_EQ(FloatOnScreen(0, 3, 0, 2, 2, 4), 1);
    EXPECT_EQ(screen.PixelAt(2, 2), MakePixel(0, 90, 0)) << "the transparent corner";
    EXPECT_EQ(screen.PixelAt(3, 2), PatternPixel(1, 0));
    EXPECT_EQ(screen.PixelAt(5, 4), PatternPixel(3, 2));
    // At (6, 7) the card fills columns 6..9 and rows 5..7, which is as far right and down as the
    // screen allows.
    MoveFloating(6, 7);
    EXPECT_EQ(screen.PixelAt(3, 2), MakePixel(0, 90, 0)) << "the old place was not restored";
    EXPECT_EQ(screen.PixelAt(9, 7), PatternPixel(3, 2));
    // A move that would take a column past the right edge is ignored.
    MoveFloating(7, 7);
    EXPECT_EQ(screen.PixelAt(9, 7), PatternPixel(3, 2));
    EndFloating();
    // Scanning the whole screen proves that the last place was restored too, not just the first.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(screen.PixelAt(x, y), MakePixel(0, 90, 0)) << x << "," << y;
        }
    }
    SetTransparentIndex(34, 0);

    // Refused: partly off the screen, partly off the buffer, and a screen that cannot float.
    EXPECT_EQ(FloatOnScreen(0, 3, 0, 2, 8, 4), 0);
    EXPECT_EQ(FloatOnScreen(0, 4, 0, 2, 2, 4), 0);
    MemoryPresenter plain(10, 8, false);
    SetPresenter(&plain);
    EXPECT_EQ(FloatOnScreen(0, 3, 0, 2, 2, 4), 0);
    // A refusal must not fall back to presenting the picture in the ordinary way.
    EXPECT_TRUE(plain.History().empty());
    SetPresenter(nullptr);
    EXPECT_EQ(FloatOnScreen(0, 3, 0, 2, 2, 4), 0);
}

} // namespace
