#pragma once
// Paces pointer moves to the display's refresh: a move that comes before the end of the frame in
// which the last one was handed on waits, and a newer move replaces it, so a drag draws the
// latest position once a frame instead of once for every event the pointer sends. Any other
// input first hands on the waiting move, so that the program sees every press and release where
// the pointer was.
//
// Frames follow one another on a fixed schedule (frame k ends at the start plus k periods, the
// period exact to the microsecond's fraction), so that waking a little late for one frame does
// not push every later frame back. A move after a pause longer than a frame starts the schedule
// afresh. Times are in microseconds of one steady clock.

#include "platform/window/Message.h"

#include <cstdint>
#include <optional>
#include <vector>

class MotionPacer {
public:
    static constexpr int DefaultRefreshRate = 60;
    // The whole milliseconds of a frame at the default rate.
    static constexpr uint32_t DefaultFrameTime = 1000 / DefaultRefreshRate;

    // The display's refresh rate in hertz (0 or less: not known, the default rate).
    explicit MotionPacer(int hertz = DefaultRefreshRate);

    void SetRefreshRate(int hertz);
    int RefreshRate() const { return hertz; }

    // Takes one message of the input at `now` and appends to `out` what is to be posted now,
    // in order.
    void Offer(const Message& message, uint64_t now, std::vector<Message>& out);
    // The waiting move once its frame has come.
    std::optional<Message> TakeDue(uint64_t now);
    // Microseconds until the waiting move is due; nothing when no move waits.
    std::optional<uint64_t> TimeToDue(uint64_t now) const;
    // Microseconds left of the frame in which the last move was handed on; nothing once it is
    // over. A pointer that moves sends its next move within it.
    std::optional<uint64_t> TimeToFrameEnd(uint64_t now) const;
    // How long a wait of `milliseconds` sleeps within that frame: to its end, so that what the
    // pointer sends meanwhile is taken once. A timer due sooner waits for the frame's end too,
    // less than a frame late, so that a drag wakes the program once a frame; a wait of nothing
    // stays nothing. Nothing once the frame is over.
    std::optional<uint64_t> SleepInFrame(uint64_t now, uint32_t milliseconds) const;

private:
    // The end of frame `index` of the schedule.
    uint64_t FrameEnd(uint64_t index) const;
    bool FrameOver(uint64_t now) const;
    // The frame that `now` falls in becomes the current one.
    void StartFrameAt(uint64_t now);
    void HandOn(const Message& message, uint64_t now, std::vector<Message>& out);

    int hertz = DefaultRefreshRate;
    std::optional<Message> waiting;
    // The schedule: its start, and the frame of the last move handed on (0 the first).
    std::optional<uint64_t> scheduleStart;
    uint64_t frame = 0;
};
