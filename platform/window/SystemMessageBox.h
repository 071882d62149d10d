#pragma once
// The system's own message box, for the one error the program reports before it has a screen of
// its own. Without a display (headless, or no video device) the text goes to stderr.

#include <string>

void ShowSystemMessageBox(const std::string& title, const std::string& text);
