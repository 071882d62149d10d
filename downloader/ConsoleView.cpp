#include "downloader/ConsoleView.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace ferrow {

namespace {
constexpr auto kTick = std::chrono::milliseconds(10);
}

bool ConsoleView::Run(DownloadJob& job) {
    if (!job.Start()) {
        return false;
    }
    DownloadJob::StepResult result = DownloadJob::StepResult::Running;
    while ((result = job.Step()) == DownloadJob::StepResult::Running) {
        std::this_thread::sleep_for(kTick);
    }
    return result == DownloadJob::StepResult::Completed;
}

void ConsoleView::ShowMessage(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

} // namespace ferrow
