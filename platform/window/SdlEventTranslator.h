#pragma once
// Turns SDL events into the program's messages:
// - keys become key-down/key-up messages with the US-layout virtual key and the set-1 scan
//   code of the key's position; with Alt held (and not Ctrl), and for F10, they are system keys;
//   the keypad's digit keys give navigation keys while Num Lock is off, as a PC keyboard does;
// - a second press within the system's double-click time (SDL's click count) is a double-click;
// - pointer positions are in 800x600 coordinates, kept inside any confinement;
// - focus changes become activation messages, an uncovered window a paint, the close request
//   the system's close command.
// The key state (keys down, Caps Lock and Num Lock) follows every key event.

#include "platform/window/Message.h"

#include <SDL.h>
#include <vector>

class SdlEventTranslator {
public:
    struct KeyCode {
        uint32_t virtualKey = 0;
        uint32_t scanCode = 0;
        bool extended = false;
    };

    explicit SdlEventTranslator(WindowHandle target) : window(target) {}

    std::vector<Message> Translate(const SDL_Event& event);

    // The key an SDL scan code stands for, with Num Lock on or off; virtualKey 0 for keys the
    // program does not know.
    static KeyCode MapKey(SDL_Scancode scancode, bool numLock);

private:
    std::vector<Message> TranslateKey(const SDL_KeyboardEvent& key, bool down);
    std::vector<Message> TranslateButton(const SDL_MouseButtonEvent& button, bool down);
    std::vector<Message> TranslateMotion(const SDL_MouseMotionEvent& motion);
    std::vector<Message> TranslateWindowEvent(const SDL_WindowEvent& change);
    Message Make(uint32_t code, WParam wParam, LParam lParam) const;
    WParam MouseFlags() const;
    LParam Position(int x, int y);

    WindowHandle window;
    uint32_t buttonsDown = 0; // MK_LBUTTON | MK_RBUTTON as the events reported them
    Point lastPosition;
};
