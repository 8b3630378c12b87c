#include "shell/TransportRule.h"

#include <optional>

#include "platform/framework/Log.h"
#include "platform/net/Url.h"

namespace GameMain::Runtime {

bool TransportRule::Allows(std::string_view address) {
    std::optional<pnet::Url> url = pnet::Url::Parse(address);
    if (!url) return false;
    return url->scheme == "https" || (url->scheme == "http" && url->IsLoopback());
}

bool TransportRule::Check(std::string_view what, std::string_view address) {
    if (Allows(address)) return true;
    std::optional<pnet::Url> url = pnet::Url::Parse(address);
    if (!url) {
        fw::Log::Error("{0} address is refused: it is not a valid address.", what);
        return false;
    }
    fw::Log::Error("{0} address '{1}' is refused: it must be https (plain http only to a loopback host).", what,
                   url->ToLogString());
    return false;
}

}  // namespace GameMain::Runtime
