// A view that keeps everything a download showed, for the tests to check.
#pragma once

#include "downloader/DownloadView.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct RecordingView : ferrow::DownloadView {
    struct Progress {
        std::string text;
        int64_t copied;
        int64_t total;
    };

    void ShowMessage(const std::string& text) override {
        messages.push_back(text);
        lastShown = std::chrono::steady_clock::now();
    }
    void ShowHeading(const std::string& text) override {
        headings.push_back(text);
        lastShown = std::chrono::steady_clock::now();
    }
    void ShowProgress(const std::string& text, int64_t copied, int64_t total) override {
        progress.push_back({text, copied, total});
        lastShown = std::chrono::steady_clock::now();
    }

    std::vector<std::string> messages;
    std::vector<std::string> headings;
    std::vector<Progress> progress;
    // When the view last showed anything: the download's last word to its user.
    std::chrono::steady_clock::time_point lastShown{};
};
