#pragma once
#include <string>
#include <string_view>

namespace GameMain::Runtime {

// Percent-encoding of texts used as URI data (RFC 3986).
class WebUtility {
public:
    // Every byte but the unreserved characters (letters, digits, '-', '.', '_', '~') as %XX.
    static std::string EscapeString(std::string_view text);
    // Every %XX back to its byte; anything else, a stray '%' included, as it stands.
    static std::string UnescapeString(std::string_view text);
};

}  // namespace GameMain::Runtime
