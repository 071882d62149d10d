#include "downloader/FtpSource.h"

#include <algorithm>
#include <mutex>
#include <string_view>

namespace ferrow {

namespace {

// Bytes held between the network and the caller's steps. The transfer is paused above the
// high mark, so a fast server cannot fill memory while the caller takes 1 KB a tick.
constexpr size_t kPendingHigh = 256 * 1024;
constexpr size_t kPendingLow = 64 * 1024;
constexpr int kPollMilliseconds = 50;
constexpr long kAnswersPerCommand = 4;
constexpr std::string_view kSizeAnswer = "213 ";
// More digits than this cannot be a size in bytes, and could not be held.
constexpr size_t kMaxSizeDigits = 18;
// "Closing data connection", and "requested file action completed": the file was sent.
constexpr long kTransferComplete = 226;
constexpr long kActionCompleted = 250;

// For the options libcurl takes in whole seconds; never 0, which would mean "no limit".
long WholeSeconds(std::chrono::milliseconds duration) {
    return std::max(
        1L, static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(duration).count()));
}

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

FtpSource::FtpSource(const DownloadRequest& request, Timeouts timeouts)
    : request_(request), timeouts_(timeouts) {
    InitialiseCurlOnce();
    easy_.reset(curl_easy_init());
    multi_.reset(curl_multi_init());
}

FtpSource::~FtpSource() {
    Close();
}

int FtpSource::Connect() {
    if (!easy_ || !multi_) {
        return CURLE_FAILED_INIT;
    }
    SetCommonOptions();
    curl_easy_setopt(easy_.get(), CURLOPT_URL, request_.SiteUrl().c_str());
    curl_easy_setopt(easy_.get(), CURLOPT_NOBODY, 1L);
    return RunToCompletion();
}

RemoteSource::FindResult FtpSource::Find() {
    if (!easy_) {
        return {FindResult::Kind::Failed, kUnknownSize, CURLE_FAILED_INIT};
    }
    // A name ending in '/' is a folder; fetching it would deliver its listing as the file.
    if (request_.RemoteName().back() == '/') {
        return {FindResult::Kind::NotFound, kUnknownSize, 0};
    }
    curl_easy_setopt(easy_.get(), CURLOPT_URL, request_.RemoteUrl().c_str());
    curl_easy_setopt(easy_.get(), CURLOPT_NOBODY, 1L);
    sizeAnswer_.clear();
    const CURLcode code = RunToCompletion();
    if (IsNotFound(code)) {
        return {FindResult::Kind::NotFound, kUnknownSize, 0};
    }
    if (code != CURLE_OK) {
        return {FindResult::Kind::Failed, kUnknownSize, code};
    }
    // libcurl reads "-5" or "12abc" as a size as well, so the answer is judged here.
    if (sizeAnswer_.empty()) {
        return {FindResult::Kind::Found, kUnknownSize, 0};
    }
    const std::optional<int64_t> size = ParseSize(sizeAnswer_);
    if (!size) {
        return {FindResult::Kind::InvalidSize, kUnknownSize, 0};
    }
    return {FindResult::Kind::Found, *size, 0};
}

bool FtpSource::Open() {
    if (!easy_) {
        return false;
    }
    CURL* easy = easy_.get();
    // The file may take as long as it takes; only a stall ends it.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 0L);
    curl_easy_setopt(easy, CURLOPT_NOBODY, 0L);
    // libcurl would stop at the announced size and call a longer file complete; the job compares
    // what arrives with the announcement instead, so a byte beyond it is seen and ends the job.
    curl_easy_setopt(easy, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    retrieving_ = true;
    ending_ = {};
    // A data connection that delivers nothing for the stall time ends the transfer.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, WholeSeconds(timeouts_.stall));
    done_ = false;
    attached_ = curl_multi_add_handle(multi_.get(), easy) == CURLM_OK;
    return attached_;
}

RemoteSource::ReadResult FtpSource::Read(std::span<std::byte> buffer) {
    // The network is served on every step, even while bytes are waiting, so that libcurl's
    // stall clock never counts time in which it was simply not asked to read.
    if (!done_) {
        Pump();
    }
    if (const size_t count = TakePending(buffer); count > 0) {
        return {ReadResult::Kind::Data, count, 0};
    }
    if (!done_) {
        return {ReadResult::Kind::Pending, 0, 0};
    }
    return Judge(ending_);
}

RemoteSource::ReadResult FtpSource::Judge(const Ending& ending) {
    if (ending.result == CURLE_OK) {
        const bool reported =
            ending.lastReply == kTransferComplete || ending.lastReply == kActionCompleted;
        return {ending.dataConnected && reported ? ReadResult::Kind::End
                                                 : ReadResult::Kind::Unconfirmed,
                0, 0};
    }
    if (ending.result == CURLE_ABORTED_BY_CALLBACK && ending.confirmationOverdue) {
        return {ReadResult::Kind::Unconfirmed, 0, 0};
    }
    return {IsNotFound(ending.result) ? ReadResult::Kind::NotFound : ReadResult::Kind::Failed, 0,
            ending.result};
}

void FtpSource::Close() {
    if (attached_) {
        curl_multi_remove_handle(multi_.get(), easy_.get());
        attached_ = false;
    }
    // Dropping the handle closes the connection at once instead of keeping it for reuse.
    easy_.reset();
    done_ = true;
}

size_t FtpSource::OnData(char* data, size_t size, size_t count, void* self) {
    auto* source = static_cast<FtpSource*>(self);
    if (!source->retrieving_) {
        // The log-in and the look-up deliver made-up header lines as body; they are no part of
        // the file.
        return size * count;
    }
    if (source->pending_.size() - source->pendingStart_ >= kPendingHigh) {
        source->paused_ = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    source->pending_.insert(source->pending_.end(), bytes, bytes + size * count);
    return size * count;
}

// On FTP the "header" lines are the server's answers on the control connection.
size_t FtpSource::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* source = static_cast<FtpSource*>(self);
    const std::string_view line(data, size * count);
    if (!source->retrieving_ && line.starts_with(kSizeAnswer)) {
        source->sizeAnswer_ = line.substr(kSizeAnswer.size());
    }
    return size * count;
}

// The data connection of an active-mode transfer is the one socket libcurl accepts.
int FtpSource::OnSocket(void* self, curl_socket_t, curlsocktype purpose) {
    if (purpose == CURLSOCKTYPE_ACCEPT) {
        static_cast<FtpSource*>(self)->ending_.dataConnected = true;
    }
    return CURL_SOCKOPT_OK;
}

// libcurl waits for the server's report on the file without returning to the caller, and calls
// this about once a second meanwhile. The only such wait while the file is retrieved is the one
// after its data connection has closed; a server silent for longer than the confirm time has
// not sent the whole file, and the user's dialog must not stand still for long.
int FtpSource::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* source = static_cast<FtpSource*>(self);
    if (!source->retrieving_ || !source->performingSince_ ||
        std::chrono::steady_clock::now() - *source->performingSince_ < source->timeouts_.confirm) {
        return 0;
    }
    source->ending_.confirmationOverdue = true;
    return 1;
}

// Only plain decimal digits, with the line's end after them, name a size.
std::optional<int64_t> FtpSource::ParseSize(const std::string& answer) {
    const size_t end = answer.find_last_not_of(" \r\n");
    const std::string_view digits =
        end == std::string::npos ? std::string_view() : std::string_view(answer).substr(0, end + 1);
    const bool valid =
        !digits.empty() && digits.size() <= kMaxSizeDigits &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!valid) {
        return std::nullopt;
    }
    int64_t size = 0;
    for (const char c : digits) {
        size = size * 10 + (c - '0');
    }
    return size;
}

// The server's "no such file" on SIZE or RETR, and a folder in the path that does not exist.
bool FtpSource::IsNotFound(CURLcode code) {
    return code == CURLE_REMOTE_FILE_NOT_FOUND || code == CURLE_FTP_COULDNT_RETR_FILE ||
           code == CURLE_REMOTE_ACCESS_DENIED;
}

void FtpSource::SetCommonOptions() {
    CURL* easy = easy_.get();
    // Nothing may reach the host's standard output: the body comes to us, and the header lines
    // that libcurl makes up for a look-up are dropped.
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &FtpSource::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &FtpSource::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &FtpSource::OnSocket);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &FtpSource::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    // Active mode: the server opens the data connection to us.
    curl_easy_setopt(easy, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.answer.count()));
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, WholeSeconds(timeouts_.answer));
    curl_easy_setopt(easy, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(timeouts_.stall.count()));
    // A server that keeps answering, but too slowly to finish the log-in or the look-up, is
    // given up on as well.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(timeouts_.answer.count() * kAnswersPerCommand));
}

// The log-in and the look-up run through the same multi handle as the transfer, so all three
// share one control connection. Each is bounded by the answer timeout.
CURLcode FtpSource::RunToCompletion() {
    if (curl_multi_add_handle(multi_.get(), easy_.get()) != CURLM_OK) {
        return CURLE_FAILED_INIT;
    }
    attached_ = true;
    done_ = false;
    while (!done_) {
        Pump();
        if (!done_) {
            curl_multi_poll(multi_.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
    }
    curl_multi_remove_handle(multi_.get(), easy_.get());
    attached_ = false;
    return ending_.result;
}

void FtpSource::Pump() {
    if (!attached_) {
        return;
    }
    int running = 0;
    performingSince_ = std::chrono::steady_clock::now();
    curl_multi_perform(multi_.get(), &running);
    performingSince_.reset();
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
        if (message->msg == CURLMSG_DONE) {
            done_ = true;
            ending_.result = message->data.result;
            curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &ending_.lastReply);
        }
    }
}

size_t FtpSource::TakePending(std::span<std::byte> buffer) {
    const size_t count = std::min(buffer.size(), pending_.size() - pendingStart_);
    std::copy_n(pending_.begin() + static_cast<std::ptrdiff_t>(pendingStart_), count,
                buffer.begin());
    pendingStart_ += count;
    if (pendingStart_ == pending_.size()) {
        pending_.clear();
        pendingStart_ = 0;
    } else if (pendingStart_ >= kPendingLow) {
        // Keeps the buffer bounded while bytes keep arriving before it has run empty.
        pending_.erase(pending_.begin(),
                       pending_.begin() + static_cast<std::ptrdiff_t>(pendingStart_));
        pendingStart_ = 0;
    }
    if (paused_ && pending_.size() - pendingStart_ < kPendingLow && easy_) {
        paused_ = false;
        curl_easy_pause(easy_.get(), CURLPAUSE_CONT);
    }
    return count;
}

} // namespace ferrow
