#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pnet {

// An absolute ws, wss, http or https address.
struct Url {
    std::string scheme;  // lower case
    std::string host;    // lower case; an IPv6 literal without its brackets
    uint16_t port = 0;   // the scheme's default when the address has none
    std::string target;  // path and query, starting with '/'; the fragment is dropped

    // Refuses other schemes, user info, spaces and control characters, bad ports and hosts.
    // Bytes above 0x7F in the path or query are percent-encoded.
    static std::optional<Url> Parse(std::string_view text);
    // 127.0.0.0/8, ::1 and "localhost".
    static bool IsLoopbackHost(std::string_view host);
    // RFC 3986: everything but ALPHA, DIGIT, '-', '.', '_' and '~' becomes %XX.
    static std::string Encode(std::string_view text);
    // Reverses Encode: every %XX becomes its byte; a '%' not followed by two hex digits stays.
    static std::string Decode(std::string_view text);

    bool Secure() const { return scheme == "https" || scheme == "wss"; }
    bool IsLoopback() const { return IsLoopbackHost(host); }
    // host[:port] for the Host header; the port only when it is not the default.
    std::string Authority() const;
    std::string ToString() const;
    // The address without its query, fit for logs (queries may carry tokens).
    std::string ToLogString() const;
    // A redirect's Location, absolute or relative to this address, resolved as RFC 3986
    // section 5.2 does (dot segments removed); nullopt when the result is not a valid address.
    std::optional<Url> Resolve(std::string_view reference) const;
    // Appends "name=value" to the query with '?' or '&'.
    void AppendQuery(std::string_view name, std::string_view value);
};

}  // namespace pnet
