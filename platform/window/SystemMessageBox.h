#pragma once
// The system's own message box, for the errors that end the program at start-up. The text always
// goes to stderr as well, so that it is kept wherever the box cannot be shown.

#include <functional>
#include <string>

// Shows the box and waits until it is closed: SDL's, or where that cannot be shown on an X display
// (the server lacks the fonts SDL asks for), a plain one the X server draws. False when neither
// could be shown: headless, no display, a video driver that shows nothing, or a desktop without X
// and without the helper program that SDL asks to show it.
bool ShowSystemMessageBox(const std::string& title, const std::string& text);

// Tests: what stands in for the system's box (it answers whether it was shown); empty asks SDL
// again.
using SystemMessageBoxFunction =
    std::function<bool(const std::string& title, const std::string& text)>;
void SetSystemMessageBoxForTesting(SystemMessageBoxFunction box);
