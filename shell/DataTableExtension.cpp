/*
 * Parses comma-separated text into colours, vectors, rectangles and quaternions, and checks data
 * table names. Each Parse function goes through ParseParts, which splits the text, converts as
 * many parts as the type needs and throws on the first bad one; the numbers then fill the result
 * in text order. LoadDataTable stands apart from this and ends in a log warning on every path.
 * Nothing here keeps state between calls.
 */
#include "shell/DataTableExtension.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "platform/base/Format.h"
#include "platform/engine/GameError.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

namespace {

// The parts are views into text, so they must not outlive its characters. Empty parts are kept:
// "1,,2" gives "1", "" and "2", and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text = text.substr(at + 1);
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The first N parts of the text as numbers of type T.
template <typename T, size_t N>
std::array<T, N> ParseParts(std::string_view text) {
    std::vector<std::string_view> parts = Split(text, ',');
    if (parts.size() < N)
        throw eng::GameError(base::Format("'{0}' has {1} comma-separated parts; {2} are needed.", text, parts.size(), N));
    std::array<T, N> out{};
    for (size_t i = 0; i < N; ++i) {
        std::string_view part = Trim(parts[i]);
        if (!part.empty() && part.front() == '+') part.remove_prefix(1);
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out[i]);
        // The end check refuses a part that is only partly a number: for int, "1.5" stops at the
        // dot and throws.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size())
            throw eng::GameError(base::Format("'{0}' in '{1}' is not a number of the kind needed.", parts[i], text));
    }
    return out;
}

}  // namespace

void DataTableExtension::LoadDataTable(fw::DataTableModule*, std::string_view dataTableName, std::any) {
    if (dataTableName.empty()) {
        fw::Log::Warning("Data table name is invalid.");
        return;
    }
    std::vector<std::string_view> nameParts = Split(dataTableName, '_');
    // One underscore is allowed: "Hero_A" has two parts and passes, "Hero_A_B" has three and is
    // refused.
    if (nameParts.size() > 2) {
        fw::Log::Warning("Data table name is invalid.");
        return;
    }
    // Only the part before the underscore is used, so "Hero_A" gives "GameMain.Runtime.DRHero".
    std::string rowClassName = std::string(DataRowClassPrefixName) + std::string(nameParts[0]);
    fw::Log::Warning("Can not get data row type with class name '{0}'.", rowClassName);
}

base::Color32 DataTableExtension::ParseColor32(std::string_view value) {
    // Read as int, not as a byte, so that 256 or -1 still parses and gets the range message below.
    auto p = ParseParts<int, 4>(value);
    for (int channel : p)
        if (channel < 0 || channel > 255)
            throw eng::GameError(base::Format("'{0}' in '{1}' is not a whole number from 0 to 255.", channel, value));
    return {static_cast<std::uint8_t>(p[0]), static_cast<std::uint8_t>(p[1]), static_cast<std::uint8_t>(p[2]),
            static_cast<std::uint8_t>(p[3])};
}

base::Color DataTableExtension::ParseColor(std::string_view value) {
    auto p = ParseParts<float, 4>(value);
    return {p[0], p[1], p[2], p[3]};
}

base::Quaternion DataTableExtension::ParseQuaternion(std::string_view value) {
    auto p = ParseParts<float, 4>(value);
    return {p[0], p[1], p[2], p[3]};
}

base::Rect DataTableExtension::ParseRect(std::string_view value) {
    auto p = ParseParts<float, 4>(value);
    return {p[0], p[1], p[2], p[3]};
}

base::Vector2 DataTableExtension::ParseVector2(std::string_view value) {
    auto p = ParseParts<float, 2>(value);
    return {p[0], p[1]};
}

base::Vector3 DataTableExtension::ParseVector3(std::string_view value) {
    auto p = ParseParts<float, 3>(value);
    return {p[0], p[1], p[2]};
}

base::Vector4 DataTableExtension::ParseVector4(std::string_view value) {
    auto p = ParseParts<float, 4>(value);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace GameMain::Runtime
