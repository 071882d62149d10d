#pragma once
// Input recording and translation. The toolkit does not hand window messages to its widgets:
// RecordInputMessage records one keyboard, mouse or timer message into the globals below, and
// the five input steps, run in this order after it,
//
//   TranslateKeyboardInput, TranslateMouseInput, TakePendingEvent, TakeTimerEvent,
//   TakeAltKeyEvent,
//
// turn it into the values every widget, dialog and game reads during the same step. The key
// translation is the program's own (US layout, its own Shift and Caps Lock handling), so it does
// not depend on the system's keyboard layout.
//
// Event codes of CurrentEvent: 0 nothing, 1 command (CommandId names the control), 3 right press
// on a control, 4 a control was pressed, 6 Tab, 7 Shift+Tab, 8 Up, 9 Down, 10 Left, 17 Right,
// 11 Home, 12 End, 13 Page Up, 14 Page Down, 15 Delete, 16 Insert, 18 a timer message,
// 25 a system-key message.
//
// MouseEvent: 0 nothing, 1 moved, 2 left press, 3 left held, 4 left release, 5 right press,
// 6 right held, 7 right release. KeyKind: 0 no key, 1 a key in KeyChar, 4 a function key F1..F9
// (KeyChar 0x70..0x78).
//
// All of these are globals of the main thread, zero at start.

#include "platform/window/Message.h"

#include <cstdint>

// Recorded by RecordInputMessage (read by the input steps; controls also read AltKeyEvent,
// MessageParam and TimerParam).
extern int32_t RecordedKey;         // virtual key of the last key-down; 0 once translated
extern int32_t RecordedScanCode;    // its scan code (bits 16..23 of lParam)
extern int32_t RecordedExtendedKey; // its extended-key flag (bit 24 of lParam)
extern int32_t RecordedMouseX;      // pointer position of the last mouse message
extern int32_t RecordedMouseY;
extern int32_t LeftButtonDown; // 1 between the left button's down and up messages
extern int32_t RightButtonDown;
extern int32_t MouseMoved;   // 1 from the first mouse-move message on
extern int32_t TimerEvent;   // 18 for a timer message, else 0
extern int32_t AltKeyEvent;  // 25 system key down, 26 system key up, else 0
extern int32_t PendingEvent; // an event for TakePendingEvent; cleared by every recorded message
extern int32_t MessageParam; // wParam of the last timer (its id) or system-key-down message
extern int32_t TimerParam;   // lParam of the last timer message

// Translated for the widgets.
extern int32_t CurrentEvent;
extern int32_t CommandId;
extern int32_t MouseEvent;
extern int32_t PreviousMouseEvent;
extern int32_t MouseX;
extern int32_t MouseY;
extern int32_t KeyKind;
extern uint8_t KeyChar;
extern int32_t DoubleClick;   // 1 from the first left double-click on; read by the buttons
extern int32_t DoubleClickId; // written by the buttons
// 0 when nothing is open, -1 while a drop-down list is open, 1 while a menu popup is open;
// while it is not 0 every other control ignores input.
extern int32_t PopupMode;

// Records one window message: 1 when it is one of the recorded kinds (key down, system key down
// and up, timer, the mouse messages from mouse-move to right double-click), else 0. It never
// dispatches or consumes the message. A left or right press captures the mouse for the window,
// the release lets it go.
int32_t RecordInputMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam);

void TranslateKeyboardInput();
void TranslateMouseInput();
void TakePendingEvent();
void TakeTimerEvent();
void TakeAltKeyEvent();

// Forgets buttons held when the program lost the activation: their release goes to another
// program, and the next press must count as a press rather than as the button still held.
void ForgetHeldButtons();

// Puts every input global back to zero (tests, and a fresh start of the toolkit).
void ResetInputState();
