#include "downloader/FtpSource.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <system_error>

namespace ferrow {

namespace {

// Only plain decimal digits, not the locale's.
bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes held between the network and the caller's steps. The transfer is paused above the
// high mark, so a fast server cannot fill memory while the caller takes 1 KB a step.
constexpr size_t kPendingHigh = 256 * 1024;
constexpr size_t kPendingLow = 64 * 1024;
constexpr long kAnswersPerCommand = 4;
constexpr std::string_view kSizeAnswer = "213 ";
// More digits than this cannot be a size in bytes, and could not be held.
constexpr size_t kMaxSizeDigits = 18;
// "Closing data connection", and "requested file action completed": the file was sent.
constexpr long kTransferComplete = 226;
constexpr long kActionCompleted = 250;
// From here up a reply says the server could not, or would not, do what it was asked.
constexpr long kFirstRefusal = 400;
// "ddd text": three digits, then a space on a reply's last line.
constexpr size_t kReplyCodeLength = 3;
// A reason is a sentence; a reply may be as long as libcurl's buffer.
constexpr size_t kMaxReplyText = 200;
// While libcurl waits inside a step, it calls the progress callback about this often.
constexpr auto kProgressInterval = std::chrono::seconds(1);

// For the options libcurl takes in whole seconds; never 0, which would mean "no limit".
long WholeSeconds(std::chrono::milliseconds duration) {
    return std::max(
        1L, static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(duration).count()));
}

int Milliseconds(std::chrono::milliseconds duration) {
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(
        duration.count(), 0, std::numeric_limits<int>::max()));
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
    beforeRetrieval_.reset(curl_slist_append(nullptr, "TYPE I"));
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
    if (!easy_ || !multi_ || !beforeRetrieval_ || !ready_.Valid()) {
        return false;
    }
    SetRetrievalOptions();
    retrieving_ = true;
    retrieval_ = {};
    if (curl_multi_add_handle(multi_.get(), easy_.get()) != CURLM_OK) {
        return false;
    }
    attached_ = true;
    try {
        worker_ = std::thread(&FtpSource::Retrieve, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

RemoteSource::ReadResult FtpSource::Read(std::span<std::byte> buffer) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (const size_t count = TakeReceived(buffer); count > 0) {
        const bool resume = paused_ && received_.size() - receivedStart_ < kPendingLow;
        paused_ = paused_ && !resume;
        lock.unlock();
        if (resume) {
            resumeWanted_ = true;
            curl_multi_wakeup(multi_.get());
        }
        return {ReadResult::Kind::Data, count, 0};
    }
    if (!done_) {
        // Cleared only while nothing is held: the retrieval raises it again with its next bytes.
        ready_.Clear();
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
    if (IsNotFound(ending.result)) {
        return {ReadResult::Kind::NotFound, 0, ending.result};
    }
    const bool explained = ending.lastReply >= kFirstRefusal && !ending.lastReplyText.empty();
    return {ReadResult::Kind::Failed, 0, ending.result,
            explained ? ending.lastReplyText : std::string()};
}

void FtpSource::Close() {
    StopRetrieval();
    if (attached_) {
        curl_multi_remove_handle(multi_.get(), easy_.get());
        attached_ = false;
    }
    // Dropping the handles closes the connection now instead of keeping it for reuse.
    easy_.reset();
    multi_.reset();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    ready_.Raise();
}

size_t FtpSource::OnData(char* data, size_t size, size_t count, void* self) {
    auto* source = static_cast<FtpSource*>(self);
    const size_t length = size * count;
    if (!source->retrieving_) {
        // The log-in and the look-up deliver made-up header lines as body; they are no part of
        // the file.
        return length;
    }
    const std::span bytes(reinterpret_cast<const std::byte*>(data), length);
    return source->Receive(bytes) ? length : CURL_WRITEFUNC_PAUSE;
}

// On FTP the "header" lines are the server's answers on the control connection.
size_t FtpSource::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* source = static_cast<FtpSource*>(self);
    const std::string_view line(data, size * count);
    if (!source->retrieving_ && line.starts_with(kSizeAnswer)) {
        source->sizeAnswer_ = line.substr(kSizeAnswer.size());
    }
    if (source->retrieving_) {
        if (std::optional<std::string> reply = FinalReplyLine(line)) {
            source->retrieval_.lastReplyText = std::move(*reply);
        }
    }
    return size * count;
}

// The data connection of an active-mode transfer is the one socket libcurl accepts; every other
// socket leads to the server's control connection.
int FtpSource::OnSocket(void* self, curl_socket_t socket, curlsocktype purpose) {
    auto* source = static_cast<FtpSource*>(self);
    if (purpose == CURLSOCKTYPE_ACCEPT) {
        source->retrieval_.dataConnected = true;
    } else {
        source->sockets_.Keep(socket);
    }
    return CURL_SOCKOPT_OK;
}

// libcurl waits for the server's report on the file without returning from its step, and calls
// this about once a second meanwhile. The only such wait while the file is retrieved is the one
// after its data connection has closed; a server silent for longer than the confirm time has
// not sent the whole file.
int FtpSource::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* source = static_cast<FtpSource*>(self);
    if (source->stopping_) {
        return 1;
    }
    if (!source->retrieving_ || !source->performingSince_ ||
        std::chrono::steady_clock::now() - *source->performingSince_ < source->timeouts_.confirm) {
        return 0;
    }
    source->retrieval_.confirmationOverdue = true;
    return 1;
}

// Only plain decimal digits, with the line's end after them, name a size.
std::optional<int64_t> FtpSource::ParseSize(const std::string& answer) {
    const size_t end = answer.find_last_not_of(" \r\n");
    const std::string_view digits =
        end == std::string::npos ? std::string_view() : std::string_view(answer).substr(0, end + 1);
    const bool valid = !digits.empty() && digits.size() <= kMaxSizeDigits &&
                       std::all_of(digits.begin(), digits.end(), IsDecimalDigit);
    if (!valid) {
        return std::nullopt;
    }
    int64_t size = 0;
    for (const char c : digits) {
        size = size * 10 + (c - '0');
    }
    return size;
}

// The last line of a reply ("425 Can't open data connection."), fit to be shown: without its
// line end, control characters as spaces, cut to a sentence's length.
std::optional<std::string> FtpSource::FinalReplyLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    const bool coded = line.size() > kReplyCodeLength &&
                       std::all_of(line.begin(), line.begin() + kReplyCodeLength, IsDecimalDigit) &&
                       line[kReplyCodeLength] == ' ';
    if (!coded) {
        return std::nullopt;
    }
    std::string text(line.substr(0, kMaxReplyText));
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; }, ' ');
    return text;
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
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &ServerSockets::Close);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, &sockets_);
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

void FtpSource::SetRetrievalOptions() {
    CURL* easy = easy_.get();
    // The file may take as long as it takes; only a stall ends it.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 0L);
    curl_easy_setopt(easy, CURLOPT_NOBODY, 0L);
    // libcurl would stop at the announced size and call a longer file complete; the job compares
    // what arrives with the announcement instead, so a byte beyond it is seen and ends the job.
    curl_easy_setopt(easy, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    // A data connection that delivers nothing for the stall time ends the transfer.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, WholeSeconds(timeouts_.stall));
    // The wait for the report is kept by OnProgress; libcurl's own limit on it must come later.
    curl_easy_setopt(
        easy, CURLOPT_SERVER_RESPONSE_TIMEOUT,
        WholeSeconds(std::max(timeouts_.answer, std::chrono::milliseconds(timeouts_.confirm +
                                                                          2 * kProgressInterval))));
    // libcurl 7.88 gives up its wait for the connection back when the server's "150" arrives in
    // the very step that sent RETR, as happens when RETR is the first command of its step: it
    // takes the finished answer for finished preparations, closes the port it listens on and
    // ends the transfer without a byte, as if the server had nothing to send. The look-up has
    // already chosen the binary type on this connection, so RETR would go first, and a server
    // that answers at once (likely on a busy machine, where the sender yields to it) is treated
    // so. Stating the type first, as a transfer on a fresh connection does, sends RETR from
    // inside libcurl's reading of an answer, where a "150" ahead of the connection back is
    // waited on as it should be.
    curl_easy_setopt(easy, CURLOPT_PREQUOTE, beforeRetrieval_.get());
}

// The log-in and the look-up run through the same multi handle as the transfer, so all three
// share one control connection. Each is bounded by the answer timeout.
CURLcode FtpSource::RunToCompletion() {
    if (curl_multi_add_handle(multi_.get(), easy_.get()) != CURLM_OK) {
        return CURLE_FAILED_INIT;
    }
    attached_ = true;
    std::optional<CURLcode> result = PerformStep();
    while (!result) {
        WaitForActivity();
        result = PerformStep();
    }
    curl_multi_remove_handle(multi_.get(), easy_.get());
    attached_ = false;
    return *result;
}

std::optional<CURLcode> FtpSource::PerformStep() {
    int running = 0;
    performingSince_ = std::chrono::steady_clock::now();
    curl_multi_perform(multi_.get(), &running);
    performingSince_.reset();
    std::optional<CURLcode> result;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
        if (message->msg == CURLMSG_DONE) {
            result = message->data.result;
        }
    }
    return result;
}

// Until one of the transfer's sockets has something to do, libcurl's own next deadline comes,
// or the caller wakes the retrieval.
void FtpSource::WaitForActivity() {
    curl_multi_poll(multi_.get(), nullptr, 0, Milliseconds(timeouts_.answer), nullptr);
}

// The retrieval's thread: each step is followed by a wait on the transfer's sockets, until the
// transfer ends or the caller stops it.
void FtpSource::Retrieve() {
    while (!stopping_) {
        if (const std::optional<CURLcode> result = PerformStep()) {
            Publish(*result);
            return;
        }
        if (resumeWanted_.exchange(false)) {
            curl_easy_pause(easy_.get(), CURLPAUSE_CONT);
        }
        WaitForActivity();
    }
    Publish(CURLE_ABORTED_BY_CALLBACK);
}

void FtpSource::Publish(CURLcode result) {
    Ending ending = retrieval_;
    ending.result = result;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &ending.lastReply);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = std::move(ending);
        done_ = true;
    }
    ready_.Raise();
}

// Answers false, taking nothing, while the caller already holds the high mark's worth: the
// retrieval then pauses until the caller has taken it down to the low mark.
bool FtpSource::Receive(std::span<const std::byte> bytes) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (received_.size() - receivedStart_ >= kPendingHigh) {
            paused_ = true;
            return false;
        }
        received_.insert(received_.end(), bytes.begin(), bytes.end());
    }
    ready_.Raise();
    return true;
}

// With the lock held.
size_t FtpSource::TakeReceived(std::span<std::byte> buffer) {
    const size_t count = std::min(buffer.size(), received_.size() - receivedStart_);
    std::copy_n(received_.begin() + static_cast<std::ptrdiff_t>(receivedStart_), count,
                buffer.begin());
    receivedStart_ += count;
    if (receivedStart_ == received_.size()) {
        received_.clear();
        receivedStart_ = 0;
    } else if (receivedStart_ >= kPendingLow) {
        // Keeps the buffer bounded while bytes keep arriving before it has run empty.
        received_.erase(received_.begin(),
                        received_.begin() + static_cast<std::ptrdiff_t>(receivedStart_));
        receivedStart_ = 0;
    }
    return count;
}

void FtpSource::StopRetrieval() {
    const bool working = worker_.joinable();
    if (working) {
        stopping_ = true;
        curl_multi_wakeup(multi_.get());
    }
    // libcurl may be waiting inside a step, for the report or another answer, where no wake-up
    // reaches it; a shut socket ends that wait at once. The outcome is known, so the connection
    // also ends without waiting for an answer to QUIT, which a server silent after the data, or
    // a connection a router has dropped, would never give.
    sockets_.ShutDown();
    if (working) {
        worker_.join();
    }
}

} // namespace ferrow
