/*
 * Puts an error text into a modal GTK dialog and blocks in its own loop until the user answers.
 */
#include "downloader/MessageBox.h"

#include "downloader/GtkSession.h"

namespace ferrow {

void MessageBox::Show(const std::string& text, GtkWindow* owner, uint32_t hostWindow) {
    const std::string shown = GtkSession::Displayable(text);
    // The text is an argument to "%s", so a percent sign in it is shown and not read as a format.
    GtkWidget* box = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                            GTK_BUTTONS_OK, "%s", shown.c_str());
    gtk_window_set_title(GTK_WINDOW(box), kTitle);
    if (owner == nullptr) {
        // Realizing creates the GdkWindow; without one PlaceAbove would return having done
        // nothing.
        gtk_widget_realize(box);
        GtkSession::PlaceAbove(box, hostWindow);
    }
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
}

} // namespace ferrow
