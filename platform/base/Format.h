#pragma once
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace base {

// Text of one format argument, as the composite format shows it.
inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(bool b) { return b ? "True" : "False"; }
inline std::string ToText(char c) { return std::string(1, c); }
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string ToText(T v) {
    return std::to_string(v);
}
std::string ToText(double v);
inline std::string ToText(float v) { return ToText(static_cast<double>(v)); }
template <typename T>
    requires std::is_enum_v<T>
std::string ToText(T v) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(v));
}

// Composite format: "{0}", "{1}" ... are replaced by the arguments' texts, "{{" and "}}"
// stand for braces. Arguments are substituted literally and never re-read as formats.
// An index without an argument or a malformed item is kept as it stands.
std::string FormatArgs(std::string_view format, const std::vector<std::string>& args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatArgs(format, std::vector<std::string>{ToText(args)...});
}

}  // namespace base
