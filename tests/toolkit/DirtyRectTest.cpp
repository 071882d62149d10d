// The dirty-rectangle list: merging with the newest entry only, presentation order and the
// copies that reach the screen.

#include "platform/kit/MemoryPresenter.h"
#include "tests/platform/KitTestSupport.h"
#include "toolkit/GraphicsManager.h"

#include <vector>

namespace {

using Presented = MemoryPresenter::Presented;

// A row of the merge table: the rectangles are added in order to a fresh manager, and the whole
// queue is compared afterwards, so both a wrong merge and a wrong order show up.
struct MergeCase {
    const char* name;
    std::vector<ScreenRect> added;
    std::vector<ScreenRect> queued; // newest first
};

// Overlap is strict, so rectangles that only share column or row 50 stay apart. A merged entry
// remains the newest and can grow again: in the chain, the right side goes from 50 to 70 and then
// to 90. An older entry is left alone even when it overlaps, as a is once b has been added.
TEST(DirtyRectTest, OnlyTheNewestRectangleMergesWithAnOverlappingOne) {
    const ScreenRect a{10, 10, 50, 50};
    const ScreenRect b{100, 100, 150, 150};
    const MergeCase cases[] = {
        {"OverlappingBecomeTheirBoundingBox", {a, {40, 40, 80, 60}}, {{10, 10, 80, 60}}},
        {"ContainedLeavesTheBoxAsItIs", {a, {20, 20, 30, 30}}, {a}},
        {"OlderOverlapIsNotLookedAt", {a, b, {45, 45, 60, 60}}, {{45, 45, 60, 60}, b, a}},
        {"SharedEdgeColumnDoesNotMerge", {a, {50, 10, 90, 50}}, {{50, 10, 90, 50}, a}},
        {"SharedEdgeRowDoesNotMerge", {a, {10, 50, 50, 90}}, {{10, 50, 50, 90}, a}},
        {"OnePixelWideIsEmptyAndQueuedOnItsOwn", {a, {20, 20, 20, 40}}, {{20, 20, 20, 40}, a}},
        {"ChainOfOverlapsGrowsOneEntry",
         {a, {45, 10, 70, 20}, {65, 10, 90, 20}},
         {{10, 10, 90, 50}}},
    };
    for (const MergeCase& c : cases) {
        GraphicsManager manager;
        for (const ScreenRect& r : c.added) {
            manager.AddDirtyRect(r);
        }
        EXPECT_EQ(std::vector<ScreenRect>(manager.DirtyRects().begin(), manager.DirtyRects().end()),
                  c.queued)
            << c.name;
    }
}

// Puts a presenter in memory in place of a screen and gives the working buffer a pattern, so both
// the copied areas and their pixels can be checked.
class PresentTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        SetPresenter(&screen_);
        manager_.workingBuffer = MakePatternBuffer(800, 600);
    }
    void TearDown() override {
        // The presenter is a member of this fixture, so the global pointer to it must be cleared
        // before it is destroyed.
        SetPresenter(nullptr);
        KitTest::TearDown();
    }
    MemoryPresenter screen_;
    GraphicsManager manager_;
};

// Right and bottom are inclusive: 100 to 110 by 100 to 105 is presented as 11 x 6.
TEST_F(PresentTest, PresentsNewestFirstIncludingRightAndBottomAndEmptiesTheList) {
    manager_.AddDirtyRect({10, 20, 30, 40});
    manager_.AddDirtyRect({100, 100, 110, 105});
    // With no buffer active beforehand, the last check proves that presenting selects the working
    // buffer itself.
    DeselectActiveBuffer();
    EXPECT_EQ(manager_.PresentDirtyRects(), 0);
    EXPECT_TRUE(manager_.DirtyRects().empty());
    EXPECT_EQ(screen_.History(), (std::vector<Presented>{{100, 100, 11, 6}, {10, 20, 21, 21}}));
    EXPECT_EQ(screen_.PixelAt(30, 40), PatternPixel(30, 40));
    EXPECT_EQ(screen_.PixelAt(31, 40), 0u);
    EXPECT_EQ(GetActiveBuffer(), manager_.workingBuffer);
}

// Sides are limited to 0 to 799 and 0 to 599 before the size is taken, so -50 to 20 becomes 0 to
// 20, which is 21 columns.
TEST_F(PresentTest, RectanglesAreCutToTheScreen) {
    const struct {
        ScreenRect rect;
        Presented presented;
    } cases[] = {
        {{-50, -50, 20, 10}, {0, 0, 21, 11}},
        {{790, 590, 900, 700}, {790, 590, 10, 10}},
        {{0, 0, 800, 600}, {0, 0, 800, 600}},
        // Empty under the overlap rule: only the pixel at (0, 0) is copied.
        {{300, 300, 300, 310}, {0, 0, 1, 1}},
        {{900, 900, 950, 950}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        screen_.ClearHistory();
        manager_.Present(&c.rect);
        ASSERT_EQ(screen_.History().size(), 1u);
        EXPECT_EQ(screen_.History()[0], c.presented)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    }
}

// A null rectangle stands for the whole screen, which makes queued parts redundant. The history
// still holding one entry at the end shows that a cleared queue presents nothing.
TEST_F(PresentTest, PresentingEverythingDropsTheQueue) {
    manager_.AddDirtyRect({10, 20, 30, 40});
    manager_.Present(nullptr);
    EXPECT_TRUE(manager_.DirtyRects().empty());
    EXPECT_EQ(screen_.History(), (std::vector<Presented>{{0, 0, 800, 600}}));
    EXPECT_EQ(screen_.PixelAt(799, 599), PatternPixel(799, 599));
    manager_.AddDirtyRect({10, 20, 30, 40});
    manager_.ClearDirtyRects();
    EXPECT_EQ(manager_.PresentDirtyRects(), 0);
    EXPECT_EQ(screen_.History().size(), 1u);
}

} // namespace
