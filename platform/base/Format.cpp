/*
 * Turns doubles into text and fills numbered placeholders. Arguments arrive already converted to
 * strings, so FormatArgs only copies. It walks the format once from left to right, and each step
 * consumes an escape or a whole item, or passes one character through.
 */
#include "platform/base/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace base {

std::string ToText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Shortest text that reads back to the same value; like the framework's own, plain
    // notation for exponents in [-5, 15) and "1E-07" style outside.
    char buf[64];
    auto sci = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string s(buf, sci.ptr);
    auto e = s.find('e');
    // atoi reads the sign and leading zeros, so "e-07" gives -7.
    int exponent = std::atoi(s.c_str() + e + 1);
    if (exponent >= -5 && exponent < 15) {
        auto fixed = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        return std::string(buf, fixed.ptr);
    }
    std::string mantissa = s.substr(0, e);
    char tail[16];
    // At least two exponent digits: 1e-7 becomes "1E-07" and 1.5e20 becomes "1.5E+20".
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return mantissa + tail;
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
                // The whole item must be a plain index in range, so "{0:F2}" and "{ 0}" fail here
                // and stay literal.
                if (ec == std::errc() && p == item.data() + item.size() && !item.empty() && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
            // Emits just the brace and goes on from the next character, so in "{x{0}" the inner
            // item is still replaced.
            out += c;
            ++i;
            continue;
        }
        // A lone closing brace falls through and is copied.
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
