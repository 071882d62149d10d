// The library's message box: the text and an OK button, modal above its owner.
#pragma once

#include <cstdint>
#include <gtk/gtk.h>
#include <string>

namespace ferrow {

class MessageBox {
public:
    static constexpr const char* kTitle = "ferrow";

    // Returns once the user has closed the box. The owner is one of the library's own windows
    // when one is showing; otherwise the box stands above the host's window, if it has one.
    static void Show(const std::string& text, GtkWindow* owner, uint32_t hostWindow);
};

} // namespace ferrow
