/*
 * Decodes and encodes UTF-8, replacing whatever is ill-formed instead of failing. Utf8Next holds
 * the decoding rules, and the functions that read bytes walk forward by the size it returns, so
 * they agree on where code points begin. Utf8Append does the same for writing, which is why
 * encoded output is well-formed even for invalid code points.
 */
#include "platform/base/Utf8.h"

namespace base {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

// Size is 0 only at or past the end; inside the text it is at least 1, so loops that advance by it
// finish.
Utf8Step Utf8Next(std::string_view bytes, size_t pos) {
    if (pos >= bytes.size()) return {kReplacement, 0};
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    unsigned char b0 = at(pos);
    if (b0 < 0x80) return {b0, 1};
    size_t need;
    char32_t cp;
    // Allowed range of the second byte, which rules out overlongs, surrogates and > U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms, so they fall through to the single-byte
    // replacement below.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return {kReplacement, 1};
    }
    size_t i = 1;
    for (; i <= need; ++i) {
        if (pos + i >= bytes.size()) return {kReplacement, i};
        unsigned char b = at(pos + i);
        // The offending byte is not consumed, since it may start a valid character: E2 82 41 gives
        // one U+FFFD of size 2, then 'A'.
        if (b < lo || b > hi) return {kReplacement, i};
        // Only the second byte has a narrowed range; later ones accept any continuation byte.
        lo = 0x80;
        hi = 0xBF;
        // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, i};
}

void Utf8Append(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // U+00E9 splits into 3 and 0x29, written as C3 A9.
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::u32string Utf8Decode(std::string_view bytes) {
    std::u32string out;
    // A code point takes at least one byte, so this is enough room without regrowth.
    out.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) {
        Utf8Step s = Utf8Next(bytes, pos);
        out += s.codePoint;
        pos += s.size;
    }
    return out;
}

std::string Utf8Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) Utf8Append(out, cp);
    return out;
}

std::string Utf8Sanitize(std::string_view bytes) { return Utf8Encode(Utf8Decode(bytes)); }

size_t Utf8Length(std::string_view bytes) {
    size_t n = 0;
    for (size_t pos = 0; pos < bytes.size(); ++n) pos += Utf8Next(bytes, pos).size;
    return n;
}

// Walks from the start on each call, so the cost grows with index; to visit a whole text, step
// with Utf8Next instead.
char32_t Utf8At(std::string_view bytes, size_t index) {
    size_t pos = 0;
    for (size_t n = 0; pos < bytes.size(); ++n) {
        Utf8Step s = Utf8Next(bytes, pos);
        if (n == index) return s.codePoint;
        pos += s.size;
    }
    return kReplacement;
}

std::string Utf8Substring(std::string_view bytes, size_t start, size_t count) {
    std::string out;
    size_t taken = 0;
    // Stops once count code points are taken, leaving the tail undecoded; a start past the end
    // gives an empty string.
    for (size_t pos = 0, n = 0; pos < bytes.size() && taken < count; ++n) {
        Utf8Step s = Utf8Next(bytes, pos);
        if (n >= start) {
            Utf8Append(out, s.codePoint);
            ++taken;
        }
        pos += s.size;
    }
    return out;
}

}  // namespace base
