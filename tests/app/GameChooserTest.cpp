// The title screen's chooser: where each of the sixty entries lies, and the highlight that
// follows the pointer without leaving anything behind.

#include <gtest/gtest.h>

#include "app/GameChooser.h"
#include "platform/kit/Kit.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>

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
                                         Hit{5, 5, -1}),
                         [](const auto& hitInfo) {
                             return "At" + std::to_string(hitInfo.param.x) + "x" +
                                    std::to_string(hitInfo.param.y);
                         });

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
        previous = std::filesystem::current_path();
        ResetGraphicsKit();
        screen = AllocateBuffer(800, 600);
        SetActiveBuffer(screen);
        FillActiveBuffer(Background);
    }
    void TearDown() override {
        chooser.Free();
        ResetGraphicsKit();
        std::filesystem::current_path(previous);
    }
    // Loads the chooser with the highlight picture found in `folder`, if it has one.
    void LoadFrom(const std::filesystem::path& folder) {
        std::filesystem::current_path(folder);
        chooser.Load();
    }
    Pixel At(int x, int y) const { return GetBufferView(screen).pixels[y * 800 + x]; }
    // Every pixel of the entry's rectangle shows the background.
    bool EntryIsPlain(int32_t entry) const {
        const GameChooser::Point& p = chooser.ScreenPoint(entry);
        for (int y = p.y; y <= p.y + GameChooser::EntryHeight; ++y) {
            for (int x = p.x; x <= p.x + GameChooser::EntryWidth; ++x) {
                if (At(x, y) != Background) {
                    return false;
                }
            }
        }
        return true;
    }

    static constexpr Pixel Background = MakePixel(10, 200, 30);
    int screen = -1;
    GameChooser chooser;
    TempFolder withoutArtwork;
    std::filesystem::path previous;
};

TEST_F(ChooserHover, HighlightsTheEntryAndRestoresItWhenThePointerLeaves) {
    LoadFrom(VS_DATA_DIR);
    EXPECT_TRUE(chooser.Hover(30, 100, screen));
    EXPECT_EQ(chooser.Hovered(), 0);
    EXPECT_FALSE(EntryIsPlain(0));
    EXPECT_FALSE(chooser.Hover(31, 101, screen)); // same entry: nothing changes
    EXPECT_TRUE(chooser.Hover(30, 130, screen));  // onto the next: restores, then highlights
    EXPECT_EQ(chooser.Hovered(), 1);
    EXPECT_TRUE(EntryIsPlain(0));
    EXPECT_FALSE(EntryIsPlain(1));
    EXPECT_TRUE(chooser.Hover(300, 150, screen)); // onto empty space: only restores
    EXPECT_EQ(chooser.Hovered(), -1);
    EXPECT_TRUE(EntryIsPlain(0));
    EXPECT_TRUE(EntryIsPlain(1));
}

// Without its picture the chooser draws nothing over the title, yet still tells what a click hit.
TEST_F(ChooserHover, AMissingHighlightPictureLeavesTheHighlightsInvisible) {
    LoadFrom(withoutArtwork.Path());
    for (int32_t entry : {0, 1, 59}) {
        const GameChooser::Point& p = chooser.ScreenPoint(entry);
        chooser.Hover(p.x + 5, p.y + 5, screen);
        EXPECT_TRUE(EntryIsPlain(entry)) << entry;
        EXPECT_EQ(chooser.HitTest(p.x + 5, p.y + 5), entry);
    }
}

TEST_F(ChooserHover, DoesNothingWhenNotLoaded) {
    LoadFrom(VS_DATA_DIR);
    chooser.Free();
    EXPECT_FALSE(chooser.Hover(30, 100, screen));
    EXPECT_EQ(At(30, 100), Background);
    EXPECT_EQ(chooser.HitTest(30, 100), 0); // hit-testing still works
}
} // namespace
