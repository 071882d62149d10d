#pragma once
// The message record the program's window procedure, dialogs and games read, with the numeric
// message codes, virtual-key codes and keyboard scan codes (set 1) they compare against. The
// platform layer fills these records from SDL events; the values are fixed because the toolkit
// decodes lParam bit fields and compares virtual keys numerically.

#include <cstdint>

// A window is named by a small integer; 0 means none. The program has one window.
using WindowHandle = uint32_t;
constexpr WindowHandle NoWindow = 0;

using WParam = uintptr_t;
using LParam = intptr_t;

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Message {
    WindowHandle window = NoWindow;
    uint32_t message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
    uint32_t time = 0; // tick (milliseconds) when the message was queued
    Point point;       // pointer position (800x600 coordinates) when the message was queued
};

// Message codes.
constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_ACTIVATEAPP = 0x001C; // wParam: 1 activated, 0 deactivated
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCOMMAND = 0x0112; // wParam SC_CLOSE: the system's close command
constexpr uint32_t WM_TIMER = 0x0113;      // wParam: timer id, lParam: 0
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MOUSEFIRST = WM_MOUSEMOVE;
constexpr uint32_t WM_MOUSELAST = WM_RBUTTONDBLCLK;
constexpr uint32_t WM_KEYFIRST = WM_KEYDOWN;
constexpr uint32_t WM_KEYLAST = 0x0109;

// The first message code free for the program's own messages.
constexpr uint32_t WM_USER = 0x0400;

constexpr WParam SC_CLOSE = 0xF060;

// Mouse messages: wParam holds these flags, lParam the position (x low, y high 16 bits).
constexpr WParam MK_LBUTTON = 0x0001;
constexpr WParam MK_RBUTTON = 0x0002;
constexpr WParam MK_SHIFT = 0x0004;
constexpr WParam MK_CONTROL = 0x0008;

// Key messages: wParam holds the virtual key; lParam holds the repeat count (bits 0..15), the
// scan code (bits 16..23), the extended-key flag (bit 24), Alt held (bit 29), the previous state
// (bit 30) and the transition (bit 31, set for key-up).
constexpr LParam KeyExtendedBit = LParam(1) << 24;
constexpr LParam KeyAltBit = LParam(1) << 29;
constexpr LParam KeyPreviousBit = LParam(1) << 30;
constexpr LParam KeyReleaseBit = LParam(1) << 31;

// Virtual keys. Letters and digits are their upper-case ASCII codes ('A'..'Z', '0'..'9').
constexpr uint32_t VK_LBUTTON = 0x01;
constexpr uint32_t VK_RBUTTON = 0x02;
constexpr uint32_t VK_BACK = 0x08;
constexpr uint32_t VK_TAB = 0x09;
constexpr uint32_t VK_CLEAR = 0x0C;
constexpr uint32_t VK_RETURN = 0x0D;
constexpr uint32_t VK_SHIFT = 0x10;
constexpr uint32_t VK_CONTROL = 0x11;
constexpr uint32_t VK_MENU = 0x12; // Alt
constexpr uint32_t VK_PAUSE = 0x13;
constexpr uint32_t VK_CAPITAL = 0x14; // Caps Lock
constexpr uint32_t VK_ESCAPE = 0x1B;
constexpr uint32_t VK_SPACE = 0x20;
constexpr uint32_t VK_PRIOR = 0x21; // Page Up
constexpr uint32_t VK_NEXT = 0x22;  // Page Down
constexpr uint32_t VK_END = 0x23;
constexpr uint32_t VK_HOME = 0x24;
constexpr uint32_t VK_LEFT = 0x25;
constexpr uint32_t VK_UP = 0x26;
constexpr uint32_t VK_RIGHT = 0x27;
constexpr uint32_t VK_DOWN = 0x28;
constexpr uint32_t VK_SNAPSHOT = 0x2C;
constexpr uint32_t VK_INSERT = 0x2D;
constexpr uint32_t VK_DELETE = 0x2E;
constexpr uint32_t VK_LWIN = 0x5B;
constexpr uint32_t VK_RWIN = 0x5C;
constexpr uint32_t VK_APPS = 0x5D;
constexpr uint32_t VK_NUMPAD0 = 0x60; // VK_NUMPAD0 + n for keypad digit n with Num Lock on
constexpr uint32_t VK_MULTIPLY = 0x6A;
constexpr uint32_t VK_ADD = 0x6B;
constexpr uint32_t VK_SUBTRACT = 0x6D;
constexpr uint32_t VK_DECIMAL = 0x6E;
constexpr uint32_t VK_DIVIDE = 0x6F;
constexpr uint32_t VK_F1 = 0x70; // VK_F1 + n - 1 for Fn, up to F12
constexpr uint32_t VK_F10 = 0x79;
constexpr uint32_t VK_F11 = 0x7A;
constexpr uint32_t VK_F12 = 0x7B;
constexpr uint32_t VK_NUMLOCK = 0x90;
constexpr uint32_t VK_SCROLL = 0x91;
constexpr uint32_t VK_OEM_1 = 0xBA;      // ; :
constexpr uint32_t VK_OEM_PLUS = 0xBB;   // = +
constexpr uint32_t VK_OEM_COMMA = 0xBC;  // , <
constexpr uint32_t VK_OEM_MINUS = 0xBD;  // - _
constexpr uint32_t VK_OEM_PERIOD = 0xBE; // . >
constexpr uint32_t VK_OEM_2 = 0xBF;      // / ?
constexpr uint32_t VK_OEM_3 = 0xC0;      // ` ~
constexpr uint32_t VK_OEM_4 = 0xDB;      // [ {
constexpr uint32_t VK_OEM_5 = 0xDC;      // \ |
constexpr uint32_t VK_OEM_6 = 0xDD;      // ] }
constexpr uint32_t VK_OEM_7 = 0xDE;      // ' "

// Keyboard scan codes of set 1 (the make codes of the PC keyboard). Keys of the cursor block and
// the keypad's Enter and / share codes with keypad keys and carry the extended-key flag instead.
namespace ScanCode {
constexpr uint32_t Escape = 0x01;
constexpr uint32_t Digit1 = 0x02; // Digit1 .. Digit9 = 0x02 .. 0x0A, Digit0 = 0x0B
constexpr uint32_t Digit0 = 0x0B;
constexpr uint32_t Minus = 0x0C;
constexpr uint32_t Equals = 0x0D;
constexpr uint32_t Backspace = 0x0E;
constexpr uint32_t Tab = 0x0F;
constexpr uint32_t Q = 0x10;
constexpr uint32_t W = 0x11;
constexpr uint32_t E = 0x12;
constexpr uint32_t R = 0x13;
constexpr uint32_t T = 0x14;
constexpr uint32_t Y = 0x15;
constexpr uint32_t U = 0x16;
constexpr uint32_t I = 0x17;
constexpr uint32_t O = 0x18;
constexpr uint32_t P = 0x19;
constexpr uint32_t LeftBracket = 0x1A;
constexpr uint32_t RightBracket = 0x1B;
constexpr uint32_t Enter = 0x1C;
constexpr uint32_t Control = 0x1D;
constexpr uint32_t A = 0x1E;
constexpr uint32_t S = 0x1F;
constexpr uint32_t D = 0x20;
constexpr uint32_t F = 0x21;
constexpr uint32_t G = 0x22;
constexpr uint32_t H = 0x23;
constexpr uint32_t J = 0x24;
constexpr uint32_t K = 0x25;
constexpr uint32_t L = 0x26;
constexpr uint32_t Semicolon = 0x27;
constexpr uint32_t Apostrophe = 0x28;
constexpr uint32_t Grave = 0x29;
constexpr uint32_t LeftShift = 0x2A;
constexpr uint32_t Backslash = 0x2B;
constexpr uint32_t Z = 0x2C;
constexpr uint32_t X = 0x2D;
constexpr uint32_t C = 0x2E;
constexpr uint32_t V = 0x2F;
constexpr uint32_t B = 0x30;
constexpr uint32_t N = 0x31;
constexpr uint32_t M = 0x32;
constexpr uint32_t Comma = 0x33;
constexpr uint32_t Period = 0x34;
constexpr uint32_t Slash = 0x35; // also keypad / (extended)
constexpr uint32_t RightShift = 0x36;
constexpr uint32_t KeypadMultiply = 0x37;
constexpr uint32_t Alt = 0x38;
constexpr uint32_t Space = 0x39;
constexpr uint32_t CapsLock = 0x3A;
constexpr uint32_t F1 = 0x3B; // F1 .. F10 = 0x3B .. 0x44
constexpr uint32_t F10 = 0x44;
constexpr uint32_t NumLock = 0x45;
constexpr uint32_t ScrollLock = 0x46;
constexpr uint32_t Keypad7 = 0x47; // Home (extended) on the cursor block
constexpr uint32_t Keypad8 = 0x48; // Up
constexpr uint32_t Keypad9 = 0x49; // Page Up
constexpr uint32_t KeypadMinus = 0x4A;
constexpr uint32_t Keypad4 = 0x4B; // Left
constexpr uint32_t Keypad5 = 0x4C;
constexpr uint32_t Keypad6 = 0x4D; // Right
constexpr uint32_t KeypadPlus = 0x4E;
constexpr uint32_t Keypad1 = 0x4F;      // End
constexpr uint32_t Keypad2 = 0x50;      // Down
constexpr uint32_t Keypad3 = 0x51;      // Page Down
constexpr uint32_t Keypad0 = 0x52;      // Insert
constexpr uint32_t KeypadPeriod = 0x53; // Delete
constexpr uint32_t F11 = 0x57;
constexpr uint32_t F12 = 0x58;
constexpr uint32_t LeftWindows = 0x5B;  // extended
constexpr uint32_t RightWindows = 0x5C; // extended
constexpr uint32_t Menu = 0x5D;         // extended
constexpr uint32_t Pause = 0x45;        // shares Num Lock's code; see the translator
} // namespace ScanCode

// The 16-bit halves of a packed 32-bit value, as mouse positions and sizes are packed.
constexpr uint32_t LowWord(LParam value) {
    return uint32_t(value) & 0xFFFF;
}
constexpr uint32_t HighWord(LParam value) {
    return (uint32_t(value) >> 16) & 0xFFFF;
}
constexpr LParam MakeLParam(uint32_t low, uint32_t high) {
    return LParam((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}

// Builds the lParam of a key message from its scan code and flags.
constexpr LParam MakeKeyLParam(uint32_t scanCode, bool extended, bool release = false,
                               bool altHeld = false) {
    LParam value = 1 | LParam((scanCode & 0xFF) << 16);
    if (extended) {
        value |= KeyExtendedBit;
    }
    if (altHeld) {
        value |= KeyAltBit;
    }
    if (release) {
        value |= KeyPreviousBit | KeyReleaseBit;
    }
    return value;
}
