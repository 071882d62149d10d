#include "downloader/GtkSession.h"

#include <gdk/gdkx.h>

namespace ferrow {

std::unique_lock<std::mutex> GtkSession::Claim() {
    static std::mutex toolkit;
    return std::unique_lock<std::mutex>(toolkit);
}

bool GtkSession::Open() {
    // A library must not change the host's locale, which gtk_init would otherwise do; this is
    // only allowed while nobody has opened a GTK display in the process yet.
    static bool localeKept = false;
    if (!localeKept && gdk_display_get_default() == nullptr) {
        gtk_disable_setlocale();
        localeKept = true;
    }
    return gtk_init_check(nullptr, nullptr);
}

void GtkSession::PlaceAbove(GtkWidget* window, uint32_t hostWindow) {
    GdkDisplay* display = gtk_widget_get_display(window);
    GdkWindow* own = gtk_widget_get_window(window);
    if (hostWindow == 0 || own == nullptr || !GDK_IS_X11_DISPLAY(display)) {
        return;
    }
    // Answers null for an id that names no window.
    GdkWindow* host = gdk_x11_window_foreign_new_for_display(display, hostWindow);
    if (host == nullptr) {
        return;
    }
    // The host's window may go away at any moment; an X error here must not end the process.
    gdk_x11_display_error_trap_push(display);
    gdk_window_set_transient_for(own, host);
    gdk_x11_display_error_trap_pop_ignored(display);
    g_object_unref(host);
}

std::string GtkSession::Displayable(const std::string& text) {
    gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    std::string result(valid);
    g_free(valid);
    return result;
}

} // namespace ferrow
