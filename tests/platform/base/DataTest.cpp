/*
 * Checks digests, Base64, an insertion-ordered map and relative path validation against fixed
 * inputs and results. The cases share no state, and the one that needs a file creates and removes
 * it itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/Base64.h"
#include "platform/base/Crc32.h"
#include "platform/base/Md5.h"
#include "platform/base/OrderedMap.h"
#include "platform/base/PathCheck.h"

using namespace base;

TEST(DigestTest, Md5KnownVectors) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(DigestTest, Md5FileStreamsAndMissingFileGivesEmpty) {
    auto path = std::filesystem::temp_directory_path() / ("md5_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".bin");
    std::string content(200'000, 'x');
    // Since 31 is odd, the pattern runs through all 256 byte values, line feeds and zeros
    // included.
    for (size_t i = 0; i < content.size(); ++i) content[i] = char(i * 31 + 7);
    {
        // Binary mode keeps line feed bytes from being translated on Windows, which would change
        // the digest.
        std::ofstream out(path, std::ios::binary);
        out << content;
    }
    EXPECT_EQ(Md5FileHex(path), Md5Hex(content));
    std::filesystem::remove(path);
    EXPECT_EQ(Md5FileHex(path), "");
    EXPECT_EQ(Md5FileHex(std::filesystem::temp_directory_path()), "");
}

TEST(DigestTest, Crc32KnownVectorsAndContinuation) {
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    // Passing the CRC of "12345" as the start value continues it, giving the same result as one
    // pass over all nine digits.
    EXPECT_EQ(Crc32("6789", Crc32("12345")), 0xCBF43926u);
}

TEST(Base64Test, KnownVectors) {
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(c.plain), c.encoded);
        EXPECT_EQ(Base64Decode(c.encoded), std::string(c.plain));
    }
    // The explicit length is needed because the leading zero byte would end a C string at once.
    std::string binary("\x00\xFF\x10\x80", 4);
    EXPECT_EQ(Base64Decode(Base64Encode(binary)), binary);
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), std::string("foobar"));
}

TEST(Base64Test, BadInputGivesNullopt) {
    // In order: incomplete group, foreign character, data after padding, too much padding, leading
    // padding, a group after a padded one, and a character of the URL-safe alphabet.
    for (const char* bad : {"Zm9", "Zm9v!", "Zg=a", "Z===", "=Zg=", "Zg==Zm8=", "Zm-v"})
        EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
}

TEST(OrderedMapTest, KeepsInsertionOrderThroughErase) {
    OrderedMap<std::string, int> m;
    m.insert("c", 1);
    m.insert("a", 2);
    m["b"] = 3;
    EXPECT_FALSE(m.insert("a", 9));
    // Assigning to an existing key keeps its place, so "c" stays first; "a", erased and inserted
    // again, moves to the end.
    m["c"] = 4;
    EXPECT_TRUE(m.erase("a"));
    m.insert("a", 5);
    std::vector<std::pair<std::string, int>> seen(m.begin(), m.end());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"c", 4}, {"b", 3}, {"a", 5}}));
    ASSERT_NE(m.find("b"), nullptr);
    EXPECT_EQ(*m.find("b"), 3);
    EXPECT_EQ(m.find("zz"), nullptr);
}

// A ".." counts only as a whole segment: "a..b/c" passes, while "a/.." is refused although it does
// not climb above its start. The explicit length 3 keeps the embedded zero byte in the last path.
TEST(PathCheckTest, Table) {
    struct Case {
        std::string path;
        bool safe;
    } cases[] = {
        {"Assets/ui.ab", true},   {"a/b/c.txt", true},    {"a..b/c", true},     {"", false},
        {"/etc/passwd", false},   {"../x", false},        {"a/../../x", false}, {"a/..", false},
        {"a\\b", false},          {"C:/x", false},        {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSafeRelativePath(c.path), c.safe) << c.path;
}
