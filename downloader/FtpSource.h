// A remote file on an FTP server, fetched with libcurl: an anonymous login in active mode, the
// size from the server's SIZE answer, then the file itself. The log-in and the look-up run on the
// caller's thread, as the download's start; the retrieval runs on a thread of its own, driven as
// libcurl's own command-line client drives it, so that none of libcurl's waits (for the server's
// connection back, for its report on the file) ever holds up the caller, who takes the bytes as
// they come and is woken through ReadyDescriptor.
#pragma once

#include "downloader/DownloadRequest.h"
#include "downloader/RemoteSource.h"
#include "downloader/ServerSockets.h"
#include "downloader/WakeSignal.h"

#include <atomic>
#include <chrono>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ferrow {

class FtpSource : public RemoteSource {
public:
    struct Timeouts {
        // Reaching the server, and each of its answers on the control connection. libcurl keeps
        // one limit for all the answers of a transfer, so during the retrieval it stretches to
        // outlast the wait for the report.
        std::chrono::milliseconds answer{std::chrono::seconds(30)};
        // The data connection: waiting for it, and for its next byte once the file flows.
        std::chrono::milliseconds stall{std::chrono::seconds(30)};
        // The server's report that the file was sent, once the data connection has closed: as
        // long as common clients wait for it (libcurl's own default). A server may check or log
        // the file before it answers, and a lost segment of the report is sent again.
        std::chrono::milliseconds confirm{std::chrono::seconds(60)};
    };

    // What libcurl and the server said about a retrieval that has ended.
    struct Ending {
        CURLcode result = CURLE_OK;
        bool dataConnected = false;       // the server's data connection was accepted
        long lastReply = 0;               // the server's last reply code on the control connection
        bool confirmationOverdue = false; // the wait for the server's report was given up
        std::string lastReplyText{};      // that reply as the server worded it
    };

    FtpSource(const DownloadRequest& request, Timeouts timeouts);
    ~FtpSource() override;

    FtpSource(const FtpSource&) = delete;
    FtpSource& operator=(const FtpSource&) = delete;

    int Connect() override;
    FindResult Find() override;
    bool Open() override;
    ReadResult Read(std::span<std::byte> buffer) override;
    void Close() override;
    int ReadyDescriptor() const override { return ready_.Descriptor(); }

    // The file is complete only when its data connection came and the server then reported it
    // as sent (226, or 250); libcurl's own success is not enough. A failure the server explained
    // carries its words.
    static ReadResult Judge(const Ending& ending);

private:
    struct EasyDeleter {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };
    struct MultiDeleter {
        void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
    };
    struct ListDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };

    static size_t OnData(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnSocket(void* self, curl_socket_t socket, curlsocktype purpose);
    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static bool IsNotFound(CURLcode code);
    static std::optional<int64_t> ParseSize(const std::string& answer);
    static std::optional<std::string> FinalReplyLine(std::string_view line);

    void SetCommonOptions();
    void SetRetrievalOptions();
    CURLcode RunToCompletion();
    std::optional<CURLcode> PerformStep();
    void WaitForActivity();
    void Retrieve();
    void Publish(CURLcode result);
    bool Receive(std::span<const std::byte> bytes);
    size_t TakeReceived(std::span<std::byte> buffer);
    void StopRetrieval();

    const DownloadRequest& request_;
    Timeouts timeouts_;
    // Declared before the handles: libcurl closes its sockets through it until they are gone.
    ServerSockets sockets_;
    std::unique_ptr<CURL, EasyDeleter> easy_;
    std::unique_ptr<CURLM, MultiDeleter> multi_;
    std::unique_ptr<curl_slist, ListDeleter> beforeRetrieval_;
    // The text after "213 " in the server's last such answer, the one to SIZE; empty when the
    // server gave none.
    std::string sizeAnswer_;
    bool attached_ = false;
    bool retrieving_ = false;

    // Touched only by the thread that runs libcurl, until the retrieval is published.
    Ending retrieval_;
    // Set while curl_multi_perform runs, so that a wait inside it can be told from the pauses
    // between steps.
    std::optional<std::chrono::steady_clock::time_point> performingSince_;

    // Between the retrieval's thread and the caller.
    std::mutex mutex_;
    std::vector<std::byte> received_;
    size_t receivedStart_ = 0;
    bool paused_ = false;
    bool done_ = false;
    Ending ending_;
    WakeSignal ready_;
    std::atomic<bool> resumeWanted_{false};
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

} // namespace ferrow
