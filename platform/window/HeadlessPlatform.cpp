#include "platform/window/HeadlessPlatform.h"

#include "platform/window/DisplayModes.h"
#include "platform/window/DisplayWindow.h"
#include "platform/window/KeyState.h"
#include "platform/window/MessageQueue.h"

HeadlessPlatform::HeadlessPlatform() {
    MessageQueue& queue = MessageQueue::Current();
    queue.Reset();
    auto source = std::make_unique<ScriptedMessageSource>();
    // The raw pointer is taken before the move; it stays valid until the queue's source is
    // replaced.
    script = source.get();
    queue.SetSource(std::move(source));
    DisplayWindow::Current().UseHeadless(&screen);
    SetDisplayModesForTesting(DisplayModeList{{{800, 600, 32}}, {800, 600, 32}});
    KeyState::Current().Reset();
}

HeadlessPlatform::~HeadlessPlatform() {
    MessageQueue& queue = MessageQueue::Current();
    queue.Reset();
    queue.SetSource(nullptr);
    DisplayWindow::Current().UseHeadless(nullptr);
    ClearDisplayModesForTesting();
    KeyState::Current().Reset();
}
