#pragma once
// Paces pointer moves to the display's refresh: a move that comes less than a frame after the
// last one handed on waits, and a newer move replaces it, so a drag draws the latest position
// once a frame instead of once for every event the pointer sends. Any other input first hands
// on the waiting move, so that the program sees every press and release where the pointer was.

#include "platform/window/Message.h"

#include <cstdint>
#include <optional>
#include <vector>

class MotionPacer {
public:
    static constexpr uint32_t DefaultFrameTime = 16;

    explicit MotionPacer(uint32_t frameMilliseconds = DefaultFrameTime);

    // The display's frame time, from its refresh rate in hertz (0: not known, the default).
    void SetRefreshRate(int hertz);
    uint32_t FrameTime() const { return frameTime; }

    // Takes one message of the input at `now` and appends to `out` what is to be posted now,
    // in order.
    void Offer(const Message& message, uint32_t now, std::vector<Message>& out);
    // The waiting move once its frame has come.
    std::optional<Message> TakeDue(uint32_t now);
    // Milliseconds until the waiting move is due; nothing when no move waits.
    std::optional<uint32_t> TimeToDue(uint32_t now) const;
    // Milliseconds left of the frame in which the last move was handed on; nothing once it is
    // over. A pointer that moves sends its next move within it.
    std::optional<uint32_t> TimeToFrameEnd(uint32_t now) const;
    // How long a wait of `milliseconds` sleeps within that frame: to its end and a millisecond
    // more (SDL's clock and the tick count may round apart), so that what the pointer sends
    // meanwhile is taken once. A timer due sooner waits for the frame's end too, less than a
    // frame late, so that a drag wakes the program once a frame; a wait of nothing stays
    // nothing. Nothing once the frame is over.
    std::optional<uint32_t> SleepInFrame(uint32_t now, uint32_t milliseconds) const;

private:
    bool FrameOver(uint32_t now) const;
    void HandOn(const Message& message, uint32_t now, std::vector<Message>& out);

    uint32_t frameTime;
    std::optional<Message> waiting;
    std::optional<uint32_t> lastHandedOn;
};
