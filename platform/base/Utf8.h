#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// UTF-8 helpers. Decoding never fails: each maximal ill-formed subsequence (a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate, a value past
// U+10FFFF) becomes one U+FFFD. Counts and indexes are in code points, with each U+FFFD
// counted once, so they agree with Utf8Decode.
std::u32string Utf8Decode(std::string_view bytes);
// Surrogates and values past U+10FFFF are written as U+FFFD.
std::string Utf8Encode(std::u32string_view text);
void Utf8Append(std::string& out, char32_t cp);
// Well-formed copy of bytes: Utf8Encode(Utf8Decode(bytes)).
std::string Utf8Sanitize(std::string_view bytes);
size_t Utf8Length(std::string_view bytes);
// Code point at index, or U+FFFD past the end.
char32_t Utf8At(std::string_view bytes, size_t index);
// Up to count code points from start (both clamped to the text), as well-formed UTF-8.
std::string Utf8Substring(std::string_view bytes, size_t start, size_t count = std::u32string::npos);

// Reads one code point at bytes[pos]: the value (U+FFFD when ill-formed) and how many
// bytes it took (at least 1 when pos is inside the text).
struct Utf8Step {
    char32_t codePoint;
    size_t size;
};
Utf8Step Utf8Next(std::string_view bytes, size_t pos);

}  // namespace base
