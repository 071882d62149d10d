// What one DownloadFile call asks for, taken from its ";"-separated text.
#pragma once

#include "downloader/SiteAddress.h"

#include <optional>
#include <string>

namespace ferrow {

class DownloadRequest {
public:
    static constexpr size_t kMaxTextLength = 1023;
    static constexpr size_t kMaxPartLength = 255;
    static constexpr const char* kDefaultDisplayName = "file";

    struct ParseResult;

    // Splits "site;remote;destination[;display name]" the way strtok does: empty parts between
    // separators are skipped and parts after the fourth are ignored. A null text counts as empty.
    static ParseResult Parse(const char* text);

    const SiteAddress& Site() const { return site_; }
    const std::string& RemoteName() const { return remoteName_; }
    const std::string& Destination() const { return destination_; }
    const std::string& DisplayName() const { return displayName_; }

    // The ftp:// address of the remote file; every byte of the name outside the unreserved
    // characters and '/' is percent-encoded, so the name can only ever be a path.
    std::string RemoteUrl() const;
    // The address of the site alone, for logging in before the file is looked for.
    std::string SiteUrl() const;

private:
    DownloadRequest(SiteAddress site, std::string remoteName, std::string destination,
                    std::string displayName);

    static bool HasControlCharacter(const std::string& part);

    SiteAddress site_;
    std::string remoteName_;
    std::string destination_;
    std::string displayName_;
};

// Either a request or the message that tells the user why there is none.
struct DownloadRequest::ParseResult {
    std::optional<DownloadRequest> request;
    std::string message;
};

} // namespace ferrow
