// Feeds arbitrary texts to the parser of DownloadFile's text. Beyond not crashing, whatever it
// accepts must make addresses that name only the parsed host and port, with a path that carries
// nothing but unreserved characters, '/' and percent escapes.
#include "downloader/DownloadRequest.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool IsUrlPathCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/' || c == '%';
}

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void CheckRequest(const ferrow::DownloadRequest& request) {
    const std::string site = request.SiteUrl();
    const std::string prefix = "ftp://" + request.Site().Authority() + "/";
    Check(site == prefix);
    const std::string remote = request.RemoteUrl();
    Check(remote.compare(0, prefix.size(), prefix) == 0);
    for (size_t i = prefix.size(); i < remote.size(); ++i) {
        Check(IsUrlPathCharacter(remote[i]));
    }
    for (const std::string* part :
         {&request.RemoteName(), &request.Destination(), &request.DisplayName()}) {
        Check(!part->empty() && part->size() <= ferrow::DownloadRequest::kMaxPartLength);
        for (const char c : *part) {
            Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && c != ';');
        }
    }
    for (const char c : request.Site().Host()) {
        Check(c != '@' && c != '/' && c != '?' && c != '#' && c != '%');
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The host passes a C string: a zero byte ends it.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ferrow::DownloadRequest::ParseResult result =
        ferrow::DownloadRequest::Parse(text.c_str());
    Check(result.request.has_value() == result.message.empty());
    if (result.request) {
        CheckRequest(*result.request);
    }
    return 0;
}
