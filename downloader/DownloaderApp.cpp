/*
 * Turns a request text into a finished download and a 1 or 0, with either the dialog or the
 * console as the view over the same source and job types.
 */
#include "downloader/DownloaderApp.h"

#include "downloader/ConsoleView.h"
#include "downloader/DownloadJob.h"
#include "downloader/FtpProgressDialog.h"
#include "downloader/FtpSource.h"
#include "downloader/GtkSession.h"
#include "downloader/MessageBox.h"

namespace ferrow {

int32_t DownloaderApp::DownloadFile(uint32_t hostWindow, const char* text) const {
    const DownloadRequest::ParseResult parsed = DownloadRequest::Parse(text);
    // With a display this lock is held until the function returns, so another download waits here
    // until the first is over. Declared before the dialog and the job, it is also released after
    // both are destroyed.
    std::unique_lock<std::mutex> toolkit = GtkSession::Claim();
    const bool display = GtkSession::Open();
    if (!display) {
        // Downloads without a display share nothing, so they may run side by side.
        toolkit.unlock();
    }
    if (!parsed.request) {
        Report(display, hostWindow, parsed.message);
        return 0;
    }
    FtpSource source(*parsed.request, FtpSource::Timeouts{});
    if (display) {
        FtpProgressDialog dialog(hostWindow);
        DownloadJob job(*parsed.request, source, dialog);
        return dialog.RunModal(job) ? 1 : 0;
    }
    ConsoleView console;
    DownloadJob job(*parsed.request, source, console);
    return console.Run(job) ? 1 : 0;
}

void DownloaderApp::Report(bool display, uint32_t hostWindow, const std::string& message) {
    if (display) {
        MessageBox::Show(message, nullptr, hostWindow);
    } else {
        ConsoleView().ShowMessage(message);
    }
}

} // namespace ferrow
