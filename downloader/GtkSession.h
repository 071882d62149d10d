// The library's use of GTK inside a host process that may or may not use GTK itself.
#pragma once

#include <cstdint>
#include <gtk/gtk.h>
#include <mutex>
#include <string>

namespace ferrow {

class GtkSession {
public:
    // GTK serves one thread at a time. A caller holds this from before Open until its last
    // window has closed; a host calling from a second thread meanwhile waits here.
    static std::unique_lock<std::mutex> Claim();

    // Makes GTK ready on the default display; false when there is no display to show windows on.
    // Only with the session claimed.
    static bool Open();

    // Keeps a realised top-level window above the host's window. The id comes from the host and
    // may name no window at all; then the window simply has no owner.
    static void PlaceAbove(GtkWidget* window, uint32_t hostWindow);

    // GTK shows only UTF-8; the host's bytes may be anything.
    static std::string Displayable(const std::string& text);
};

} // namespace ferrow
