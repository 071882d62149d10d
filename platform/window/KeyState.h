#pragma once
// Which keys are down and which lock keys are on, as the keyboard translation last reported
// them. The toolkit asks by scan code (set 1, with the extended flag for the cursor block) and by
// virtual key; tests set the state directly.

#include <bitset>
#include <cstdint>

class KeyState {
public:
    static KeyState& Current();

    void SetKey(uint32_t scanCode, bool extended, uint32_t virtualKey, bool down);
    void SetCapsLock(bool on) { capsLock = on; }
    void SetNumLock(bool on) { numLock = on; }
    void SetScrollLock(bool on) { scrollLock = on; }
    // Every key up, every lock off.
    void Reset();
    // Every key up; the locks stay as they are.
    void ReleaseAll();

    // True while the key with this scan code is down, whether or not it is extended.
    bool IsScanCodeDown(uint32_t scanCode) const;
    bool IsVirtualKeyDown(uint32_t virtualKey) const;
    bool NumLockOn() const { return numLock; }
    bool ScrollLockOn() const { return scrollLock; }

    // The system's 16-bit key state of a virtual key: bit 15 set while it is down, bit 0 set
    // while a lock key is on. VK_SHIFT, VK_CONTROL and VK_MENU cover both keys of their pair.
    int16_t VirtualKeyState(uint32_t virtualKey) const;

private:
    std::bitset<256> scanDown;         // plain scan codes
    std::bitset<256> extendedScanDown; // extended scan codes
    std::bitset<256> virtualDown;
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

// The kit's key query: is the key with this set-1 scan code down?
bool IsKeyDown(uint32_t scanCode);

// The system key-state query of one virtual key (see KeyState::VirtualKeyState).
int16_t GetKeyState(uint32_t virtualKey);
