#pragma once
// Dialog tests: the toolkit fixture plus a main window, a graphics manager without artwork (its
// dirty list shows what a dialog marked) and a scripted input source. Scripted input runs the
// real modal loop; when the script has run out, a dialog that is still open ends.

#include <memory>

#include "platform/window/MessageQueue.h"
#include "platform/window/ScriptedMessageSource.h"
#include "tests/toolkit/ToolkitFixture.h"
#include "toolkit/GraphicsManager.h"

class DialogFixture : public ToolkitFixture {
public:
    void SetUp() override {
        ToolkitFixture::SetUp();
        ResetInputState();
        MessageQueue::Current().Reset();
        window = MessageQueue::Current().CreateWindow(&DialogFixture::WindowProc, "test");
        auto source = std::make_unique<ScriptedMessageSource>();
        script = source.get();
        MessageQueue::Current().SetSource(std::move(source));
        Graphics = std::make_unique<GraphicsManager>();
        Graphics->Init(page, window, 0);
        InitToolkit(window, page, 0);
        WindowTimerMessages = 0;
    }
    void TearDown() override {
        Graphics.reset();
        MessageQueue::Current().SetSource(nullptr);
        MessageQueue::Current().Reset();
        ToolkitFixture::TearDown();
    }

    // The main window counts the timer messages that reach it.
    static LParam WindowProc(WindowHandle, uint32_t message, WParam, LParam) {
        if (message == WM_TIMER) {
            ++WindowTimerMessages;
        }
        return 0;
    }

    ScriptedMessageSource& Script() { return *script; }
    void PressKey(uint32_t virtualKey, uint32_t scanCode) {
        script->KeyDown(virtualKey, scanCode).KeyUp(virtualKey, scanCode);
    }

    static inline int WindowTimerMessages = 0;
    WindowHandle window = NoWindow;
    ScriptedMessageSource* script = nullptr;
};
