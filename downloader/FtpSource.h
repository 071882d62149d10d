// A remote file on an FTP server, fetched with libcurl: an anonymous login in active mode, the
// size from the server's SIZE answer, then the file itself, read without ever blocking the caller.
#pragma once

#include "downloader/DownloadRequest.h"
#include "downloader/RemoteSource.h"

#include <chrono>
#include <curl/curl.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ferrow {

class FtpSource : public RemoteSource {
public:
    struct Timeouts {
        // Reaching the server, and each of its answers on the control connection.
        std::chrono::milliseconds answer{std::chrono::seconds(30)};
        // The data connection: waiting for it, and for its next byte once the file flows.
        std::chrono::milliseconds stall{std::chrono::seconds(30)};
        // The server's report that the file was sent, once the data connection has closed.
        // libcurl waits for it without returning, and the dialog stands still meanwhile, so it
        // is short; a server sends it as it closes the data connection.
        std::chrono::milliseconds confirm{std::chrono::seconds(2)};
    };

    // What libcurl and the server said about a retrieval that has ended.
    struct Ending {
        CURLcode result = CURLE_OK;
        bool dataConnected = false;       // the server's data connection was accepted
        long lastReply = 0;               // the server's last reply code on the control connection
        bool confirmationOverdue = false; // the wait for the server's report was given up
    };

    FtpSource(const DownloadRequest& request, Timeouts timeouts);
    ~FtpSource() override;

    int Connect() override;
    FindResult Find() override;
    bool Open() override;
    ReadResult Read(std::span<std::byte> buffer) override;
    void Close() override;

    // The file is complete only when its data connection came and the server then reported it
    // as sent (226, or 250); libcurl's own success is not enough.
    static ReadResult Judge(const Ending& ending);

private:
    struct EasyDeleter {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };
    struct MultiDeleter {
        void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
    };

    static size_t OnData(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnSocket(void* self, curl_socket_t socket, curlsocktype purpose);
    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static bool IsNotFound(CURLcode code);
    static std::optional<int64_t> ParseSize(const std::string& answer);

    void SetCommonOptions();
    CURLcode RunToCompletion();
    void Pump();
    size_t TakePending(std::span<std::byte> buffer);

    const DownloadRequest& request_;
    Timeouts timeouts_;
    std::unique_ptr<CURL, EasyDeleter> easy_;
    std::unique_ptr<CURLM, MultiDeleter> multi_;
    // The text after "213 " in the server's last such answer, the one to SIZE; empty when the
    // server gave none.
    std::string sizeAnswer_;
    std::vector<std::byte> pending_;
    size_t pendingStart_ = 0;
    bool attached_ = false;
    bool retrieving_ = false;
    bool paused_ = false;
    bool done_ = false;
    // What the transfer under way has come to: read once it is done.
    Ending ending_;
    // Set while curl_multi_perform runs, so that a wait inside it can be told from the caller's
    // pauses between steps.
    std::optional<std::chrono::steady_clock::time_point> performingSince_;
};

} // namespace ferrow
