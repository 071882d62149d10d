// The FTP site of a request: a host name or address with an optional port.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ferrow {

class SiteAddress {
public:
    static constexpr uint16_t kDefaultPort = 21;

    // Accepts "host", "host:port", "[ipv6]" and "[ipv6]:port". Anything that could carry a user,
    // a password, a scheme or a path into the address is refused.
    static std::optional<SiteAddress> Parse(std::string_view site);

    const std::string& Host() const { return host_; }

    // "host:port" as it stands in an ftp:// address.
    std::string Authority() const;

private:
    SiteAddress(std::string host, uint16_t port, bool bracketed)
        : host_(std::move(host)), port_(port), bracketed_(bracketed) {}

    static bool IsHostName(std::string_view host);
    static bool IsIpv6Literal(std::string_view host);
    static std::optional<uint16_t> ParsePort(std::string_view digits);

    std::string host_;
    uint16_t port_;
    bool bracketed_;
};

} // namespace ferrow
