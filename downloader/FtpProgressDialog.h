// The modal "FTP Progress" dialog: the "Downloading" line, the byte count, a progress bar and
// Cancel. The dialog's main loop moves the download on whenever the job is ready.
#pragma once

#include "downloader/DownloadJob.h"
#include "downloader/DownloadView.h"

#include <cstdint>
#include <gtk/gtk.h>

namespace ferrow {

class FtpProgressDialog : public DownloadView {
public:
    static constexpr const char* kTitle = "FTP Progress";

    // hostWindow is the X11 window the dialog stands above; 0 for none.
    explicit FtpProgressDialog(uint32_t hostWindow);
    ~FtpProgressDialog() override;

    FtpProgressDialog(const FtpProgressDialog&) = delete;
    FtpProgressDialog& operator=(const FtpProgressDialog&) = delete;

    // Starts the job and runs the dialog until the file has arrived (true), or the user cancelled
    // or the download failed (false). A job that cannot start never shows the dialog.
    bool RunModal(DownloadJob& job);

    void ShowMessage(const std::string& text) override;
    void ShowHeading(const std::string& text) override;
    void ShowProgress(const std::string& text, int64_t copied, int64_t total) override;

private:
    // A control's place in dialog units, the dialog's own layout grid.
    struct Place {
        int x, y, width, height;
    };

    void Build();
    GtkWidget* AddControl(GtkWidget* control, Place place);
    static gboolean OnReady(gint descriptor, GIOCondition condition, gpointer self);
    static void OnCancelClicked(GtkButton* button, gpointer dialog);
    void StopWatching();

    uint32_t hostWindow_;
    GtkWidget* dialog_ = nullptr;
    GtkWidget* fixed_ = nullptr;
    GtkWidget* heading_ = nullptr;
    GtkWidget* count_ = nullptr;
    GtkWidget* bar_ = nullptr;
    GtkWidget* cancel_ = nullptr;
    DownloadJob* job_ = nullptr;
    guint watch_ = 0;
    bool showing_ = false;
};

} // namespace ferrow
