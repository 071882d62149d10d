#include "platform/window/MotionPacer.h"

#include <algorithm>

MotionPacer::MotionPacer(uint32_t frameMilliseconds) : frameTime(frameMilliseconds) {}

void MotionPacer::SetRefreshRate(int hertz) {
    // Rounded down, so a move is never held longer than the display's own frame.
    frameTime = hertz > 0 ? std::max<uint32_t>(1, uint32_t(1000 / hertz)) : DefaultFrameTime;
}

bool MotionPacer::FrameOver(uint32_t now) const {
    return !lastHandedOn || now - *lastHandedOn >= frameTime;
}

void MotionPacer::HandOn(const Message& message, uint32_t now, std::vector<Message>& out) {
    out.push_back(message);
    lastHandedOn = now;
}

void MotionPacer::Offer(const Message& message, uint32_t now, std::vector<Message>& out) {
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

std::optional<Message> MotionPacer::TakeDue(uint32_t now) {
    if (!waiting || !FrameOver(now)) {
        return std::nullopt;
    }
    std::optional<Message> due = waiting;
    waiting.reset();
    lastHandedOn = now;
    return due;
}

std::optional<uint32_t> MotionPacer::TimeToDue(uint32_t now) const {
    if (!waiting) {
        return std::nullopt;
    }
    return TimeToFrameEnd(now).value_or(0);
}

std::optional<uint32_t> MotionPacer::TimeToFrameEnd(uint32_t now) const {
    if (FrameOver(now)) {
        return std::nullopt;
    }
    return frameTime - (now - *lastHandedOn);
}

std::optional<uint32_t> MotionPacer::SleepInFrame(uint32_t now, uint32_t milliseconds) const {
    const std::optional<uint32_t> left = TimeToFrameEnd(now);
    if (!left) {
        return std::nullopt;
    }
    return milliseconds == 0 ? 0 : *left + 1;
}
