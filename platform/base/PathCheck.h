#pragma once
#include <string_view>

namespace base {

// True for a non-empty relative path with no "..", no backslash and no NUL: safe to join
// under a root folder.
bool IsSafeRelativePath(std::string_view path);

}  // namespace base
