/*
 * Moves one remote file into a local one, in small steps that the caller paces. Start settles
 * everything that can be refused early, and each Step then makes one read and either appends the
 * bytes, waits, or ends the job. Failures found by the job pass through Fail, which cleans up
 * before it shows the message. The outcome is recorded once the job ends, and later steps answer
 * it without touching the source again.
 */
#include "downloader/DownloadJob.h"

#include "downloader/Format.h"

namespace ferrow {

namespace {

constexpr const char* kConnectFailed = "Establishing FTP connection failed, RC=%d";
constexpr const char* kNotFound = "File %s not found on FTP server.";
constexpr const char* kCannotCreate = "Unable to create destination file %s.";
constexpr const char* kCannotWrite = "Unable to write destination file %s.";
constexpr const char* kReadFailed = "Reading %s from the FTP server failed, RC=%d";
constexpr const char* kReadRefused = "Reading %s from the FTP server failed: %s";
constexpr const char* kInvalidSize = "File %s: the FTP server announced an invalid size.";
constexpr const char* kWrongLength = "File %s: %lld of %lld bytes received.";
constexpr const char* kTooLong = "File %s: more than the announced %lld bytes received.";
constexpr const char* kUnconfirmed = "File %s: the FTP server did not confirm the transfer.";
constexpr const char* kHeading = "Downloading %s";
constexpr const char* kProgress = "%lld of %lld";

} // namespace

// The request, source and view are held by reference and must outlive the job; the destination
// keeps its own copy of the path.
DownloadJob::DownloadJob(const DownloadRequest& request, RemoteSource& source, DownloadView& view)
    : request_(request), source_(source), view_(view), destination_(request.Destination()) {}

bool DownloadJob::Start() {
    if (const int code = source_.Connect(); code != 0) {
        return Refuse(Format(kConnectFailed, code));
    }
    const RemoteSource::FindResult found = source_.Find();
    if (found.kind == RemoteSource::FindResult::Kind::Failed) {
        return Refuse(Format(kConnectFailed, found.errorCode));
    }
    if (found.kind == RemoteSource::FindResult::Kind::NotFound) {
        return Refuse(NotFoundMessage());
    }
    if (found.kind == RemoteSource::FindResult::Kind::InvalidSize) {
        return Refuse(Format(kInvalidSize, request_.RemoteName().c_str()));
    }
    // An unknown size is stored as 0, which an empty file may also announce, so the checks below
    // must ask sizeKnown_ and not size_.
    sizeKnown_ = found.size != RemoteSource::kUnknownSize;
    size_ = sizeKnown_ ? found.size : 0;
    view_.ShowHeading(Format(kHeading, request_.DisplayName().c_str()));
    if (!source_.Open()) {
        return Refuse(NotFoundMessage());
    }
    // Created last, so a refusal by the server comes before any file is made on disk.
    if (!destination_.Create()) {
        return Refuse(Format(kCannotCreate, request_.Destination().c_str()));
    }
    return true;
}

DownloadJob::StepResult DownloadJob::Step() {
    // Also covers a failed Start and a Cancel, both of which set the outcome.
    if (outcome_) {
        return *outcome_;
    }
    const RemoteSource::ReadResult read = source_.Read(buffer_);
    using Kind = RemoteSource::ReadResult::Kind;
    switch (read.kind) {
    case Kind::Data:
        return Append(read.count);
    case Kind::Pending:
        return StepResult::Running;
    case Kind::End:
        return Finish();
    case Kind::NotFound:
        return Fail(NotFoundMessage());
    case Kind::Unconfirmed:
        return Fail(Format(kUnconfirmed, request_.RemoteName().c_str()));
    // Leaves the switch for the common failure return, which builds its message from the read
    // result.
    case Kind::Failed:
        break;
    }
    return Fail(ReadFailedMessage(read));
}

// Cleans up as Fail does but shows no message.
void DownloadJob::Cancel() {
    outcome_ = StepResult::Failed;
    source_.Close();
    destination_.Discard();
}

// Bytes beyond the announced size mean the server is not sending the file it described; the
// transfer ends at the first of them, before they reach the disk, however much more would come.
DownloadJob::StepResult DownloadJob::Append(size_t count) {
    // With 2000 bytes announced and 1024 copied, a read of 976 still fits and one of 977 fails.
    if (sizeKnown_ && copied_ + static_cast<int64_t>(count) > size_) {
        return Fail(Format(kTooLong, request_.RemoteName().c_str(), static_cast<long long>(size_)));
    }
    if (!destination_.Write(std::span(buffer_).first(count))) {
        return Fail(Format(kCannotWrite, request_.Destination().c_str()));
    }
    // Counted only after the write succeeded, so Finish compares what was really written.
    copied_ += static_cast<int64_t>(count);
    ShowProgress();
    return StepResult::Running;
}

// A server that closes the transfer early has not delivered the file it described, so the
// result is not kept.
DownloadJob::StepResult DownloadJob::Finish() {
    // Fail closes the source again when a check below fails, so the source must accept a second
    // Close.
    source_.Close();
    // Append has already stopped any excess, so a difference here means too few bytes.
    if (sizeKnown_ && copied_ != size_) {
        return Fail(Format(kWrongLength, request_.RemoteName().c_str(),
                           static_cast<long long>(copied_), static_cast<long long>(size_)));
    }
    // The destination is replaced only here, after the length check; a failed commit must not be
    // recorded as Completed.
    if (!destination_.Commit()) {
        return Fail(Format(kCannotCreate, request_.Destination().c_str()));
    }
    outcome_ = StepResult::Completed;
    return StepResult::Completed;
}

// Lets Start fail in one statement: Fail does the work and the false is Start's answer.
bool DownloadJob::Refuse(const std::string& message) {
    Fail(message);
    return false;
}

DownloadJob::StepResult DownloadJob::Fail(const std::string& message) {
    outcome_ = StepResult::Failed;
    source_.Close();
    destination_.Discard();
    // Shown last, so the view meets a job that is already over, with its source closed and its
    // partial file gone.
    view_.ShowMessage(message);
    return StepResult::Failed;
}

// Without an announced size the bar can only show what has arrived so far as the whole.
void DownloadJob::ShowProgress() {
    // After 3000 bytes of unknown total the text reads "3000 of 3000"; with 5000 announced it
    // reads "3000 of 5000".
    const int64_t total = sizeKnown_ ? size_ : copied_;
    view_.ShowProgress(
        Format(kProgress, static_cast<long long>(copied_), static_cast<long long>(total)), copied_,
        total);
}

// A server that said why the file did not come is quoted; otherwise the code of what failed.
std::string DownloadJob::ReadFailedMessage(const RemoteSource::ReadResult& read) const {
    if (!read.serverReason.empty()) {
        return Format(kReadRefused, request_.RemoteName().c_str(), read.serverReason.c_str());
    }
    return Format(kReadFailed, request_.RemoteName().c_str(), read.errorCode);
}

std::string DownloadJob::NotFoundMessage() const {
    return Format(kNotFound, request_.RemoteName().c_str());
}

} // namespace ferrow
