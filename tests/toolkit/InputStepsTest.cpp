/*
 * Feeds single window messages through the input translation and checks the global results they
 * leave: key kind and character, event code, mouse event, position and capture. A message is
 * recorded first, then one step of five translation calls turns it into those globals, which the
 * assertions read directly. Modifier keys travel separately, through the shared KeyState, so a
 * test sets them before it steps. Since the results live in globals, a step also has to clear or
 * replace what the previous one left, and several tests check exactly that.
 */
#include "toolkit/InputSteps.h"
#include "platform/window/KeyState.h"
#include "platform/window/Mouse.h"

#include <gtest/gtest.h>

namespace {

// Has to differ from NoWindow, or the capture test could not tell a captured mouse from a free
// one.
constexpr WindowHandle Window = 1;

// One input step. The Take calls come after both translations, so the tests see the event globals
// as they stand once all five have run.
void RunSteps() {
    TranslateKeyboardInput();
    TranslateMouseInput();
    TakePendingEvent();
    TakeTimerEvent();
    TakeAltKeyEvent();
}

// Runs exactly one step per message. The return value of the recording is dropped, so a message
// that was refused would still run a step, just without new input.
void Step(uint32_t message, WParam wParam = 0, LParam lParam = 0) {
    RecordInputMessage(Window, message, wParam, lParam);
    RunSteps();
}

class InputStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInputState();
        KeyState::Current().Reset();
    }
    // Some tests end with a button still down, such as the timer one below, so the capture is
    // released here as well as the state reset; otherwise it would carry over into the next test.
    void TearDown() override {
        ResetInputState();
        KeyState::Current().Reset();
        ReleaseCapture();
    }
};

// One key press and what it should leave behind. The scan code and extended flag go into the
// message, while shift and capsLock go into KeyState. The event is 0 for keys that only give a
// character.
struct KeyCase {
    const char* name;
    uint32_t virtualKey;
    uint32_t scanCode;
    bool extended;
    bool shift;
    bool capsLock;
    int32_t keyKind;
    uint8_t keyChar;
    int32_t event;
};

TEST_F(InputStepsTest, KeysTranslateToCharactersAndNavigationEvents) {
    // Navigation keys report their scan code as the character: Home is 0x47, which is 'G', so only
    // event 11 tells it from a typed capital G. With Num Lock on, the same scan code gives '7'
    // because the virtual key differs. Caps Lock takes 0x20 off function key codes too: F5 goes
    // from 0x74 to 0x54. F1 to F10 have kind 4, but F11 has kind 1.
    const KeyCase cases[] = {
        {"a", 'A', 0x1E, false, false, false, 1, 'a', 0},
        {"Shift+A", 'A', 0x1E, false, true, false, 1, 'A', 0},
        {"A with Caps Lock", 'A', 0x1E, false, false, true, 1, 'A', 0},
        {"A with Caps Lock and Shift", 'A', 0x1E, false, true, true, 1, 'a', 0},
        {"1", '1', 0x02, false, false, false, 1, '1', 0},
        {"Shift+1", '1', 0x02, false, true, false, 1, '!', 0},
        {"Shift+2", '2', 0x03, false, true, false, 1, '@', 0},
        {"Shift+0", '0', 0x0B, false, true, false, 1, ')', 0},
        {"semicolon", VK_OEM_1, 0x27, false, false, false, 1, ';', 0},
        {"Shift+semicolon", VK_OEM_1, 0x27, false, true, false, 1, ':', 0},
        {"grave", VK_OEM_3, 0x29, false, false, false, 1, '`', 0},
        {"Shift+backslash", VK_OEM_5, 0x2B, false, true, false, 1, '|', 0},
        {"backslash", VK_OEM_5, 0x2B, false, false, false, 1, '\\', 0},
        {"Shift+quote", VK_OEM_7, 0x28, false, true, false, 1, '"', 0},
        {"Tab", VK_TAB, 0x0F, false, false, false, 1, 9, 6},
        {"Enter", VK_RETURN, 0x1C, false, false, false, 1, 13, 0},
        {"Escape", VK_ESCAPE, 0x01, false, false, false, 1, 27, 0},
        {"Backspace", VK_BACK, 0x0E, false, false, false, 1, 8, 0},
        {"Space", VK_SPACE, 0x39, false, false, false, 1, 32, 0},
        {"cursor Home", VK_HOME, 0x47, true, false, false, 1, 'G', 11},
        {"cursor End", VK_END, 0x4F, true, false, false, 1, 'O', 12},
        {"cursor Page Up", VK_PRIOR, 0x49, true, false, false, 1, 'I', 13},
        {"cursor Page Down", VK_NEXT, 0x51, true, false, false, 1, 'Q', 14},
        {"cursor Up", VK_UP, 0x48, true, false, false, 1, 'H', 8},
        {"cursor Down", VK_DOWN, 0x50, true, false, false, 1, 'P', 9},
        {"cursor Left", VK_LEFT, 0x4B, true, false, false, 1, 'K', 10},
        {"cursor Right", VK_RIGHT, 0x4D, true, false, false, 1, 'M', 17},
        {"cursor Insert", VK_INSERT, 0x52, true, false, false, 1, 'R', 16},
        {"cursor Delete", VK_DELETE, 0x53, true, false, false, 1, 'S', 15},
        {"keypad 7, Num Lock off", VK_HOME, 0x47, false, false, false, 1, 'G', 11},
        {"keypad 7, Num Lock on", VK_NUMPAD0 + 7, 0x47, false, false, false, 1, '7', 0},
        {"keypad 0, Num Lock on", VK_NUMPAD0, 0x52, false, false, false, 1, '0', 0},
        {"keypad period, Num Lock on", VK_DECIMAL, 0x53, false, false, false, 1, '.', 0},
        {"keypad minus", VK_SUBTRACT, 0x4A, false, false, false, 1, '-', 0},
        {"keypad plus", VK_ADD, 0x4E, false, false, false, 1, '+', 0},
        {"keypad multiply", VK_MULTIPLY, 0x37, false, false, false, 1, '*', 0},
        {"keypad divide", VK_DIVIDE, 0x35, true, false, false, 1, '/', 0},
        {"F1", VK_F1, 0x3B, false, false, false, 4, 0x70, 0},
        {"F5", VK_F1 + 4, 0x3F, false, false, false, 4, 0x74, 0},
        {"F9", VK_F1 + 8, 0x43, false, false, false, 4, 0x78, 0},
        {"F10", VK_F10, 0x44, false, false, false, 4, 0x79, 0},
        {"F5 with Caps Lock", VK_F1 + 4, 0x3F, false, false, true, 4, 0x54, 0},
        {"F11", VK_F11, 0x57, false, false, false, 1, 0x7A, 0},
        {"F11 with Caps Lock", VK_F11, 0x57, false, false, true, 1, 0x5A, 0},
        {"Shift key", VK_SHIFT, 0x2A, false, true, false, 1, 0, 0},
        {"Pause", VK_PAUSE, 0x45, false, false, false, 1, 0, 0},
        {"Num Lock", VK_NUMLOCK, 0x45, true, false, false, 1, 0, 0},
        {"Scroll Lock", VK_SCROLL, 0x46, false, false, false, 1, 0, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyState& keys = KeyState::Current();
        // Clears the Shift or Caps Lock of the row before. The input globals are not reset between
        // rows, so each step must overwrite the last row's results by itself.
        keys.Reset();
        keys.SetCapsLock(c.capsLock);
        if (c.shift) {
            keys.SetKey(ScanCode::LeftShift, false, VK_SHIFT, true);
        }
        Step(WM_KEYDOWN, c.virtualKey, MakeKeyLParam(c.scanCode, c.extended));
        EXPECT_EQ(KeyKind, c.keyKind);
        EXPECT_EQ(int(KeyChar), int(c.keyChar));
        EXPECT_EQ(CurrentEvent, c.event);
        // The step has used up the recorded key, so the next step does not find it again.
        EXPECT_EQ(RecordedKey, 0);
    }
}

// Plain Tab gives character 9 and event 6; with either Shift held it gives 15, the Tab scan code
// 0x0F, and event 7.
TEST_F(InputStepsTest, ShiftTabIsItsOwnKeyWhateverShiftKeyIsHeld) {
    for (uint32_t shift : {ScanCode::LeftShift, ScanCode::RightShift}) {
        KeyState::Current().Reset();
        KeyState::Current().SetKey(shift, false, VK_SHIFT, true);
        KeyState::Current().SetKey(ScanCode::Tab, false, VK_TAB, true);
        Step(WM_KEYDOWN, VK_TAB, MakeKeyLParam(ScanCode::Tab, false));
        EXPECT_EQ(CurrentEvent, 7);
        EXPECT_EQ(KeyChar, 15);
    }
}

TEST_F(InputStepsTest, AStepWithoutAKeyReportsNoKey) {
    Step(WM_KEYDOWN, 'A', MakeKeyLParam(0x1E, false));
    EXPECT_EQ(KeyKind, 1);
    // A mouse move stands in for a step without a key: the 'a' of the step before must not linger.
    Step(WM_MOUSEMOVE, 0, MakeLParam(1, 1));
    EXPECT_EQ(KeyKind, 0);
    EXPECT_EQ(KeyChar, 0);
    EXPECT_EQ(CurrentEvent, 0);
}

// MessageParam carries the message's wParam, here the timer id or the key. CurrentEvent is 25 for
// both the press and the release of a system key; only AltKeyEvent separates them, as 25 and 26.
// The next ordinary message clears both.
TEST_F(InputStepsTest, TimerAndSystemKeyMessagesAlwaysGiveTheirEvents) {
    Step(WM_TIMER, 8000, 0);
    EXPECT_EQ(CurrentEvent, 18);
    EXPECT_EQ(MessageParam, 8000);
    Step(WM_SYSKEYDOWN, 'G', MakeKeyLParam(0x22, false, false, true));
    EXPECT_EQ(CurrentEvent, 25);
    EXPECT_EQ(AltKeyEvent, 25);
    EXPECT_EQ(MessageParam, int32_t('G'));
    Step(WM_SYSKEYUP, 'G', MakeKeyLParam(0x22, false, true));
    EXPECT_EQ(CurrentEvent, 25);
    EXPECT_EQ(AltKeyEvent, 26);
    Step(WM_MOUSEMOVE, 0, MakeLParam(1, 1));
    EXPECT_EQ(CurrentEvent, 0);
    EXPECT_EQ(AltKeyEvent, 0);
}

// The return value is 1 for a message that was taken and 0 for one that was ignored. Key releases
// are ignored, so a key gives input on its press alone.
TEST_F(InputStepsTest, OnlyTheRecordedKindsAreRecorded) {
    EXPECT_EQ(RecordInputMessage(Window, WM_KEYUP, 'A', 0), 0);
    EXPECT_EQ(RecordInputMessage(Window, WM_PAINT, 0, 0), 0);
    EXPECT_EQ(RecordInputMessage(Window, WM_RBUTTONDBLCLK, 0, 0), 1);
    EXPECT_EQ(RecordInputMessage(Window, WM_MOUSEMOVE, 0, MakeLParam(3, 4)), 1);
}

struct MouseCase {
    const char* name;
    uint32_t message;
    int x;
    int y;
    int32_t mouseEvent;
};

// The rows are one continuous script, so their order matters: the state left by one row decides
// the next. A release is followed by one step of 0 even if the mouse moves in it, as after the
// right release, and only the move after that reports 1. The second press of a double-click
// reports 1 rather than 2, and its release 1 rather than 4.
TEST_F(InputStepsTest, TheMouseStateMachineReportsPressHeldReleaseOnce) {
    const MouseCase script[] = {
        {"nothing has moved yet", WM_TIMER, 0, 0, 0},
        {"left press", WM_LBUTTONDOWN, 10, 20, 2},
        {"held while moving", WM_MOUSEMOVE, 15, 25, 3},
        {"held on a timer", WM_TIMER, 0, 0, 3},
        {"left release", WM_LBUTTONUP, 16, 26, 4},
        {"the step after a release", WM_TIMER, 0, 0, 0},
        {"moved", WM_MOUSEMOVE, 30, 40, 1},
        {"second press of a double-click", WM_LBUTTONDBLCLK, 30, 40, 1},
        {"release after it", WM_LBUTTONUP, 30, 40, 1},
        {"right press", WM_RBUTTONDOWN, 50, 60, 5},
        {"right held", WM_MOUSEMOVE, 51, 61, 6},
        {"right release", WM_RBUTTONUP, 52, 62, 7},
        {"after the right release", WM_MOUSEMOVE, 53, 63, 0},
        {"then moves again", WM_MOUSEMOVE, 54, 64, 1},
    };
    for (const MouseCase& c : script) {
        SCOPED_TRACE(c.name);
        // A timer message carries no position, so its rows pass 0 and their coordinates are not
        // checked.
        LParam lParam = c.message == WM_TIMER ? 0 : MakeLParam(uint32_t(c.x), uint32_t(c.y));
        Step(c.message, c.message == WM_TIMER ? 2 : 0, lParam);
        EXPECT_EQ(MouseEvent, c.mouseEvent);
        // By the end of a step the previous event already equals the current one, ready for the
        // next step to build on.
        EXPECT_EQ(PreviousMouseEvent, c.mouseEvent);
        if (c.message != WM_TIMER) {
            EXPECT_EQ(MouseX, c.x);
            EXPECT_EQ(MouseY, c.y);
        }
    }
    // Still set at the end, although right-button and move messages followed the double-click.
    EXPECT_EQ(DoubleClick, 1);
}

// Capture keeps mouse messages coming to the window when a drag leaves it, so a release outside is
// still seen. Both buttons must pair press with release.
TEST_F(InputStepsTest, PressesCaptureTheMouseAndReleasesLetItGo) {
    Step(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(1, 1));
    EXPECT_EQ(GetCapture(), Window);
    Step(WM_LBUTTONUP, 0, MakeLParam(1, 1));
    EXPECT_EQ(GetCapture(), NoWindow);
    Step(WM_RBUTTONDOWN, MK_RBUTTON, MakeLParam(1, 1));
    EXPECT_EQ(GetCapture(), Window);
    Step(WM_RBUTTONUP, 0, MakeLParam(1, 1));
    EXPECT_EQ(GetCapture(), NoWindow);
}

// The two results are independent: one timer message sets event 18 and also continues the held
// state as 3.
TEST_F(InputStepsTest, ATimerDuringAHeldButtonGivesTheTimerEventAndHeld) {
    Step(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
    Step(WM_TIMER, 2, 0);
    EXPECT_EQ(CurrentEvent, 18);
    EXPECT_EQ(MouseEvent, 3);
}

// Read as signed 16-bit values these would be -1 and -32768; the expected results are 65535 and
// 32768. A captured mouse one pixel left of the window therefore shows up as a very large x, not a
// negative one.
TEST_F(InputStepsTest, PositionsAreTheUnsignedHalvesOfLParam) {
    Step(WM_MOUSEMOVE, 0, MakeLParam(0xFFFF, 0x8000));
    EXPECT_EQ(MouseX, 0xFFFF);
    EXPECT_EQ(MouseY, 0x8000);
}

} // namespace
