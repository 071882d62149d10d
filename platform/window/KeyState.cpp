/*
 * Keeps key and lock bits in one shared object, which SetKey fills and the free functions at the
 * end query. Scan codes and virtual keys are recorded side by side, so neither has to be
 * translated into the other.
 */
#include "platform/window/KeyState.h"

#include "platform/window/Message.h"

KeyState& KeyState::Current() {
    static KeyState state;
    return state;
}

// Both codes are cut to 8 bits to stay inside the bitsets, so scan code 0x11C is stored as 0x1C.
void KeyState::SetKey(uint32_t scanCode, bool extended, uint32_t virtualKey, bool down) {
    (extended ? extendedScanDown : scanDown).set(scanCode & 0xFF, down);
    virtualDown.set(virtualKey & 0xFF, down);
}

void KeyState::Reset() {
    *this = KeyState();
}

void KeyState::ReleaseAll() {
    scanDown.reset();
    extendedScanDown.reset();
    virtualDown.reset();
}

bool KeyState::IsScanCodeDown(uint32_t scanCode) const {
    return scanCode < 256 && (scanDown.test(scanCode) || extendedScanDown.test(scanCode));
}

bool KeyState::IsVirtualKeyDown(uint32_t virtualKey) const {
    return virtualKey < 256 && virtualDown.test(virtualKey);
}

int16_t KeyState::VirtualKeyState(uint32_t virtualKey) const {
    bool down = IsVirtualKeyDown(virtualKey);
    switch (virtualKey) {
    case VK_SHIFT:
        down = down || IsScanCodeDown(ScanCode::LeftShift) || IsScanCodeDown(ScanCode::RightShift);
        break;
    case VK_CONTROL:
        down = down || IsScanCodeDown(ScanCode::Control);
        break;
    case VK_MENU:
        down = down || IsScanCodeDown(ScanCode::Alt);
        break;
    default:
        break;
    }
    bool toggled = (virtualKey == VK_CAPITAL && capsLock) ||
                   (virtualKey == VK_NUMLOCK && numLock) || (virtualKey == VK_SCROLL && scrollLock);
    // Caps Lock held down while on gives 0x8001; as int16_t any down state is negative.
    return int16_t((down ? 0x8000 : 0) | (toggled ? 1 : 0));
}

bool IsKeyDown(uint32_t scanCode) {
    return KeyState::Current().IsScanCodeDown(scanCode);
}

int16_t GetKeyState(uint32_t virtualKey) {
    return KeyState::Current().VirtualKeyState(virtualKey);
}
