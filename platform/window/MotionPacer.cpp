#include "platform/window/MotionPacer.h"

namespace {

constexpr uint64_t kMicrosecondsPerSecond = 1'000'000;

} // namespace

MotionPacer::MotionPacer(int refreshRate) {
    SetRefreshRate(refreshRate);
}

void MotionPacer::SetRefreshRate(int refreshRate) {
    const int rate = refreshRate > 0 ? refreshRate : DefaultRefreshRate;
    if (rate != hertz) {
        // The frames of the old rate say nothing about the new one's.
        scheduleStart.reset();
    }
    hertz = rate;
}

uint64_t MotionPacer::FrameEnd(uint64_t index) const {
    // From the schedule's start each time, so that the period's fraction never adds up.
    return *scheduleStart + (index + 1) * kMicrosecondsPerSecond / uint64_t(hertz);
}

bool MotionPacer::FrameOver(uint64_t now) const {
    return !scheduleStart || now >= FrameEnd(frame);
}

void MotionPacer::StartFrameAt(uint64_t now) {
    if (!FrameOver(now)) {
        return; // other input handed the move on within the frame, which keeps its end
    }
    const uint64_t index =
        scheduleStart ? (now - *scheduleStart) * uint64_t(hertz) / kMicrosecondsPerSecond : 0;
    if (scheduleStart && index == frame + 1) {
        frame = index;
        return;
    }
    // The first move, or one after a frame without any: the schedule starts with it.
    scheduleStart = now;
    frame = 0;
}

void MotionPacer::HandOn(const Message& message, uint64_t now, std::vector<Message>& out) {
    out.push_back(message);
    StartFrameAt(now);
}

void MotionPacer::Offer(const Message& message, uint64_t now, std::vector<Message>& out) {
    if (message.message == WM_MOUSEMOVE) {
        if (!waiting && FrameOver(now)) {
            HandOn(message, now, out);
        } else {
            waiting = message;
        }
        return;
    }
    if (waiting) {
        HandOn(*waiting, now, out);
        waiting.reset();
    }
    out.push_back(message);
}

std::optional<Message> MotionPacer::TakeDue(uint64_t now) {
    if (!waiting || !FrameOver(now)) {
        return std::nullopt;
    }
    std::optional<Message> due = waiting;
    waiting.reset();
    StartFrameAt(now);
    return due;
}

std::optional<uint64_t> MotionPacer::TimeToDue(uint64_t now) const {
    if (!waiting) {
        return std::nullopt;
    }
    return TimeToFrameEnd(now).value_or(0);
}

std::optional<uint64_t> MotionPacer::TimeToFrameEnd(uint64_t now) const {
    if (FrameOver(now)) {
        return std::nullopt;
    }
    return FrameEnd(frame) - now;
}

std::optional<uint64_t> MotionPacer::SleepInFrame(uint64_t now, uint32_t milliseconds) const {
    const std::optional<uint64_t> left = TimeToFrameEnd(now);
    if (!left) {
        return std::nullopt;
    }
    return milliseconds == 0 ? 0 : *left;
}
