/*
 * Turns a site text into a host and a port, or into nullopt when a part fails its check. Parse
 * first splits the text, then checks the host with IsIpv6Literal or IsHostName, depending on a
 * leading bracket, and the port with ParsePort. Authority joins the checked parts again, so its
 * host holds only characters that those checks let through.
 */
#include "downloader/SiteAddress.h"

#include <algorithm>

namespace ferrow {

namespace {

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

std::optional<SiteAddress> SiteAddress::Parse(std::string_view site) {
    std::string_view host = site;
    std::string_view port;
    bool bracketed = false;
    if (!site.empty() && site.front() == '[') {
        const size_t close = site.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        // For "[::1]:2121" close is 4, so host becomes "::1" and rest ":2121".
        host = site.substr(1, close - 1);
        const std::string_view rest = site.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') {
                return std::nullopt;
            }
            port = rest.substr(1);
        }
        // A rest of one character is a lone colon, as in "[::1]:". It has to be refused here,
        // because the empty port it leaves would otherwise pass for the default one.
        if (!IsIpv6Literal(host) || (rest.size() == 1)) {
            return std::nullopt;
        }
        bracketed = true;
    } else {
        // The split is at the first colon, so an IPv6 address without brackets does not get
        // through: "::1" leaves an empty host, which IsHostName refuses.
        const size_t colon = site.find(':');
        if (colon != std::string_view::npos) {
            host = site.substr(0, colon);
            port = site.substr(colon + 1);
            if (port.empty()) {
                return std::nullopt;
            }
        }
        if (!IsHostName(host)) {
            return std::nullopt;
        }
    }
    uint16_t portNumber = kDefaultPort;
    if (!port.empty()) {
        const auto parsed = ParsePort(port);
        if (!parsed) {
            return std::nullopt;
        }
        portNumber = *parsed;
    }
    return SiteAddress(std::string(host), portNumber, bracketed);
}

std::string SiteAddress::Authority() const {
    // The brackets that Parse took off go back on, giving "[::1]:21"; without them the port would
    // read as part of the address.
    const std::string host = bracketed_ ? "[" + host_ + "]" : host_;
    return host + ":" + std::to_string(port_);
}

// Letters, digits, '-' and '_' in dot-separated labels of at most 63 characters: every DNS name
// and every dotted IPv4 address, and nothing that has a meaning inside a URL.
bool SiteAddress::IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) {
        return false;
    }
    size_t labelLength = 0;
    for (const char c : host) {
        if (c == '.') {
            if (labelLength == 0) {
                return false;
            }
            labelLength = 0;
        } else if (IsAsciiAlnum(c) || c == '-' || c == '_') {
            if (++labelLength > 63) {
                return false;
            }
        } else {
            return false;
        }
    }
    // A trailing dot (a fully qualified name) is fine: the loop refused every empty label before
    // it.
    return true;
}

// Checks the length and the characters, not the grammar of an address. The colon it asks for keeps
// a bracketed IPv4 address out.
bool SiteAddress::IsIpv6Literal(std::string_view host) {
    if (host.size() < 2 || host.size() > 45) {
        return false;
    }
    const bool allowed = std::all_of(host.begin(), host.end(),
                                     [](char c) { return IsHexDigit(c) || c == ':' || c == '.'; });
    return allowed && host.find(':') != std::string_view::npos;
}

std::optional<uint16_t> SiteAddress::ParsePort(std::string_view digits) {
    // Five digits keep value at 99999 or less, so it cannot overflow before the range check.
    // Leading zeros count as digits: "00021" is 21, "000021" is refused.
    if (digits.empty() || digits.size() > 5) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

} // namespace ferrow
