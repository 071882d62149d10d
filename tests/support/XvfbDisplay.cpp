#include "tests/support/XvfbDisplay.h"

#include <cstdlib>

namespace {
constexpr auto kStartTimeout = std::chrono::seconds(20);
// Xvfb writes the number of the display it chose to this descriptor once it accepts clients.
constexpr int kDisplayFd = 3;
} // namespace

XvfbDisplay::XvfbDisplay(int depth) {
    const std::vector<std::string> argv = {
        "/usr/bin/Xvfb", "-displayfd", std::to_string(kDisplayFd),         "-nolisten", "tcp",
        "-screen",       "0",          "1024x768x" + std::to_string(depth)};
    if (!process_.Start(argv, kDisplayFd)) {
        return;
    }
    if (const auto number = process_.ReadLine(kStartTimeout); number && !number->empty()) {
        name_ = ":" + *number;
        ::setenv("DISPLAY", name_.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
    }
}
