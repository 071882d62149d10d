/*
 * Keeps a queue of steps that the builder methods append to and the message loop takes from the
 * front. The builders return the object itself, so a script reads as one chain. Pump and
 * AwaitInput both hand the work to FeedStep, whose result tells them whether to stop or go
 * straight on to the next step. The tick count in `now` drives both installed clocks and stamps
 * the messages, and only clock steps change it.
 */
#include "platform/window/ScriptedMessageSource.h"

#include "platform/runtime/Runtime.h"
#include "platform/window/MessageQueue.h"

// Both clocks read this object through `this`, so it must stay where it is while they are
// installed. Whole seconds come from the ticks: at the starting tick of 1000 the seconds clock
// gives 1'700'000'001.
ScriptedMessageSource::ScriptedMessageSource() {
    SetTickSource([this] { return now; });
    SetSecondsClock([this] { return startSeconds + int64_t(now / 1000); });
}

ScriptedMessageSource::~ScriptedMessageSource() {
    SetTickSource(nullptr);
    SetSecondsClock(nullptr);
}

ScriptedMessageSource& ScriptedMessageSource::Post(uint32_t code, WParam wParam, LParam lParam) {
    Message message;
    message.message = code;
    message.wParam = wParam;
    message.lParam = lParam;
    // Mouse messages carry their position in lParam, low word x and high word y; it is copied to
    // `point` so that both agree.
    if (code >= WM_MOUSEFIRST && code <= WM_MOUSELAST) {
        message.point = Point{int32_t(LowWord(lParam)), int32_t(HighWord(lParam))};
    }
    steps.emplace_back(message);
    return *this;
}

ScriptedMessageSource& ScriptedMessageSource::KeyDown(uint32_t virtualKey, uint32_t scanCode,
                                                      bool extended) {
    return Post(WM_KEYDOWN, virtualKey, MakeKeyLParam(scanCode, extended));
}

ScriptedMessageSource& ScriptedMessageSource::KeyUp(uint32_t virtualKey, uint32_t scanCode,
                                                    bool extended) {
    return Post(WM_KEYUP, virtualKey, MakeKeyLParam(scanCode, extended, true));
}

ScriptedMessageSource& ScriptedMessageSource::MouseMove(int x, int y, WParam buttons) {
    return Post(WM_MOUSEMOVE, buttons, MakeLParam(uint32_t(x), uint32_t(y)));
}

ScriptedMessageSource& ScriptedMessageSource::LeftDown(int x, int y) {
    return Post(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(uint32_t(x), uint32_t(y)));
}

ScriptedMessageSource& ScriptedMessageSource::LeftUp(int x, int y) {
    return Post(WM_LBUTTONUP, 0, MakeLParam(uint32_t(x), uint32_t(y)));
}

ScriptedMessageSource& ScriptedMessageSource::LeftDoubleClick(int x, int y) {
    return Post(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(uint32_t(x), uint32_t(y)));
}

ScriptedMessageSource& ScriptedMessageSource::Click(int x, int y) {
    return LeftDown(x, y).LeftUp(x, y);
}

ScriptedMessageSource& ScriptedMessageSource::Drag(Point from, Point to, int stepCount) {
    LeftDown(from.x, from.y);
    // A count below one would skip the moves altogether, so at least one is made.
    stepCount = std::max(stepCount, 1);
    for (int i = 1; i <= stepCount; ++i) {
        // Multiplying before dividing makes the last move land exactly on `to`: from 10 to 20 in
        // four steps gives 12, 15, 17 and 20.
        MouseMove(from.x + (to.x - from.x) * i / stepCount,
                  from.y + (to.y - from.y) * i / stepCount, MK_LBUTTON);
    }
    return LeftUp(to.x, to.y);
}

ScriptedMessageSource& ScriptedMessageSource::Advance(uint32_t milliseconds) {
    steps.emplace_back(Advancement{milliseconds});
    return *this;
}

ScriptedMessageSource& ScriptedMessageSource::Call(std::function<void()> step) {
    steps.emplace_back(std::move(step));
    return *this;
}

void ScriptedMessageSource::Pump(MessageQueue& queue, bool anyMessage) {
    // A look for particular messages stands for input that came in meanwhile, and a script's
    // next step is meant to come later: it is not fed.
    if (!anyMessage) {
        return;
    }
    // Calls run and continue; a message or a clock step ends this turn, so the queue gives the
    // message (or the timers now due) to the program before the script goes on.
    while (!steps.empty() && queue.Idle()) {
        // The queue is looked at again after a call, since the call may have posted something.
        if (FeedStep(queue)) {
            return;
        }
    }
}

// Unlike Pump it does not ask whether the queue is idle.
void ScriptedMessageSource::AwaitInput(MessageQueue& queue, uint32_t) {
    while (!steps.empty()) {
        if (FeedStep(queue)) {
            return;
        }
    }
}

bool ScriptedMessageSource::FeedStep(MessageQueue& queue) {
    // The step leaves the script before it runs, because a call may append steps or drop the rest.
    // `steps` must not be empty here.
    Step step = std::move(steps.front());
    steps.pop_front();
    if (auto* message = std::get_if<Message>(&step)) {
        message->window = queue.MainWindow();
        message->time = now;
        queue.Post(*message);
        return true;
    }
    if (auto* advancement = std::get_if<Advancement>(&step)) {
        now += advancement->milliseconds;
        return true;
    }
    std::get<std::function<void()>>(step)();
    return false;
}

void ScriptedMessageSource::Wait(uint32_t) {
    // Nothing outside the script can arrive; time moves only by the script's own steps.
}
