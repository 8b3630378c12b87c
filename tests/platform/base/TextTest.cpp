/*
 * Checks how values become text and how bytes become code points. Format fills numbered
 * placeholders, ToText writes the shortest digits that read back as the same double, and
 * FormatFixed rounds to a number of decimals. The UTF-8 helpers share one rule for bad input, so
 * decoding, length, indexing, substring and sanitizing agree on where each code point lies.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Format.h"
#include "platform/base/FormatFixed.h"
#include "platform/base/Utf8.h"

using namespace base;

TEST(FormatTest, CompositeFormatting) {
    EXPECT_EQ(Format("{0}/{1}.ab", "ui", 3), "ui/3.ab");
    // An argument that looks like a format item stays literal.
    EXPECT_EQ(Format("[{0}]", "{1}{0}"), "[{1}{0}]");
    EXPECT_EQ(Format("{{0}} {0}", 7), "{0} 7");
    // An item with no matching argument, or with a name for a number, is copied as it stands
    // instead of failing.
    EXPECT_EQ(Format("{0} {1} {x}", "a"), "a {1} {x}");
    EXPECT_EQ(Format("{0} {1}", true, 2.5), "True 2.5");
}

TEST(FormatTest, NumbersReadBackShortest) {
    // The cases sit on both sides of the switch to exponents: 15 integer digits are written out
    // while 1e15 is not, and the exponent has at least two digits.
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"}, {-3.0, "-3"}, {1e-5, "0.00001"}, {1e-7, "1E-07"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E+15"}, {2.5e20, "2.5E+20"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(ToText(value), text) << value;
}

TEST(FormatFixedTest, RoundsHalfAwayFromZeroOnShortestText) {
    // The double nearest 2.675 lies slightly below it, so rounding its exact value would give
    // 2.67. Rounding the shortest text, "2.675", gives 2.68. A result that rounds to zero drops
    // its minus sign, and -1 decimals acts like 0.
    struct Case {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {2.675, 2, "2.68"},   {1.005, 2, "1.01"},   {2.5, 0, "3"},        {-2.5, 0, "-3"},      {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"}, {9.995, 2, "10.00"},  {999.5, 0, "1000"},   {0.0, 2, "0.00"},     {-0.001, 2, "0.00"},
        {0.005, 2, "0.01"},   {0.0049, 2, "0.00"},  {0.0005, 2, "0.00"},  {12.0, 3, "12.000"},  {1.5e-7, 7, "0.0000002"},
        {123456789.0, 1, "123456789.0"}, {1e20, 0, "100000000000000000000"}, {3.14159, -1, "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.value << " / " << c.decimals;
    EXPECT_EQ(FormatFixed(std::nan(""), 2), "NaN");
}

TEST(Utf8Test, BadBytesBecomeReplacementCharacters) {
    // A cut-off sequence that began correctly counts as one bad unit, so E4 B8 gives one U+FFFD.
    // Bytes that can start no valid sequence count singly, so the three bytes of a surrogate give
    // three.
    struct Case {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"a\xE4\xB8\xAD" "b", U"a中b"},
        {"\x80", U"\uFFFD"},                          // stray continuation
        {"a\xE4\xB8", U"a\uFFFD"},                    // truncated at the end: one U+FFFD
        {"\xE4\xB8" "b", U"\uFFFDb"},                 // truncated before an ASCII byte
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                // overlong form
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},      // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xFF", U"\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8Decode(c.bytes), c.expected);
        EXPECT_EQ(Utf8Length(c.bytes), c.expected.size());
        // Sanitizing must equal decoding and encoding again, so offsets taken before and after it
        // agree.
        EXPECT_EQ(Utf8Sanitize(c.bytes), Utf8Encode(c.expected));
    }
}

TEST(Utf8Test, EncodeAndCodePointIndexing) {
    EXPECT_EQ(Utf8Encode(U"é中\U0001F600"), "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    // A lone surrogate has no UTF-8 form, so the encoder writes the three bytes of U+FFFD.
    EXPECT_EQ(Utf8Encode(std::u32string(1, char32_t(0xD800))), "\xEF\xBF\xBD");
    // By code point: 你 0, 好 1, ， 2, w 3, o 4, r 5, l 6, d 7. Three from index 1 are 好，w, and a
    // start past the end gives an empty string.
    std::string s = "你好，world";
    EXPECT_EQ(Utf8Length(s), 8u);
    EXPECT_EQ(Utf8At(s, 2), U'，');
    EXPECT_EQ(Utf8At(s, 3), U'w');
    EXPECT_EQ(Utf8At(s, 99), U'\uFFFD');
    EXPECT_EQ(Utf8Substring(s, 1, 3), "好，w");
    EXPECT_EQ(Utf8Substring(s, 6), "ld");
    EXPECT_EQ(Utf8Substring(s, 20, 2), "");
    EXPECT_EQ(Utf8Substring("a\xFF" "b", 1, 1), "\xEF\xBF\xBD");
}
