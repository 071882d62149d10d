// Runs a download where there is no display: its messages go to standard error, and the
// transfer moves on whenever the job is ready, as it does under the dialog.
#pragma once

#include "downloader/DownloadJob.h"
#include "downloader/DownloadView.h"

namespace ferrow {

class ConsoleView : public DownloadView {
public:
    // Answers true when the whole file arrived.
    bool Run(DownloadJob& job);

    void ShowMessage(const std::string& text) override;
    void ShowHeading(const std::string&) override {}
    void ShowProgress(const std::string&, int64_t, int64_t) override {}
};

} // namespace ferrow
