#pragma once
// An auto-reset event: Set wakes one wait, which consumes the signal. Sound buffers signal these
// from the audio thread; the effect call and the music thread wait on them with a deadline.

#include <chrono>
#include <initializer_list>

class AudioEvent {
public:
    // Result of WaitAny when no event was signalled in time.
    static constexpr int TimedOut = -1;

    void Set();
    void Reset();

    // Waits at most `timeout` for this event; true when it was signalled (and is now reset).
    bool Wait(std::chrono::microseconds timeout);

    // Waits at most `timeout` for any of the events and resets the first signalled one in list
    // order. Returns its index, or TimedOut.
    static int WaitAny(std::initializer_list<AudioEvent*> events,
                       std::chrono::microseconds timeout);

private:
    bool signalled_ = false;
};
