/*
 * Turns address text into a checked Url and back. Parse is the gate: it splits the text,
 * lower-cases scheme and host and refuses what does not fit. Resolve builds its result as text and
 * sends it through Parse again, so a redirect meets the same checks. Authority, ToString and
 * ToLogString put the parts together, and Encode escapes what AppendQuery adds. The methods share
 * no state beyond the Url's own fields.
 */
#include "platform/net/Url.h"

#include <arpa/inet.h>

#include <cstring>

namespace pnet {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ToLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

uint16_t DefaultPort(std::string_view scheme) { return (scheme == "https" || scheme == "wss") ? 443 : 80; }

bool IsHostChar(char c) {
    // Expects lower-cased input: capitals are refused here, as are '%' and non-ASCII bytes.
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
}

const char kHex[] = "0123456789ABCDEF";

// For example 0xE9 gives %E9: the high half 14 picks 'E', the low half 9 picks '9'.
void AppendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// Path and query: refuses whitespace, controls and backslashes, escapes non-ASCII bytes.
std::optional<std::string> CleanTarget(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        // A '%' passes unchanged, so escapes already in the address are not escaped twice.
        if (c <= 0x20 || c == 0x7F || c == '\\') return std::nullopt;
        if (c >= 0x80) {
            AppendEscaped(out, c);
        } else {
            out += ch;
        }
    }
    return out;
}

bool IsSchemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// RFC 3986 section 5.2.4.
std::string RemoveDotSegments(std::string_view in) {
    std::string out;
    // With no slash left the output becomes empty, so extra ".." segments stop at the root.
    auto dropLastSegment = [&out] {
        const size_t slash = out.rfind('/');
        out.erase(slash == std::string::npos ? 0 : slash);
    };
    // Each pass shortens the input, so the loop ends. "/a/b/../c" first moves "/a" and "/b" to the
    // output; "/../c" then becomes "/c" and drops "/b", which leaves "/a/c".
    while (!in.empty()) {
        if (in.starts_with("../")) {
            in.remove_prefix(3);
        } else if (in.starts_with("./")) {
            in.remove_prefix(2);
        } else if (in.starts_with("/./")) {
            // Keeps the second slash, which begins the next segment.
            in.remove_prefix(2);
        } else if (in == "/.") {
            in = "/";
        } else if (in.starts_with("/../")) {
            in.remove_prefix(3);
            dropLastSegment();
        } else if (in == "/..") {
            in = "/";
            dropLastSegment();
        } else if (in == "." || in == "..") {
            in = {};
        } else {
            const size_t end = in.find('/', 1);
            const size_t n = end == std::string_view::npos ? in.size() : end;
            out.append(in.substr(0, n));
            in.remove_prefix(n);
        }
    }
    return out;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    const size_t sep = text.find("://");
    if (sep == std::string_view::npos) return std::nullopt;
    Url url;
    url.scheme = ToLower(text.substr(0, sep));
    if (url.scheme != "http" && url.scheme != "https" && url.scheme != "ws" && url.scheme != "wss") {
        return std::nullopt;
    }
    std::string_view rest = text.substr(sep + 3);
    // The fragment goes first, so a '/', '?' or '@' inside it cannot affect the split below.
    const size_t hash = rest.find('#');
    if (hash != std::string_view::npos) rest = rest.substr(0, hash);
    const size_t authEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authEnd);
    std::string_view target = authEnd == std::string_view::npos ? std::string_view() : rest.substr(authEnd);
    if (authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view host;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
        }
        in6_addr addr{};
        if (inet_pton(AF_INET6, std::string(host).c_str(), &addr) != 1) return std::nullopt;
        url.host = ToLower(host);
    } else {
        // An IPv6 address without brackets fails here: "::1" gives an empty host, and "fe80::1"
        // the port ":1", which is not a number.
        const size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
        url.host = ToLower(host);
        for (char c : url.host) {
            if (!IsHostChar(c)) return std::nullopt;
        }
    }
    if (url.host.empty()) return std::nullopt;

    url.port = DefaultPort(url.scheme);
    // A bare colon, as in "host:", leaves the default port.
    if (!port.empty()) {
        // Five digits reach at most 99999, so the sum below cannot overflow.
        if (port.size() > 5) return std::nullopt;
        unsigned value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value == 0 || value > 65535) return std::nullopt;
        url.port = static_cast<uint16_t>(value);
    }

    auto clean = CleanTarget(target);
    if (!clean) return std::nullopt;
    url.target = std::move(*clean);
    // The target is empty or begins with '/' or '?', so "?a=1" becomes "/?a=1".
    if (url.target.empty() || url.target.front() == '?') url.target.insert(0, "/");
    return url;
}

bool Url::IsLoopbackHost(std::string_view host) {
    const std::string h = ToLower(host);
    // Names are not looked up: any other name returns false even if it resolves to a loopback
    // address.
    if (h == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    // Comparing the parsed bytes accepts any spelling, such as 0:0:0:0:0:0:0:1.
    if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    return false;
}

std::string Url::Encode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

std::string Url::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "%41" gives 4 * 16 + 1 = 65, 'A', while a final
        // "%4" stays as it is. Decoded bytes are not scanned again, so "%2541" gives "%41".
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Url::Authority() const {
    // Parse lets a colon into the host only for an IPv6 literal, so a colon means brackets are
    // needed.
    std::string out = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (port != DefaultPort(scheme)) out += ":" + std::to_string(port);
    return out;
}

std::string Url::ToString() const { return scheme + "://" + Authority() + target; }

std::string Url::ToLogString() const { return scheme + "://" + Authority() + target.substr(0, target.find('?')); }

std::optional<Url> Url::Resolve(std::string_view reference) const {
    // RFC 3986 section 5.2.2, over this address as the base; fragments are dropped.
    reference = reference.substr(0, reference.find('#'));
    size_t schemeEnd = 0;
    while (schemeEnd < reference.size() && IsSchemeChar(reference[schemeEnd])) ++schemeEnd;
    // The scan must stop right at a colon: "a/b:c" stops at the slash and is a relative path.
    const bool hasScheme = schemeEnd > 0 && schemeEnd < reference.size() && reference[schemeEnd] == ':' &&
                           ((reference[0] >= 'a' && reference[0] <= 'z') || (reference[0] >= 'A' && reference[0] <= 'Z'));
    std::string_view rest = hasScheme ? reference.substr(schemeEnd + 1) : reference;
    std::string targetScheme = hasScheme ? ToLower(reference.substr(0, schemeEnd)) : scheme;
    // Unset means no "//"; an empty authority, as in "///x", is set and fails in Parse.
    std::optional<std::string_view> authority;
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const size_t end = rest.find_first_of("/?");
        authority = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    const size_t q = rest.find('?');
    std::string_view refPath = rest.substr(0, q);
    // Set but just "?" for an empty query, which replaces the base query; unset lets an empty path
    // inherit it.
    std::optional<std::string_view> refQuery;
    if (q != std::string_view::npos) refQuery = rest.substr(q);  // with its '?'

    const size_t baseQ = target.find('?');
    const std::string_view basePath = std::string_view(target).substr(0, baseQ);
    const std::string_view baseQuery =
        baseQ == std::string::npos ? std::string_view() : std::string_view(target).substr(baseQ);

    std::string path;
    std::string query;
    if (hasScheme || authority) {
        // An absolute address, or one on another host, has no authority of ours to fall back on.
        if (!authority) return std::nullopt;
        path = RemoveDotSegments(refPath);
        query = refQuery.value_or(std::string_view());
    } else {
        if (refPath.empty()) {
            path = basePath;
            query = refQuery.value_or(baseQuery);
        } else {
            if (refPath.front() == '/') {
                path = RemoveDotSegments(refPath);
            } else {
                // Everything after the last slash of the base path is replaced: "/a/b" with "c"
                // gives "/a/" + "c" = "/a/c".
                std::string merged(basePath.substr(0, basePath.rfind('/') + 1));
                if (merged.empty()) merged = "/";
                merged += refPath;
                path = RemoveDotSegments(merged);
            }
            query = refQuery.value_or(std::string_view());
        }
    }
    const std::string host = authority ? std::string(*authority) : Authority();
    // A scheme outside the four known ones is refused here. A change between known ones, such as
    // https to http, is not, so the caller has to judge it.
    return Parse(targetScheme + "://" + host + path + query);
}

void Url::AppendQuery(std::string_view name, std::string_view value) {
    // Starting from "/a", two calls give "/a?x=1" and then "/a?x=1&y=2"; encoding keeps '&' and
    // '=' in a value from splitting it.
    target += target.find('?') == std::string::npos ? '?' : '&';
    target += Encode(name);
    target += '=';
    target += Encode(value);
}

}  // namespace pnet
