/*
 * Runs a download inside a modal GTK dialog. The constructor builds the widgets without showing
 * the dialog; RunModal then starts the job and has GLib watch its descriptor, so that each wake-up
 * in the dialog's main loop takes one job step. The outcome of the last step, or the user's
 * Cancel, becomes a dialog response, which ends the loop and decides what RunModal returns.
 */
#include "downloader/FtpProgressDialog.h"

#include "downloader/GtkSession.h"
#include "downloader/MessageBox.h"

#include <glib-unix.h>

namespace ferrow {

namespace {

// Below input and redraws, so that the dialog repaints and answers Cancel while the file pours in.
constexpr gint kStepPriority = G_PRIORITY_DEFAULT_IDLE;

// Dialog units of an 8-point dialog font: a quarter of the average character width across,
// an eighth of the line height down.
int UnitsToPixelsX(int units) {
    // Multiplied before dividing, so only the final result is cut to whole pixels: 50 units give
    // 75.
    return units * 3 / 2;
}
int UnitsToPixelsY(int units) {
    // A height of 14 units gives 182 / 8, cut to 22 pixels.
    return units * 13 / 8;
}

} // namespace

FtpProgressDialog::FtpProgressDialog(uint32_t hostWindow) : hostWindow_(hostWindow) {
    Build();
}

FtpProgressDialog::~FtpProgressDialog() {
    // The watch's callback holds a plain pointer to this object, so it must be gone before the
    // object is.
    StopWatching();
    gtk_widget_destroy(dialog_);
}

bool FtpProgressDialog::RunModal(DownloadJob& job) {
    job_ = &job;
    if (!job.Start()) {
        return false;
    }
    watch_ = g_unix_fd_add_full(kStepPriority, job.ReadyDescriptor(), G_IO_IN,
                                &FtpProgressDialog::OnReady, this, nullptr);
    // From here until the loop ends, messages get the dialog as their parent; one shown during
    // Start has only the host's window.
    showing_ = true;
    gtk_widget_grab_focus(cancel_);
    const gint response = gtk_dialog_run(GTK_DIALOG(dialog_));
    showing_ = false;
    StopWatching();
    gtk_widget_hide(dialog_);
    // Cancel, Esc and the close box all end here with something other than OK.
    if (response != GTK_RESPONSE_OK) {
        // A failed step arrives here too, since OnReady answers it with the Cancel response.
        job.Cancel();
        return false;
    }
    return true;
}

void FtpProgressDialog::ShowMessage(const std::string& text) {
    MessageBox::Show(text, showing_ ? GTK_WINDOW(dialog_) : nullptr, hostWindow_);
}

void FtpProgressDialog::ShowHeading(const std::string& text) {
    gtk_label_set_text(GTK_LABEL(heading_), GtkSession::Displayable(text).c_str());
}

void FtpProgressDialog::ShowProgress(const std::string& text, int64_t copied, int64_t total) {
    gtk_label_set_text(GTK_LABEL(count_), text.c_str());
    // A total of 0 leaves the bar empty instead of dividing by zero; 512 of 2048 gives 0.25, and
    // more bytes than announced stop at a full bar.
    const double fraction =
        total > 0 ? static_cast<double>(copied) / static_cast<double>(total) : 0;
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(bar_), fraction > 1 ? 1 : fraction);
}

void FtpProgressDialog::Build() {
    // Equal margins centre the controls: the bar leaves 41 units on its left and 320 - 41 - 238 =
    // 41 on its right.
    static constexpr Place kDialog{0, 0, 320, 122};
    static constexpr Place kCancel{137, 94, 50, 14};
    static constexpr Place kBar{41, 70, 238, 14};
    static constexpr Place kCount{41, 47, 238, 8};
    static constexpr Place kHeading{41, 23, 238, 8};

    dialog_ = gtk_dialog_new();
    gtk_window_set_title(GTK_WINDOW(dialog_), kTitle);
    gtk_window_set_modal(GTK_WINDOW(dialog_), TRUE);
    gtk_window_set_resizable(GTK_WINDOW(dialog_), FALSE);
    // The host's window is foreign to GTK, so its place is unknown: the screen's centre is the
    // next best.
    gtk_window_set_position(GTK_WINDOW(dialog_), GTK_WIN_POS_CENTER);
    fixed_ = gtk_fixed_new();
    gtk_widget_set_size_request(fixed_, UnitsToPixelsX(kDialog.width),
                                UnitsToPixelsY(kDialog.height));
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog_))), fixed_);

    heading_ = AddControl(gtk_label_new(""), kHeading);
    count_ = AddControl(gtk_label_new(""), kCount);
    for (GtkWidget* label : {heading_, count_}) {
        gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_CENTER);
        gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_MIDDLE);
    }
    bar_ = AddControl(gtk_progress_bar_new(), kBar);
    cancel_ = AddControl(gtk_button_new_with_label("Cancel"), kCancel);
    g_signal_connect(cancel_, "clicked", G_CALLBACK(&FtpProgressDialog::OnCancelClicked), dialog_);

    gtk_widget_show_all(fixed_);
    // Realizing creates the dialog's own window while it is still hidden, so it exists before
    // PlaceAbove is called.
    gtk_widget_realize(dialog_);
    GtkSession::PlaceAbove(dialog_, hostWindow_);
}

GtkWidget* FtpProgressDialog::AddControl(GtkWidget* control, Place place) {
    gtk_widget_set_size_request(control, UnitsToPixelsX(place.width), UnitsToPixelsY(place.height));
    gtk_fixed_put(GTK_FIXED(fixed_), control, UnitsToPixelsX(place.x), UnitsToPixelsY(place.y));
    return control;
}

gboolean FtpProgressDialog::OnReady(gint, GIOCondition, gpointer self) {
    auto* dialog = static_cast<FtpProgressDialog*>(self);
    const DownloadJob::StepResult result = dialog->job_->Step();
    if (result == DownloadJob::StepResult::Running) {
        return G_SOURCE_CONTINUE;
    }
    // Returning G_SOURCE_REMOVE destroys the source, so its id is forgotten first; otherwise
    // StopWatching would remove it a second time.
    dialog->watch_ = 0;
    gtk_dialog_response(GTK_DIALOG(dialog->dialog_), result == DownloadJob::StepResult::Completed
                                                         ? GTK_RESPONSE_OK
                                                         : GTK_RESPONSE_CANCEL);
    return G_SOURCE_REMOVE;
}

void FtpProgressDialog::OnCancelClicked(GtkButton*, gpointer dialog) {
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
}

void FtpProgressDialog::StopWatching() {
    // Zero means no watch, which lets both RunModal and the destructor call this.
    if (watch_ != 0) {
        g_source_remove(watch_);
        watch_ = 0;
    }
}

} // namespace ferrow
