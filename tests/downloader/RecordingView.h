// A view that keeps everything a download showed, for the tests to check.
#pragma once

#include "downloader/DownloadView.h"

#include <cstdint>
#include <string>
#include <vector>

struct RecordingView : ferrow::DownloadView {
    struct Progress {
        std::string text;
        int64_t copied;
        int64_t total;
    };

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowHeading(const std::string& text) override { headings.push_back(text); }
    void ShowProgress(const std::string& text, int64_t copied, int64_t total) override {
        progress.push_back({text, copied, total});
    }

    std::vector<std::string> messages;
    std::vector<std::string> headings;
    std::vector<Progress> progress;
};
