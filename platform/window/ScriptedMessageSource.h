#pragma once
// Input for tests: a script of messages for the main window, clock steps and checks, fed one
// step at a time whenever the queue has nothing else to give (no posted message, paint or due
// timer), so that what the program posts itself is handled before the next scripted step and a
// check always sees the program settled. The script owns the tick clock: time moves
// only when a step says so, so timers fire exactly where the script wants them. When the script
// has run out the source reports itself exhausted: a waiting loop then ends (a modal loop with
// its cancel result, the main loop by closing the window), so a test can never hang.

#include "platform/window/Message.h"
#include "platform/window/MessageSource.h"

#include <deque>
#include <functional>
#include <variant>

class ScriptedMessageSource : public MessageSource {
public:
    ScriptedMessageSource();
    ~ScriptedMessageSource() override;

    // A message for the main window (its window field is filled in when it is fed).
    ScriptedMessageSource& Post(uint32_t message, WParam wParam = 0, LParam lParam = 0);
    ScriptedMessageSource& KeyDown(uint32_t virtualKey, uint32_t scanCode, bool extended = false);
    ScriptedMessageSource& KeyUp(uint32_t virtualKey, uint32_t scanCode, bool extended = false);
    ScriptedMessageSource& MouseMove(int x, int y, WParam buttons = 0);
    ScriptedMessageSource& LeftDown(int x, int y);
    ScriptedMessageSource& LeftUp(int x, int y);
    ScriptedMessageSource& LeftDoubleClick(int x, int y);
    // A press and release at one place.
    ScriptedMessageSource& Click(int x, int y);
    // Press at `from`, move in `steps` steps to `to`, release there.
    ScriptedMessageSource& Drag(Point from, Point to, int steps = 4);
    // Moves the tick clock (and the seconds clock with it) forward.
    ScriptedMessageSource& Advance(uint32_t milliseconds);
    // Runs test code at this point of the script (to look at the program or script more).
    ScriptedMessageSource& Call(std::function<void()> step);

    void Pump(MessageQueue& queue, bool anyMessage) override;
    void Wait(uint32_t milliseconds) override;
    // The program waits for input alone: the next step comes now, whatever else is queued.
    void AwaitInput(MessageQueue& queue, uint32_t milliseconds) override;
    bool Exhausted() const override { return steps.empty(); }

    uint32_t Now() const { return now; }
    size_t StepsLeft() const { return steps.size(); }
    // Drops the steps not yet fed (a test that runs the program again starts a fresh script).
    void DropStepsLeft() { steps.clear(); }

private:
    // Takes the first step: runs a call (false), or feeds a message or a clock step (true).
    bool FeedStep(MessageQueue& queue);

    struct Advancement {
        uint32_t milliseconds;
    };
    using Step = std::variant<Message, Advancement, std::function<void()>>;

    std::deque<Step> steps;
    uint32_t now = 1000;
    int64_t startSeconds = 1'700'000'000;
};
