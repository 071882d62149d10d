#pragma once
// A headless toolkit for widget tests: an 800x600 working buffer as DrawPage, the toolkit set
// up without fonts (the kit's system text measures 8 pixels a character), the colour table
// filled, and every input-step value cleared. A test drives widgets one input step at a time by
// giving the translated values of that step.

#include <gtest/gtest.h>

#include "platform/kit/Kit.h"
#include "toolkit/InputSteps.h"
#include "toolkit/MenuBar.h"
#include "toolkit/Toolkit.h"
#include "toolkit/Widget.h"

class ToolkitFixture : public testing::Test {
public:
    void SetUp() override {
        ResetGraphicsKit();
        page = AllocateBuffer(800, 600);
        InitToolkit(NoWindow, page, 0);
        InitToolkitColours();
        ClearStep();
        PopupMode = 0;
        MenuKeyNavigation = 0;
        MenuMnemonicUsed = 0;
        DoubleClick = 0;
        PreviousMouseEvent = 0;
    }
    void TearDown() override {
        PopupMode = 0;
        ShutdownToolkit();
        ResetGraphicsKit();
    }

    static void ClearStep() {
        CurrentEvent = 0;
        CommandId = 0;
        MouseEvent = 0;
        KeyKind = 0;
        KeyChar = 0;
        AltKeyEvent = 0;
        MessageParam = 0;
    }

    // One input step of the widget with the mouse at (x, y).
    static void Mouse(Widget& w, int32_t mouseEvent, int32_t x, int32_t y) {
        ClearStep();
        MouseEvent = mouseEvent;
        MouseX = x;
        MouseY = y;
        w.HandleInput();
    }

    // One input step with a key: the character and the navigation event it translates to.
    static void Key(Widget& w, int32_t keyChar, int32_t event = 0) {
        ClearStep();
        MouseEvent = 1; // once the pointer has moved, every step reports a move
        KeyKind = 1;
        KeyChar = static_cast<uint8_t>(keyChar);
        CurrentEvent = event;
        w.HandleInput();
    }

    // Alt held with a letter: a system key with the virtual key of the letter.
    static void AltKey(Widget& w, int32_t virtualKey) {
        ClearStep();
        MouseEvent = 1;
        AltKeyEvent = 25;
        MessageParam = static_cast<decltype(MessageParam)>(virtualKey);
        CurrentEvent = 25;
        w.HandleInput();
    }

    // A timer message of the step.
    static void Timer(Widget& w, int32_t id) {
        ClearStep();
        MouseEvent = 3;
        CurrentEvent = 18;
        MessageParam = static_cast<decltype(MessageParam)>(id);
        w.HandleInput();
    }

    int page = -1;
};
