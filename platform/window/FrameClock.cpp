/*
 * Writes timing lines to standard error, in milliseconds since the process started, when VS_TIMING
 * is set. Mark names an event and arms a flag; the next NoteFrame reports the delay since that
 * event and clears the flag. Later frames print nothing until another Mark, unless VS_TIMING is
 * "frames".
 */
#include "platform/window/FrameClock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unistd.h>

namespace {

// Process start time from /proc (clock ticks since boot), so that time spent before main counts.
double ProcessStartSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The program name stands in parentheses and may itself hold spaces or ')', so the fields are
    // counted from the last one.
    size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        // Field 22 is the start time in clock ticks: 12345 at 100 ticks a second gives 123.45.
        if (index == 22) {
            return double(std::stoull(field)) / double(sysconf(_SC_CLK_TCK));
        }
    }
    return -1;
}

double SecondsSinceBoot() {
    timespec now{};
    // This clock also counts time spent suspended, as the start time in /proc does.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

FrameClock& FrameClock::Current() {
    static FrameClock clock;
    return clock;
}

FrameClock::FrameClock() {
    const char* timing = std::getenv("VS_TIMING");
    enabled = timing != nullptr;
    everyFrame = enabled && std::string_view(timing) == "frames";
}

double FrameClock::Elapsed() const {
    // The start never changes; /proc is read once, and only when timing is on.
    static const double start = ProcessStartSeconds();
    return start < 0 ? 0 : (SecondsSinceBoot() - start) * 1000.0;
}

void FrameClock::Mark(const std::string& event) {
    if (!enabled) {
        return;
    }
    // A second Mark before any frame replaces the first. Marked at 120.0 and drawn at 136.5, the
    // frame reports +16.5 ms.
    lastEvent = event;
    lastEventTime = Elapsed();
    frameAwaited = true;
    std::fprintf(stderr, "timing: %.1f ms %s\n", lastEventTime, event.c_str());
}

void FrameClock::NoteFrame() {
    if (everyFrame) {
        std::fprintf(stderr, "timing: %.1f ms frame\n", Elapsed());
    }
    if (!enabled || !frameAwaited) {
        return;
    }
    frameAwaited = false;
    double now = Elapsed();
    std::fprintf(stderr, "timing: %.1f ms first frame after %s (+%.1f ms)\n", now,
                 lastEvent.c_str(), now - lastEventTime);
}

void FrameClock::ReportPeakMemory() {
    if (!enabled) {
        return;
    }
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::fprintf(stderr, "timing: peak resident memory %s\n", line.substr(6).c_str());
        }
    }
}
