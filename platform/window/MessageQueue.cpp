/*
 * Holds the windows, posted messages, pending paints, timers and quit code behind the message
 * calls. Get and Peek first pump the source, which may post input, then take the first match by
 * priority; Dispatch and Send run the window's procedure. A depth counter tracks running handlers,
 * so that a window destroyed from inside one goes only after the outermost returns. When the
 * source is exhausted, Get closes the main window and then ends the loop.
 */
#include "platform/window/MessageQueue.h"

#include "platform/runtime/Runtime.h"
#include "platform/window/CloseRequest.h"
#include "platform/window/MessageSource.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// The longest a blocked Get sleeps before it looks at the clock again.
constexpr uint32_t LongestWait = 100;

} // namespace

Message MakeMessage(WindowHandle window, uint32_t code, WParam wParam, LParam lParam) {
    Message message;
    message.window = window;
    message.message = code;
    message.wParam = wParam;
    message.lParam = lParam;
    message.time = TickCount();
    return message;
}

MessageQueue& MessageQueue::Current() {
    static MessageQueue queue;
    return queue;
}

void MessageQueue::SetSource(std::unique_ptr<MessageSource> newSource) {
    source = std::move(newSource);
    // Each new source gets its own single WM_CLOSE when it runs out.
    closeSentForExhaustedSource = false;
}

// Windows are dropped without a WM_DESTROY. The source stays, and nextWindow is not rewound, so
// handles from before the reset are not handed out again.
void MessageQueue::Reset() {
    posted.clear();
    paintPending.clear();
    windows.clear();
    pendingDestroy.clear();
    timers = TimerTable();
    quitCode.reset();
    mainWindow = NoWindow;
    dispatchDepth = 0;
    closeSentForExhaustedSource = false;
    CloseRequest::Reset();
}

WindowHandle MessageQueue::CreateWindow(WindowProc procedure, std::string title) {
    WindowHandle window = nextWindow++;
    windows[window] = {procedure, std::move(title)};
    // The first window made while there is no main window becomes it; it receives the close
    // commands. Destroying it does not promote another existing window.
    if (mainWindow == NoWindow) {
        mainWindow = window;
    }
    return window;
}

const std::string& MessageQueue::Title(WindowHandle window) const {
    static const std::string none;
    auto found = windows.find(window);
    return found != windows.end() ? found->second.second : none;
}

void MessageQueue::DestroyWindow(WindowHandle window) {
    if (!IsWindow(window)) {
        return;
    }
    // A handler is still running, perhaps this window's own, so its entry must stay until
    // LeaveHandler gets back to depth 0.
    if (dispatchDepth > 0) {
        pendingDestroy.insert(window);
        return;
    }
    DestroyNow(window);
}

void MessageQueue::DestroyNow(WindowHandle window) {
    pendingDestroy.erase(window);
    // Handled at depth 1, so a destruction asked for inside WM_DESTROY is not run twice.
    ++dispatchDepth;
    // The window is still registered while it handles WM_DESTROY, so its procedure can go on using
    // the handle.
    auto found = windows.find(window);
    if (found != windows.end() && found->second.first != nullptr) {
        found->second.first(window, WM_DESTROY, 0, 0);
    }
    --dispatchDepth;
    windows.erase(window);
    timers.KillAll(window);
    paintPending.erase(window);
    // This runs after WM_DESTROY so that messages posted by that handler go too. A quit code set
    // there survives, as it is not kept in this list.
    std::erase_if(posted, [&](const Message& message) { return message.window == window; });
    // Removes the entry that a DestroyWindow call inside WM_DESTROY would have added, or
    // LeaveHandler would destroy the window again.
    pendingDestroy.erase(window);
    if (window == mainWindow) {
        mainWindow = NoWindow;
    }
}

void MessageQueue::LeaveHandler() {
    --dispatchDepth;
    // Nested sends only lower the depth, say from 2 to 1; the step from 1 to 0 does the work. The
    // loop looks again after each window because a WM_DESTROY handler may add others.
    while (dispatchDepth == 0 && !pendingDestroy.empty()) {
        DestroyNow(*pendingDestroy.begin());
    }
}

void MessageQueue::Post(const Message& message) {
    Message copy = message;
    // A time of 0 means not stamped yet; messages from MakeMessage normally arrive with their
    // tick.
    if (copy.time == 0) {
        copy.time = TickCount();
    }
    posted.push_back(copy);
}

void MessageQueue::PostQuit(int exitCode) {
    quitCode = exitCode;
}

LParam MessageQueue::Send(WindowHandle window, uint32_t code, WParam wParam, LParam lParam) {
    auto found = windows.find(window);
    // An unknown handle or a missing procedure answers 0, so a message left over for a vanished
    // window does no harm.
    if (found == windows.end() || found->second.first == nullptr) {
        return 0;
    }
    WindowProc procedure = found->second.first;
    ++dispatchDepth;
    LParam result = procedure(window, code, wParam, lParam);
    LeaveHandler();
    return result;
}

LParam MessageQueue::Dispatch(const Message& message) {
    return Send(message.window, message.message, message.wParam, message.lParam);
}

bool MessageQueue::Filter::Accepts(WindowHandle target, uint32_t code) const {
    bool windowMatches = window == NoWindow || target == window;
    // With first 0x0200 and last 0x0206 only mouse messages pass; 0 and 0 switch the code test
    // off.
    bool codeMatches = (first == 0 && last == 0) || (code >= first && code <= last);
    return windowMatches && codeMatches;
}

bool MessageQueue::TakePosted(Message& message, const Filter& filter, bool remove) {
    auto found = std::find_if(posted.begin(), posted.end(), [&](const Message& candidate) {
        return filter.Accepts(candidate.window, candidate.message);
    });
    if (found == posted.end()) {
        return false;
    }
    message = *found;
    if (remove) {
        posted.erase(found);
    }
    return true;
}

bool MessageQueue::TakePaint(Message& message, const Filter& filter, bool remove) {
    for (const WindowHandle window : paintPending) {
        if (filter.Accepts(window, WM_PAINT)) {
            message = MakeMessage(window, WM_PAINT, 0, 0);
            if (remove) {
                paintPending.erase(window);
            }
            // Returning at once matters: the erase has invalidated the loop's position in the
            // container.
            return true;
        }
    }
    return false;
}

bool MessageQueue::TakeTimer(Message& message, const Filter& filter, bool remove) {
    if (!filter.Accepts(filter.window, WM_TIMER) || !remove) {
        // Timer messages are made when taken; looking without taking never consumes a tick.
        return false;
    }
    std::optional<Message> due = timers.TakeDue(TickCount());
    if (!due) {
        return false;
    }
    message = *due;
    return true;
}

bool MessageQueue::TakeQuit(Message& message, const Filter& filter) {
    // A quit belongs to no window, so the filter's own window is passed and only the code range
    // decides. The code stays set here; Get clears it, so a quit seen by Peek in an inner loop
    // still reaches the outer Get.
    if (!quitCode || !filter.Accepts(filter.window, WM_QUIT)) {
        return false;
    }
    message = MakeMessage(NoWindow, WM_QUIT, WParam(*quitCode), 0);
    return true;
}

bool MessageQueue::TakeAny(Message& message, const Filter& filter, bool remove) {
    // Evaluation stops at the first hit, so a due timer is consumed only when nothing else
    // matches.
    return TakePosted(message, filter, remove) || TakeQuit(message, filter) ||
           TakePaint(message, filter, remove) || TakeTimer(message, filter, remove);
}

void MessageQueue::PumpSource(bool anyMessage) {
    // A close asked for by a signal reaches the window as the system's close command.
    if (mainWindow != NoWindow && CloseRequest::TakeForQueue()) {
        Post(MakeMessage(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0));
    }
    if (source) {
        source->Pump(*this, anyMessage);
    }
}

bool MessageQueue::Peek(Message& message, WindowHandle window, uint32_t first, uint32_t last,
                        bool remove) {
    Filter filter{window, first, last};
    PumpSource(window == NoWindow && first == 0 && last == 0);
    return TakeAny(message, filter, remove);
}

bool MessageQueue::Get(Message& message) {
    for (;;) {
        PumpSource(true);
        if (TakeAny(message, Filter{}, true)) {
            if (message.message == WM_QUIT) {
                quitCode.reset();
                return false;
            }
            return true;
        }
        if (source && source->Exhausted()) {
            // A script has run out: close the program's window so it shuts down in order, and
            // end the loop if even that produced nothing.
            if (!closeSentForExhaustedSource && mainWindow != NoWindow) {
                closeSentForExhaustedSource = true;
                Post(MakeMessage(mainWindow, WM_CLOSE, 0, 0));
                continue;
            }
            message = MakeMessage(NoWindow, WM_QUIT, 0, 0);
            return false;
        }
        // A timer due in 30 ms gives a wait of 30; one due in 500 ms, or none, gives 100.
        WaitForInput(std::min(timers.TimeToNext(TickCount()).value_or(LongestWait), LongestWait));
    }
}

bool MessageQueue::SetTimer(WindowHandle window, uintptr_t id, uint32_t period) {
    if (!IsWindow(window)) {
        return false;
    }
    timers.Set(window, id, period, TickCount());
    return true;
}

bool MessageQueue::KillTimer(WindowHandle window, uintptr_t id) {
    return timers.Kill(window, id);
}

bool MessageQueue::Idle() const {
    std::optional<uint32_t> nextTimer = timers.TimeToNext(TickCount());
    // A timer that is already due counts as work. The source is not pumped here, so input it still
    // holds goes unnoticed.
    return posted.empty() && !quitCode && paintPending.empty() && !(nextTimer && *nextTimer == 0);
}

bool MessageQueue::IdleModal(uint32_t longest) {
    // Messages already posted keep a modal loop alive after the script has ended, until they are
    // taken.
    if (source && source->Exhausted() && posted.empty()) {
        return false;
    }
    // The wait is cut short for the next timer, so the polling loop does not oversleep it.
    WaitForInput(std::min(timers.TimeToNext(TickCount()).value_or(longest), longest));
    return true;
}

bool MessageQueue::AwaitInput(uint32_t longest) {
    if (source && source->Exhausted()) {
        return false;
    }
    if (source) {
        // The source gets the queue itself here, unlike in WaitForInput, and the wait is not
        // shortened for timers.
        source->AwaitInput(*this, longest);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(longest));
    }
    return true;
}

void MessageQueue::WaitForInput(uint32_t milliseconds) {
    if (source) {
        source->Wait(milliseconds);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}
