#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace base {

// Standard alphabet with "=" padding.
std::string Base64Encode(std::string_view bytes);
// Spaces, tabs and line breaks are skipped. Anything else outside the alphabet, a length
// that is not a multiple of 4, or padding in the middle gives nullopt.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace base
