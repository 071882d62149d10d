// The title screen's chooser: where each of the sixty entries lies, and the highlight that
// follows the pointer without leaving anything behind.

#include <gtest/gtest.h>

#include "app/GameChooser.h"
#include "platform/kit/Kit.h"

namespace {

struct Hit {
    int32_t x, y;
    int32_t entry; // game id - 1, -1 for none
};

class ChooserHits : public testing::TestWithParam<Hit> {};

TEST_P(ChooserHits, FindsTheEntryUnderThePoint) {
    GameChooser chooser;
    EXPECT_EQ(chooser.HitTest(GetParam().x, GetParam().y), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(Points, ChooserHits,
                         testing::Values(Hit{23, 98, 0},   // Accordion
                                         Hit{196, 98, 0},  // its last column
                                         Hit{197, 98, -1}, // past it
                                         Hit{23, 124, 0},  // its last row
                                         Hit{23, 125, -1}, // the row between entries
                                         Hit{23, 126, 1},  // Aces Up
                                         Hit{22, 98, -1}, Hit{216, 210, 17}, // Emperor, column 2
                                         Hit{404, 210, 30},                  // Klondike, column 3
                                         Hit{599, 490, 57},                  // Thumb and Pouch
                                         Hit{599, 546, 59},                  // Will o' the Wisp
                                         Hit{300, 150, -1},                  // above column 2
                                         Hit{5, 5, -1}));

TEST(GameChooser, TablesFollowTheFourColumns) {
    GameChooser chooser;
    EXPECT_EQ(chooser.ScreenPoint(16).y, 98 + 28 * 16); // Decade, last of column 1
    EXPECT_EQ(chooser.SourcePoint(29).x, 175);          // King Albert
    EXPECT_EQ(chooser.SourcePoint(29).y, 112 + 28 * 12);
    EXPECT_EQ(chooser.ScreenPoint(43).x, 599); // Pyramid II
    EXPECT_EQ(chooser.SourcePoint(43).y, 0);
}

class ChooserHover : public testing::Test {
protected:
    void SetUp() override {
        ResetGraphicsKit();
        screen = AllocateBuffer(800, 600);
        SetActiveBuffer(screen);
        FillActiveBuffer(Background);
        chooser.Load(); // no picture file here: the highlight picture stays black
    }
    void TearDown() override {
        chooser.Free();
        ResetGraphicsKit();
    }
    Pixel At(int x, int y) const { return GetBufferView(screen).pixels[y * 800 + x]; }

    static constexpr Pixel Background = MakePixel(10, 200, 30);
    int screen = -1;
    GameChooser chooser;
};

TEST_F(ChooserHover, HighlightsTheEntryAndRestoresItWhenThePointerLeaves) {
    EXPECT_TRUE(chooser.Hover(30, 100, screen));
    EXPECT_EQ(chooser.Hovered(), 0);
    EXPECT_NE(At(30, 100), Background);
    EXPECT_FALSE(chooser.Hover(31, 101, screen)); // same entry: nothing changes
    EXPECT_TRUE(chooser.Hover(30, 130, screen));  // onto the next: restores, then highlights
    EXPECT_EQ(chooser.Hovered(), 1);
    EXPECT_EQ(At(30, 100), Background);
    EXPECT_TRUE(chooser.Hover(300, 150, screen)); // onto empty space: only restores
    EXPECT_EQ(chooser.Hovered(), -1);
    for (int y = 98; y < 98 + 56; ++y) {
        for (int x = 23; x < 23 + 175; ++x) {
            ASSERT_EQ(At(x, y), Background) << x << "," << y;
        }
    }
}

TEST_F(ChooserHover, DoesNothingWhenNotLoaded) {
    chooser.Free();
    EXPECT_FALSE(chooser.Hover(30, 100, screen));
    EXPECT_EQ(At(30, 100), Background);
    EXPECT_EQ(chooser.HitTest(30, 100), 0); // hit-testing still works
}
} // namespace
