// The transfer of one file, step by step, without any user interface of its own: whoever runs
// it (the progress dialog, the console runner, a test) calls Start once, then Step each time
// ReadyDescriptor is readable.
#pragma once

#include "downloader/DestinationFile.h"
#include "downloader/DownloadRequest.h"
#include "downloader/DownloadView.h"
#include "downloader/RemoteSource.h"

#include <array>
#include <cstdint>
#include <optional>

namespace ferrow {

class DownloadJob {
public:
    // At most this many bytes move on one step.
    static constexpr size_t kStepBytes = 1024;

    enum class StepResult { Running, Completed, Failed };

    DownloadJob(const DownloadRequest& request, RemoteSource& source, DownloadView& view);

    // Connects, looks the file up, starts retrieving it and creates the destination. On failure
    // the message has been shown and nothing is left on disk.
    bool Start();
    // Moves the next bytes. Once it answers Completed or Failed, the job is over and keeps
    // answering the same.
    StepResult Step();
    // Ends the transfer at the user's request; the destination stays as it was.
    void Cancel();

    int64_t Copied() const { return copied_; }
    int64_t Size() const { return size_; }
    // Readable whenever the next step may have something to do: whoever runs the job waits on it
    // between steps.
    int ReadyDescriptor() const { return source_.ReadyDescriptor(); }

private:
    StepResult Append(size_t count);
    StepResult Finish();
    StepResult Fail(const std::string& message);
    bool Refuse(const std::string& message);
    void ShowProgress();
    std::string ReadFailedMessage(const RemoteSource::ReadResult& read) const;
    std::string NotFoundMessage() const;

    const DownloadRequest& request_;
    RemoteSource& source_;
    DownloadView& view_;
    DestinationFile destination_;
    std::array<std::byte, kStepBytes> buffer_{};
    int64_t size_ = 0;
    bool sizeKnown_ = false;
    int64_t copied_ = 0;
    // Set once the job has ended; every later step answers it again.
    std::optional<StepResult> outcome_;
};

} // namespace ferrow
