/*
 * Keeps the timers in a vector, one entry for each pair of window and id, and scans it on each
 * call. The caller passes in the tick count, so no clock is read here.
 */
#include "platform/window/TimerTable.h"

#include <algorithm>

void TimerTable::Set(WindowHandle window, uintptr_t id, uint32_t period, uint32_t now) {
    period = std::max(period, MinimumPeriod);
    for (Timer& timer : timers) {
        if (timer.window == window && timer.id == id) {
            timer.period = period;
            timer.due = now + period;
            return;
        }
    }
    timers.push_back({window, id, period, now + period});
}

bool TimerTable::Kill(WindowHandle window, uintptr_t id) {
    auto found = std::find_if(timers.begin(), timers.end(), [&](const Timer& timer) {
        return timer.window == window && timer.id == id;
    });
    if (found == timers.end()) {
        return false;
    }
    timers.erase(found);
    return true;
}

void TimerTable::KillAll(WindowHandle window) {
    std::erase_if(timers, [&](const Timer& timer) { return timer.window == window; });
}

std::optional<Message> TimerTable::TakeDue(uint32_t now) {
    Timer* due = nullptr;
    for (Timer& timer : timers) {
        // Signed distances order the due times too: 0xFFFFFFF0 lies 21 before 5. Of two equal ones
        // the entry nearer the front wins.
        if (Until(timer.due, now) <= 0 && (due == nullptr || Until(timer.due, due->due) < 0)) {
            due = &timer;
        }
    }
    if (due == nullptr) {
        return std::nullopt;
    }
    // Counting from now drops the missed ticks: with period 100 and due 1000, taken at 1350, the
    // next is due at 1450.
    due->due = now + due->period;
    Message message;
    message.window = due->window;
    message.message = WM_TIMER;
    message.wParam = due->id;
    message.time = now;
    return message;
}

std::optional<uint32_t> TimerTable::TimeToNext(uint32_t now) const {
    std::optional<uint32_t> next;
    for (const Timer& timer : timers) {
        uint32_t wait = uint32_t(std::max(Until(timer.due, now), 0));
        if (!next || wait < *next) {
            next = wait;
        }
    }
    return next;
}
