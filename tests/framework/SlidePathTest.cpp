/*
 * Checks the path of a sliding card: how many frames it takes, where each frame lies, and that it
 * ends exactly on the target. Frame 0 is the start and the last frame is the target, so a path of
 * n frames has n - 1 moves.
 */
#include "framework/SlidePath.h"

#include <gtest/gtest.h>

namespace {

struct FramesCase {
    int fromX, fromY, toX, toY;
    bool fast;
    int frames;
};

// The longer axis sets the count: its distance divided by 3, or by 10 when fast, rounded down and
// at least 1. So 100 slow gives 33, and 550 fast gives 55.
const FramesCase kFrames[] = {
    {0, 0, 30, 0, false, 10}, {0, 0, 30, 0, true, 3},        {0, 0, 100, 7, false, 33},
    {5, 5, 5, 5, false, 1},   {0, 0, 0, -45, false, 15},     {0, 0, 2, 0, false, 1},
    {0, 0, 7, 100, true, 10}, {100, 80, 650, 275, true, 55},
};

TEST(SlidePathTest, FrameCounts) {
    for (const FramesCase& c : kFrames) {
        SCOPED_TRACE(testing::Message() << c.fromX << "," << c.fromY << " -> " << c.toX << ","
                                        << c.toY << (c.fast ? " fast" : " slow"));
        const SlidePath path(c.fromX, c.fromY, c.toX, c.toY, c.fast);
        EXPECT_EQ(path.Frames(), c.frames);
        // With a single frame, frame 0 is already the target, so the start is not shown.
        if (path.Frames() > 1) {
            EXPECT_EQ(path.FramePosition(0), (SlidePoint{c.fromX, c.fromY}));
        }
        EXPECT_EQ(path.FramePosition(path.Frames() - 1), (SlidePoint{c.toX, c.toY}));
    }
}

TEST(SlidePathTest, LeftoverPixelsArePaidBackFromTheStart) {
    const SlidePath path(0, 0, 100, 7, false);
    // x: 3 a frame plus the one leftover pixel on the first move; y: one pixel on each of the
    // first seven moves.
    EXPECT_EQ(path.FramePosition(1), (SlidePoint{4, 1}));
    EXPECT_EQ(path.FramePosition(2), (SlidePoint{7, 2}));
    EXPECT_EQ(path.FramePosition(7), (SlidePoint{22, 7}));
    EXPECT_EQ(path.FramePosition(8), (SlidePoint{25, 7}));
    // 31 moves of 3 plus the leftover pixel make 94. The last frame is the target itself, so the
    // final move covers 6 pixels.
    EXPECT_EQ(path.FramePosition(31), (SlidePoint{94, 7}));
    EXPECT_EQ(path.FramePosition(32), (SlidePoint{100, 7}));
}

TEST(SlidePathTest, EveryStepMovesTowardTheTargetInAllDirections) {
    const SlidePoint ends[] = {{0, 0}, {250, 40}, {-120, 300}, {33, -290}, {-5, -5}};
    for (const SlidePoint& from : ends) {
        for (const SlidePoint& to : ends) {
            for (bool fast : {false, true}) {
                const SlidePath path(from.x, from.y, to.x, to.y, fast);
                SlidePoint previous = path.FramePosition(0);
                for (int i = 1; i < path.Frames(); ++i) {
                    const SlidePoint here = path.FramePosition(i);
                    // Equal distances are allowed, since the shorter axis may arrive early or
                    // stand still for a frame.
                    EXPECT_LE(std::abs(to.x - here.x), std::abs(to.x - previous.x));
                    EXPECT_LE(std::abs(to.y - here.y), std::abs(to.y - previous.y));
                    previous = here;
                }
            }
        }
    }
}

} // namespace
