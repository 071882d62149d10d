#pragma once
// Where outside input comes from: SDL's event queue in the program, a script in tests. The
// message queue asks its source for more whenever it looks for a message.

#include <cstdint>

class MessageQueue;

class MessageSource {
public:
    virtual ~MessageSource() = default;

    // Moves whatever input is waiting into the queue as messages. `anyMessage` is false when the
    // caller looks only for some kinds of message (to discard presses that came in meanwhile).
    virtual void Pump(MessageQueue& queue, bool anyMessage) = 0;

    // Blocks for up to `milliseconds` or until input arrives.
    virtual void Wait(uint32_t milliseconds) = 0;

    // For a wait that takes only input and leaves due timers and paints for later: blocks for up
    // to `milliseconds` or until input arrives, however much else the queue holds.
    virtual void AwaitInput(MessageQueue&, uint32_t milliseconds) { Wait(milliseconds); }

    // True when the source will never give another message (a script that has run out). Loops
    // that would wait for input end instead, so a test can never hang.
    virtual bool Exhausted() const { return false; }
};
