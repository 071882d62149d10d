#pragma once
// The timers of the program's windows. A timer does not queue one message per period: when the
// program is late it gets one timer message and the next falls a full period later, so a slow
// handler never faces a backlog of ticks. Timers are checked by the main thread's message pump
// only; nothing runs on another thread.

#include "platform/window/Message.h"

#include <cstdint>
#include <optional>
#include <vector>

class TimerTable {
public:
    // Periods below this are raised to it, so a zero period cannot starve the queue.
    static constexpr uint32_t MinimumPeriod = 10;

    // Starts or restarts the timer (window, id); its first tick is one period from now.
    void Set(WindowHandle window, uintptr_t id, uint32_t period, uint32_t now);
    // False when there was no such timer.
    bool Kill(WindowHandle window, uintptr_t id);
    void KillAll(WindowHandle window);

    // The most overdue timer whose time has come, as its timer message; the timer's next tick is
    // then one period after now.
    std::optional<Message> TakeDue(uint32_t now);

    // Milliseconds until the next tick (0 when one is due); nothing when no timer runs.
    std::optional<uint32_t> TimeToNext(uint32_t now) const;

    bool Empty() const { return timers.empty(); }

private:
    struct Timer {
        WindowHandle window;
        uintptr_t id;
        uint32_t period;
        uint32_t due;
    };

    // Ticks wrap after 49 days; the signed distance keeps comparisons right across the wrap.
    static int32_t Until(uint32_t due, uint32_t now) { return int32_t(due - now); }

    std::vector<Timer> timers;
};
