/*
 * Drives a job to its end by alternating steps with waits on its descriptor, and flushes each
 * message as its own line.
 */
#include "downloader/ConsoleView.h"

#include "downloader/WakeSignal.h"

#include <cstdio>

namespace ferrow {

bool ConsoleView::Run(DownloadJob& job) {
    // The job has already shown the reason through its view.
    if (!job.Start()) {
        return false;
    }
    DownloadJob::StepResult result = DownloadJob::StepResult::Running;
    while ((result = job.Step()) == DownloadJob::StepResult::Running) {
        WakeSignal::Wait(job.ReadyDescriptor());
    }
    return result == DownloadJob::StepResult::Completed;
}

void ConsoleView::ShowMessage(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

} // namespace ferrow
