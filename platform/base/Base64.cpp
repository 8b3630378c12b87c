/*
 * Converts between bytes and padded Base64 text by packing each group into a 24-bit number, three
 * bytes on one side and four 6-bit digits on the other. Decoding skips spaces, tabs and line
 * breaks, then returns nullopt for a wrong length, a foreign character or a misplaced '='. Empty
 * input gives an empty string both ways.
 */
#include "platform/base/Base64.h"

#include <array>
#include <cstdint>

namespace base {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> MakeReverse() {
    std::array<int, 256> r{};
    // -1 marks bytes outside the alphabet, '=' included, so padding needs its own test in the
    // decoder.
    for (int& v : r) v = -1;
    for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = i;
    return r;
}

constexpr auto kReverse = MakeReverse();

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    auto at = [&](size_t k) { return std::uint32_t(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46, giving "TWFu".
        std::uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Absent bytes count as zero bits: "M" alone gives 19 and 16, so "TQ==".
        std::uint32_t v = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    if (clean.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    if (!clean.empty() && clean.back() == '=') ++pad;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++pad;

    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        bool last = i + 4 == clean.size();
        std::uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = clean[i + k];
            int d;
            // Padding counts only at the very end: "AB=C" has pad 1, but its '=' is at k = 2,
            // below 4 - 1, and is rejected.
            if (c == '=' && last && k >= 4 - pad) {
                d = 0;
            } else {
                d = kReverse[static_cast<unsigned char>(c)];
                if (d < 0) return std::nullopt;
            }
            v = v << 6 | std::uint32_t(d);
        }
        out += char((v >> 16) & 0xFF);
        // Each '=' drops one byte of the last group, so "TQ==" yields just "M".
        if (!last || pad < 2) out += char((v >> 8) & 0xFF);
        if (!last || pad < 1) out += char(v & 0xFF);
    }
    return out;
}

}  // namespace base
