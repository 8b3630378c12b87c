/*
 * Judges a path by its text alone, without touching the file system, and rejects absolute forms,
 * backslashes, NUL characters and parent components.
 */
#include "platform/base/PathCheck.h"

namespace base {

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // drive letters
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        // Compares whole components, so "a..b" and "..." pass.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace base
