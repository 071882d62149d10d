#pragma once
// A plain message box drawn by the X server itself, for the errors that end the program at
// start-up where SDL's box cannot be shown (it asks the server for fonts that a bare server does
// not have). On a display of 8 bits a pixel SDL cannot draw the program's own window either, so
// this box is all that shows there. It needs only the server's built-in "fixed" font and its
// black and white, so it shows on any X display, at any depth and with any kind of colour map.

#include <string>

class X11MessageBox {
public:
    // Shows the box on the display DISPLAY names, centred on the screen, and waits until OK, Enter,
    // Esc, Space or the window's close box ends it, or a close request (a signal) comes. False
    // when it could not be shown.
    static bool Show(const std::string& title, const std::string& text);
};
