/*
 * Turns window messages into the event, key and mouse variables that controls read.
 * RecordInputMessage only notes raw facts in shared globals; the Translate functions later turn
 * them into KeyChar, KeyKind, MouseEvent and CurrentEvent. TranslateKeyboardInput clears
 * CurrentEvent, so the Take functions, which put a pending, timer or Alt-key event there, have to
 * run after it, and the last one with something to report wins. They must also run before the next
 * message is recorded, because recording clears what they look at.
 */
#include "toolkit/InputSteps.h"

#include "platform/window/KeyState.h"
#include "platform/window/Mouse.h"

int32_t RecordedKey = 0;
int32_t RecordedScanCode = 0;
int32_t RecordedExtendedKey = 0;
int32_t RecordedMouseX = 0;
int32_t RecordedMouseY = 0;
int32_t LeftButtonDown = 0;
int32_t RightButtonDown = 0;
int32_t MouseMoved = 0;
int32_t TimerEvent = 0;
int32_t AltKeyEvent = 0;
int32_t PendingEvent = 0;
int32_t MessageParam = 0;
int32_t TimerParam = 0;

int32_t CurrentEvent = 0;
int32_t CommandId = 0;
int32_t MouseEvent = 0;
int32_t PreviousMouseEvent = 0;
int32_t MouseX = 0;
int32_t MouseY = 0;
int32_t KeyKind = 0;
uint8_t KeyChar = 0;
int32_t DoubleClick = 0;
int32_t DoubleClickId = 0;
int32_t PopupMode = 0;

namespace {

constexpr int32_t TimerEventCode = 18;
constexpr int32_t SystemKeyDownCode = 25;
constexpr int32_t SystemKeyUpCode = 26;
constexpr int32_t ShiftTabKey = 15;

void RecordPosition(LParam lParam) {
    RecordedMouseX = int32_t(LowWord(lParam));
    RecordedMouseY = int32_t(HighWord(lParam));
}

// The keypad's keys by scan code: the character each gives whatever the state of Num Lock
// (0 for the two keys that keep their virtual key's byte).
constexpr uint8_t KeypadCharacters[] = {
    '7', '8', '9', 0 /* 0x4A - */, '4', '5', '6', 0 /* 0x4E + */, '1', '2', '3', '0', '.',
};
constexpr uint32_t FirstKeypadScanCode = 0x47;
constexpr uint32_t LastKeypadScanCode = 0x53;
constexpr uint32_t F1ScanCode = 0x3B;
constexpr uint32_t F9ScanCode = 0x43;
constexpr uint32_t F10ScanCode = 0x44;

struct ShiftRow {
    uint32_t virtualKey;
    uint8_t shifted;
    uint8_t plain;
};

// US layout: what the digit and punctuation keys give with and without Shift.
constexpr ShiftRow ShiftTable[] = {
    {'1', '!', '1'},          {'2', '@', '2'},          {'3', '#', '3'},
    {'4', '$', '4'},          {'5', '%', '5'},          {'6', '^', '6'},
    {'7', '&', '7'},          {'8', '*', '8'},          {'9', '(', '9'},
    {'0', ')', '0'},          {VK_OEM_1, ':', ';'},     {VK_OEM_PLUS, '+', '='},
    {VK_OEM_COMMA, '<', ','}, {VK_OEM_MINUS, '_', '-'}, {VK_OEM_PERIOD, '>', '.'},
    {VK_OEM_2, '?', '/'},     {VK_OEM_3, '~', '`'},     {VK_OEM_4, '{', '['},
    {VK_OEM_5, '|', '\\'},    {VK_OEM_6, '}', ']'},     {VK_OEM_7, '"', '\''},
};

struct NavigationRow {
    uint32_t virtualKey;
    uint8_t character;
    int32_t event; // 0: CurrentEvent unchanged
};

// The last look at the key: navigation keys give their DOS scan-code letters and events.
constexpr NavigationRow NavigationTable[] = {
    {VK_TAB, 9, 6},        {ShiftTabKey, 15, 7}, {VK_PRIOR, 'I', 13},   {VK_NEXT, 'Q', 14},
    {VK_END, 'O', 12},     {VK_HOME, 'G', 11},   {VK_LEFT, 'K', 10},    {VK_UP, 'H', 8},
    {VK_RIGHT, 'M', 17},   {VK_DOWN, 'P', 9},    {VK_INSERT, 'R', 16},  {VK_DELETE, 'S', 15},
    {VK_MULTIPLY, '*', 0}, {VK_ADD, '+', 0},     {VK_SUBTRACT, '-', 0}, {VK_DIVIDE, '/', 0},
    {VK_SHIFT, 0, 0},      {VK_PAUSE, 0, 0},     {VK_NUMLOCK, 0, 0},
};

bool IsLower(uint8_t c) {
    return c >= 'a' && c <= 'z';
}
bool IsUpper(uint8_t c) {
    return c >= 'A' && c <= 'Z';
}
bool ShiftDown() {
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// Step 4: the keypad and F1..F9, looked at by scan code. True when the key was one of them.
bool TranslateByScanCode() {
    // The grey arrow and paging keys share scan codes with the keypad and differ by the extended
    // flag; without this test the grey Left key, 0x4B, would count as keypad 4.
    if (RecordedExtendedKey != 0) {
        return false;
    }
    uint32_t scan = uint32_t(RecordedScanCode);
    if (scan >= FirstKeypadScanCode && scan <= LastKeypadScanCode) {
        uint8_t character = KeypadCharacters[scan - FirstKeypadScanCode];
        if (character != 0) {
            KeyChar = character;
        }
        return true;
    }
    if (scan >= F1ScanCode && scan <= F9ScanCode) {
        // 0x70 to 0x78 are also the codes of 'p' to 'x', so KeyKind 4 is what tells a function key
        // from a letter. F5, scan code 0x3F, gives 0x74.
        KeyKind = 4;
        KeyChar = uint8_t(0x70 + (scan - F1ScanCode));
        return true;
    }
    if (scan == F10ScanCode) {
        KeyKind = 4;
        return true;
    }
    return false;
}

// Step 5: Shift+Tab becomes its own key.
void TranslateShiftTab() {
    bool shift = IsKeyDown(ScanCode::LeftShift) || IsKeyDown(ScanCode::RightShift);
    if (shift && IsKeyDown(ScanCode::Tab)) {
        // RecordedKey changes too, so that TranslateNavigation finds the ShiftTabKey row; with
        // VK_TAB left there it would set event 6 instead of 7.
        RecordedKey = ShiftTabKey;
        KeyChar = ShiftTabKey;
        CurrentEvent = 7;
    }
}

// Step 6: digits, punctuation and letters by the state of Shift.
void TranslateShift() {
    bool shift = ShiftDown();
    uint32_t key = uint32_t(RecordedKey);
    for (const ShiftRow& row : ShiftTable) {
        if (row.virtualKey == key) {
            KeyChar = shift ? row.shifted : row.plain;
            return;
        }
    }
    // A letter's virtual key is its capital, which KeyChar already holds, so only the unshifted
    // case needs work.
    if (!shift && key >= 'A' && key <= 'Z') {
        KeyChar = uint8_t(key - 'A' + 'a');
    }
}

// Step 7: Caps Lock turns the case of letters round (back again with Shift held).
void TranslateCapsLock() {
    if (GetKeyState(VK_CAPITAL) == 0) {
        return;
    }
    if (IsLower(KeyChar)) {
        KeyChar = uint8_t(KeyChar - 'a' + 'A');
    } else if (ShiftDown() && IsUpper(KeyChar)) {
        KeyChar = uint8_t(KeyChar - 'A' + 'a');
    }
}

// Step 8: navigation and a few special keys by virtual key.
void TranslateNavigation() {
    uint32_t key = uint32_t(RecordedKey);
    for (const NavigationRow& row : NavigationTable) {
        if (row.virtualKey == key) {
            KeyChar = row.character;
            if (row.event != 0) {
                CurrentEvent = row.event;
            }
            return;
        }
    }
    if (key == VK_SCROLL && RecordedScanCode == int32_t(ScanCode::ScrollLock)) {
        KeyChar = 0;
    }
}

} // namespace

int32_t RecordInputMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
    // Cleared for every message, even one that returns 0, so an event of an earlier message is not
    // taken twice.
    PendingEvent = 0;
    TimerEvent = 0;
    AltKeyEvent = 0;
    switch (message) {
    case WM_KEYDOWN:
        RecordedKey = int32_t(wParam);
        // Bits 16 to 23 of lParam hold the scan code and bit 24 the extended-key flag. There is
        // room for one key: a second one recorded before TranslateKeyboardInput runs replaces the
        // first.
        RecordedScanCode = int32_t((lParam >> 16) & 0xFF);
        RecordedExtendedKey = int32_t((lParam >> 24) & 1);
        return 1;
    case WM_SYSKEYDOWN:
        AltKeyEvent = SystemKeyDownCode;
        MessageParam = int32_t(wParam);
        return 1;
    case WM_SYSKEYUP:
        AltKeyEvent = SystemKeyUpCode;
        return 1;
    case WM_TIMER:
        TimerEvent = TimerEventCode;
        MessageParam = int32_t(wParam);
        TimerParam = int32_t(lParam);
        return 1;
    case WM_MOUSEMOVE:
        MouseMoved = 1;
        RecordPosition(lParam);
        return 1;
    case WM_LBUTTONDOWN:
        LeftButtonDown = 1;
        RecordPosition(lParam);
        // Capture brings the release here even when the pointer has left the window; otherwise the
        // button would seem to stay held.
        SetCapture(window);
        return 1;
    case WM_LBUTTONUP:
        LeftButtonDown = 0;
        RecordPosition(lParam);
        ReleaseCapture();
        return 1;
    case WM_LBUTTONDBLCLK:
        // Windows sends this in place of the second WM_LBUTTONDOWN. LeftButtonDown is not set, so
        // the second press does not show up as MouseEvent 2.
        DoubleClick = 1;
        MouseX = int32_t(LowWord(lParam));
        MouseY = int32_t(HighWord(lParam));
        return 1;
    case WM_RBUTTONDOWN:
        RightButtonDown = 1;
        RecordPosition(lParam);
        SetCapture(window);
        return 1;
    case WM_RBUTTONUP:
        RightButtonDown = 0;
        RecordPosition(lParam);
        ReleaseCapture();
        return 1;
    case WM_RBUTTONDBLCLK:
        return 1;
    default:
        return 0;
    }
}

void TranslateKeyboardInput() {
    CurrentEvent = 0;
    KeyChar = 0;
    if (RecordedKey == 0) {
        KeyKind = 0;
        return;
    }
    KeyKind = 1;
    KeyChar = uint8_t(RecordedKey & 0xFF);
    if (!TranslateByScanCode()) {
        TranslateShiftTab();
        TranslateShift();
    }
    TranslateCapsLock();
    // Runs last and goes by the virtual key, so its character replaces what the earlier steps
    // gave. Keypad 4 with Num Lock off arrives as VK_LEFT: the scan code gives '4', and this step
    // turns it into 'K' with event 10.
    TranslateNavigation();
    // Marks the key as used: later calls report no key until another one is recorded.
    RecordedKey = 0;
}

// Derives MouseEvent from the button flags and the previous result: 1 is a move with no button, 2,
// 3 and 4 are press, hold and release of the left button, 5, 6 and 7 the same for the right. A
// click held over several calls reads 2, 3, 4, 0. The left button comes first: pressing it while
// the right is held turns 6 into 2, and no 7 follows for that right press.
void TranslateMouseInput() {
    MouseX = RecordedMouseX;
    MouseY = RecordedMouseY;
    int32_t previous = PreviousMouseEvent;
    bool leftWasDown = previous == 2 || previous == 3;
    bool rightWasDown = previous == 5 || previous == 6;
    if (LeftButtonDown == 1) {
        MouseEvent = leftWasDown ? 3 : 2;
    } else if (leftWasDown) {
        MouseEvent = 4;
    } else if (previous == 4) {
        // A release lasts one call and is followed by a quiet one, even if the pointer has moved.
        MouseEvent = 0;
    } else if (RightButtonDown == 1) {
        MouseEvent = rightWasDown ? 6 : 5;
    } else if (rightWasDown) {
        MouseEvent = 7;
    } else if (previous == 7) {
        MouseEvent = 0;
    } else if (MouseMoved == 1) {
        MouseEvent = 1;
    } else {
        MouseEvent = 0;
    }
    PreviousMouseEvent = MouseEvent;
}

void TakePendingEvent() {
    if (PendingEvent != 0) {
        CurrentEvent = PendingEvent;
    }
}

void TakeTimerEvent() {
    if (TimerEvent != 0) {
        CurrentEvent = TimerEventCode;
    }
}

void TakeAltKeyEvent() {
    if (AltKeyEvent != 0) {
        CurrentEvent = SystemKeyDownCode;
    }
}

void ForgetHeldButtons() {
    if (LeftButtonDown != 0 || RightButtonDown != 0) {
        ReleaseCapture();
    }
    LeftButtonDown = RightButtonDown = 0;
    // Left at 2 or 3, this would make the next TranslateMouseInput report a release, 4, and so
    // complete a click that was meant to be forgotten.
    PreviousMouseEvent = 0;
}

// Clears only the variables. A mouse capture still held is given up by ForgetHeldButtons, which
// needs the button flags this function wipes, so it has to come first where both are wanted.
void ResetInputState() {
    RecordedKey = RecordedScanCode = RecordedExtendedKey = 0;
    RecordedMouseX = RecordedMouseY = 0;
    LeftButtonDown = RightButtonDown = MouseMoved = 0;
    TimerEvent = AltKeyEvent = PendingEvent = MessageParam = TimerParam = 0;
    CurrentEvent = CommandId = MouseEvent = PreviousMouseEvent = 0;
    MouseX = MouseY = KeyKind = 0;
    KeyChar = 0;
    DoubleClick = DoubleClickId = PopupMode = 0;
}
