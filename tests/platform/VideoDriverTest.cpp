// Which video drivers the program runs on: those that show nothing only when asked for.

#include "platform/window/VideoDriver.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoDriverTest, DriversThatShowNothingAreTakenOnlyWhenAskedFor) {
    const struct {
        const char* current;
        const char* chosen;
        bool accepted;
    } cases[] = {
        {"offscreen", nullptr, false}, // SDL's fallback without a display
        {"offscreen", "", false},      {"dummy", nullptr, false},  {"offscreen", "offscreen", true},
        {"dummy", "dummy", true}, // the tests' choice
        {"x11", nullptr, true},        {"wayland", nullptr, true}, {"KMSDRM", nullptr, true},
        {"x11", "x11", true},          {nullptr, nullptr, false}, // no driver could be started
        {nullptr, "dummy", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current ? c.current : "none") + " / " +
                     (c.chosen ? c.chosen : "not chosen"));
        EXPECT_EQ(IsAcceptedVideoDriver(c.current, c.chosen), c.accepted);
    }
}

} // namespace
