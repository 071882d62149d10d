// What a download shows its user: the progress dialog, standard error, or a test's record.
#pragma once

#include <cstdint>
#include <string>

namespace ferrow {

class DownloadView {
public:
    virtual ~DownloadView() = default;

    // A failure the user must know about; shown before the download ends.
    virtual void ShowMessage(const std::string& text) = 0;
    // The "Downloading ..." line.
    virtual void ShowHeading(const std::string& text) = 0;
    // The byte count line and the bar; total is the announced size.
    virtual void ShowProgress(const std::string& text, int64_t copied, int64_t total) = 0;
};

} // namespace ferrow
