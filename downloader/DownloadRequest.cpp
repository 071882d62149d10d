/*
 * Turns one semicolon-separated text into a checked download request, and builds the FTP URLs from
 * it. Parse checks the lengths, the number of parts, the characters and then the site, and the
 * first check to fail decides the message. A request is built only after all of them pass, so the
 * URL methods work on parts already checked.
 */
#include "downloader/DownloadRequest.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace ferrow {

namespace {

constexpr const char* kNoSite = "No FTP Site specified in string parameter.";
constexpr const char* kNoRemote = "No FTP Filename specified in string parameter.";
constexpr const char* kNoDestination = "No Destination file specified in string parameter.";
constexpr const char* kTooLong = "String parameter longer than 1023 characters.";
constexpr const char* kPartTooLong = "String parameter part longer than 255 characters.";
constexpr const char* kControlCharacter = "Control character in string parameter.";
constexpr const char* kBadSite = "Invalid FTP Site specified in string parameter.";

constexpr size_t kPartCount = 4;

// Empty parts are skipped, so "a;;b" gives two parts, "a" and "b". Splitting stops after the
// fourth part and ignores the rest.
std::vector<std::string> SplitParts(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size() && parts.size() < kPartCount) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            parts.emplace_back(text.substr(start, end - start));
        }
        // When no semicolon was left, this goes one past the text's size and ends the loop.
        start = end + 1;
    }
    return parts;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Slashes stay as they are, so folders remain separate path segments: "pub/a b" becomes
// "pub/a%20b".
std::string PercentEncodePath(const std::string& name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : name) {
        // Plain char may be negative, and the shift below would then give a negative index into
        // kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte) || c == '/') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace

DownloadRequest::DownloadRequest(SiteAddress site, std::string remoteName, std::string destination,
                                 std::string displayName)
    : site_(std::move(site)), remoteName_(std::move(remoteName)),
      destination_(std::move(destination)), displayName_(std::move(displayName)) {}

DownloadRequest::ParseResult DownloadRequest::Parse(const char* text) {
    // The length is measured without reading past the limit, so an unterminated text cannot
    // take the scan further than the caller could have meant.
    const size_t length = text ? strnlen(text, kMaxTextLength + 1) : 0;
    // The scan may count one character beyond the limit, which tells a text of exactly the limit
    // from a longer one.
    if (length > kMaxTextLength) {
        return {std::nullopt, kTooLong};
    }
    const std::vector<std::string> parts = SplitParts(std::string_view(text ? text : "", length));
    const bool partTooLong = std::any_of(parts.begin(), parts.end(), [](const std::string& part) {
        return part.size() > kMaxPartLength;
    });
    if (partTooLong) {
        return {std::nullopt, kPartTooLong};
    }
    static constexpr const char* kMissing[] = {kNoSite, kNoRemote, kNoDestination};
    if (parts.size() < 3) {
        // The count of parts picks the message: none names the site, one the remote file, two the
        // destination. A null text has no parts and so reports the site.
        return {std::nullopt, kMissing[parts.size()]};
    }
    if (std::any_of(parts.begin(), parts.end(), HasControlCharacter)) {
        return {std::nullopt, kControlCharacter};
    }
    auto site = SiteAddress::Parse(parts[0]);
    if (!site) {
        return {std::nullopt, kBadSite};
    }
    // Only the fourth part is optional.
    std::string displayName = parts.size() > 3 ? parts[3] : kDefaultDisplayName;
    return {DownloadRequest(*site, parts[1], parts[2], std::move(displayName)), {}};
}

std::string DownloadRequest::RemoteUrl() const {
    return SiteUrl() + PercentEncodePath(remoteName_);
}

std::string DownloadRequest::SiteUrl() const {
    // The closing slash belongs here, as RemoteUrl appends the encoded name directly.
    return "ftp://" + site_.Authority() + "/";
}

bool DownloadRequest::HasControlCharacter(const std::string& part) {
    return std::any_of(part.begin(), part.end(), [](char c) {
        // As unsigned, bytes from 0x80 up, such as those of UTF-8 names, are not mistaken for
        // values below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

} // namespace ferrow
