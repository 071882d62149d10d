// Where a download's bytes come from. The library reads from an FTP server; tests script their own
// sources to drive the transfer through every path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ferrow {

class RemoteSource {
public:
    static constexpr int64_t kUnknownSize = -1;

    // Outcome of the look-up of the remote file.
    struct FindResult {
        // InvalidSize: the server answered with a size no file can have.
        enum class Kind { Found, NotFound, InvalidSize, Failed } kind;
        int64_t size;  // bytes, or kUnknownSize when the server does not say; only when Found
        int errorCode; // only when Failed
    };

    // Outcome of one read.
    struct ReadResult {
        enum class Kind {
            Data,       // count bytes were placed in the buffer
            Pending,    // nothing has arrived yet; ask again on the next step
            End,        // the server reported the whole file as sent
            NotFound,   // the server refused to send the file
            Failed,     // the transfer broke off or stalled; errorCode says why
            Unconfirmed // the transfer ended without the server reporting the file as sent
        } kind;
        size_t count;
        int errorCode;
        // Failed only: the server's own words on why, when it gave them; empty otherwise.
        std::string serverReason{};
    };

    virtual ~RemoteSource() = default;

    // Logs in to the site; answers 0 or the error code of the failure.
    virtual int Connect() = 0;
    virtual FindResult Find() = 0;
    // Starts retrieving the file; the bytes then arrive through Read.
    virtual bool Open() = 0;
    // Never waits: answers what has arrived, at most buffer.size() bytes.
    virtual ReadResult Read(std::span<std::byte> buffer) = 0;
    // A descriptor that is readable whenever Read may answer more than Pending, so that a caller
    // can wait for it between reads instead of asking again and again.
    virtual int ReadyDescriptor() const = 0;
    // Ends the transfer and the connection; safe to call at any time, and more than once.
    virtual void Close() = 0;
};

} // namespace ferrow
