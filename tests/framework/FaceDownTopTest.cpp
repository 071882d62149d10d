#include "framework/PileLookup.h"

#include <gtest/gtest.h>

namespace {

// Three columns fanned 15 pixels down from (100 + 70c, 200): column 0 all face down, column 1
// with a face-up top, column 2 empty.
TEST(FaceDownTopTest, FindsOnlyAnAllFaceDownColumnUnderThePress) {
    const int32_t counts[] = {3, 2, 0};
    const int32_t faceDown[] = {3, 1, 0};
    auto place = [](int c, int i) { return Point{100 + 70 * c, 200 + 15 * i}; };
    struct PressCase {
        int x, y, column;
    };
    const PressCase cases[] = {
        {110, 240, 0},  // on column 0's top card (y 230..311)
        {110, 225, -1}, // on a card under it
        {180, 230, -1}, // column 1's top is face up
        {250, 210, -1}, // column 2 is empty
        {151, 240, 0},  // the right edge's last pixel
        {152, 240, -1}, // one past it
    };
    for (const PressCase& c : cases) {
        EXPECT_EQ(FaceDownTopAt(c.x, c.y, 3, counts, faceDown, place), c.column)
            << c.x << "," << c.y;
    }
    EXPECT_EQ(FaceDownTopAt(110, 240, 0, counts, faceDown, place), -1) << "no columns searched";
}

} // namespace
