#include "platform/base/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace base {

std::string ToText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Shortest text that reads back to the same value, like the framework's own.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    auto e = s.find('e');
    if (e != std::string::npos) {
        // Plain notation for the ranges the game uses.
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return buf;
    }
    return s;
}

std::string FormatArgs(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                i += 2;
                continue;
            }
            size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos) {
                std::string_view item = format.substr(i + 1, close - i - 1);
                size_t index = 0;
                auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
                if (ec == std::errc() && p == item.data() + item.size() && !item.empty() && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
            out += c;
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace base
