/*
 * Hands both directions of percent-encoding straight to pnet::Url and keeps no state of its own.
 */
#include "shell/WebUtility.h"

#include "platform/net/Url.h"

namespace GameMain::Runtime {

std::string WebUtility::EscapeString(std::string_view text) { return pnet::Url::Encode(text); }

std::string WebUtility::UnescapeString(std::string_view text) { return pnet::Url::Decode(text); }

}  // namespace GameMain::Runtime
