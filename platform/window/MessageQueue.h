#pragma once
// The main thread's message queue: posted and input messages in order, then a pending paint,
// then due timers, as the window procedure expects them. It also keeps the window procedures,
// dispatches messages to them and defers a window's destruction until the handler that asked for
// it has returned, so nothing is freed under a running modal loop or a game's own method.

#include "platform/window/Message.h"
#include "platform/window/TimerTable.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

class MessageSource;

using WindowProc = LParam (*)(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);

// A message stamped with the current tick.
Message MakeMessage(WindowHandle window, uint32_t code, WParam wParam, LParam lParam);

class MessageQueue {
public:
    static MessageQueue& Current();

    // Replaces the input source (the queue owns it); null means no outside input.
    void SetSource(std::unique_ptr<MessageSource> source);
    MessageSource* Source() const { return source.get(); }

    // Empties the queue, forgets every window and timer (tests start from a clean state).
    void Reset();

    WindowHandle CreateWindow(WindowProc procedure, std::string title);
    bool IsWindow(WindowHandle window) const { return windows.count(window) != 0; }
    const std::string& Title(WindowHandle window) const;
    // The program's window (the first one created); NoWindow when there is none.
    WindowHandle MainWindow() const { return mainWindow; }

    // Asks for the window's destruction: at once when no message is being handled, otherwise as
    // soon as the outermost handler returns.
    void DestroyWindow(WindowHandle window);
    bool DestroyPending(WindowHandle window) const { return pendingDestroy.count(window) != 0; }

    void Post(const Message& message);
    void PostQuit(int exitCode);
    LParam Send(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);
    LParam Dispatch(const Message& message);

    // Blocks until a message for any window is there; false for the quit message.
    bool Get(Message& message);
    // Takes (remove) or looks at the first message for `window` (NoWindow: any) with a code in
    // [first, last] (0, 0: any code).
    bool Peek(Message& message, WindowHandle window, uint32_t first, uint32_t last, bool remove);

    void Invalidate(WindowHandle window) { paintPending.insert(window); }
    void Validate(WindowHandle window) { paintPending.erase(window); }

    bool SetTimer(WindowHandle window, uintptr_t id, uint32_t period);
    bool KillTimer(WindowHandle window, uintptr_t id);

    // For a modal loop that found no message: blocks until input arrives or the next timer is
    // due, and at most `longest` milliseconds (a loop with a deadline of its own passes the time
    // left). False when the input source has run out, and the loop must end.
    bool IdleModal(uint32_t longest = 100);
    // For a wait that takes only input (the win or lose picture): blocks until input arrives, at
    // most `longest` milliseconds, however many timers are due. False when the input source has
    // run out.
    bool AwaitInput(uint32_t longest);

    // How deep message handling is nested: 0 in the main loop between messages.
    int DispatchDepth() const { return dispatchDepth; }

    bool Empty() const { return posted.empty(); }
    // Nothing to give: no posted message, no quit, no paint and no timer due.
    bool Idle() const;

private:
    void PumpSource(bool anyMessage);
    // Sleeps until input may have arrived, at most this long.
    void WaitForInput(uint32_t milliseconds);
    struct Filter {
        WindowHandle window = NoWindow;
        uint32_t first = 0;
        uint32_t last = 0;
        bool Accepts(WindowHandle target, uint32_t code) const;
    };
    bool TakePosted(Message& message, const Filter& filter, bool remove);
    bool TakePaint(Message& message, const Filter& filter, bool remove);
    bool TakeTimer(Message& message, const Filter& filter, bool remove);
    bool TakeQuit(Message& message, const Filter& filter);
    bool TakeAny(Message& message, const Filter& filter, bool remove);
    void LeaveHandler();
    void DestroyNow(WindowHandle window);

    std::unique_ptr<MessageSource> source;
    std::deque<Message> posted;
    std::set<WindowHandle> paintPending;
    std::map<WindowHandle, std::pair<WindowProc, std::string>> windows;
    std::set<WindowHandle> pendingDestroy;
    TimerTable timers;
    std::optional<int> quitCode;
    WindowHandle nextWindow = 1;
    WindowHandle mainWindow = NoWindow;
    int dispatchDepth = 0;
    bool closeSentForExhaustedSource = false;
};
