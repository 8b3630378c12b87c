/*
 * Checks how a version list is packed, unpacked and parsed. Pack yields the plain text and its
 * compressed form with a length and a checksum for both; Unpack takes the compressed bytes
 * together with those four figures and gives a list or an error text. The tests run the round
 * trip, then spoil the figures, the compressed bytes and the list's content in turn, so that the
 * different checks are reached separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Crc32.h"
#include "platform/framework/VersionList.h"

namespace {

// A list that passes the checks: relative, distinct names, lengths that are not negative and
// hashes of 32 lower-case hex digits.
fw::VersionList Sample() {
    fw::VersionList list;
    list.applicableGameVersion = "1.2.0";
    list.internalResourceVersion = 7;
    list.resources = {{"Assets/Lua/Main.lua.txt", 12, "0123456789abcdef0123456789abcdef"},
                      {"Assets/UI/Logo.png", 4096, "fedcba9876543210fedcba9876543210"}};
    return list;
}

fw::VersionList::Expected FiguresOf(const fw::VersionList::Packed& packed) {
    // Filled by position, so the order must follow the fields of Expected.
    return {packed.length, packed.hashCode, packed.zipLength, packed.zipHashCode};
}

TEST(VersionListTest, PackedListRoundTripsAndCarriesLengthsAndCrcsOfBothForms) {
    fw::VersionList::Packed packed = Sample().Pack();
    EXPECT_EQ(packed.length, static_cast<int32_t>(packed.plain.size()));
    // The checksum is kept as a signed number with the same bits: 0xFFFFFFFF would appear as -1.
    EXPECT_EQ(packed.hashCode, static_cast<int32_t>(base::Crc32(packed.plain)));
    EXPECT_EQ(packed.zipLength, static_cast<int32_t>(packed.zip.size()));
    EXPECT_EQ(packed.zipHashCode, static_cast<int32_t>(base::Crc32(packed.zip)));
    EXPECT_NE(packed.plain.find("\"applicableGameVersion\":\"1.2.0\""), std::string::npos);

    std::string error;
    auto list = fw::VersionList::Unpack(packed.zip, FiguresOf(packed), error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->applicableGameVersion, "1.2.0");
    EXPECT_EQ(list->internalResourceVersion, 7);
    ASSERT_EQ(list->resources.size(), 2u);
    EXPECT_EQ(list->resources[1].name, "Assets/UI/Logo.png");
    EXPECT_EQ(list->resources[1].length, 4096);
    EXPECT_EQ(list->resources[1].md5, "fedcba9876543210fedcba9876543210");
}

TEST(VersionListTest, EveryFigureIsCheckedBeforeTheListIsUsed) {
    fw::VersionList::Packed packed = Sample().Pack();
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer.
        void (*spoil)(fw::VersionList::Expected&);
        const char* message;
    };
    const Case cases[] = {
        {"zip length", [](fw::VersionList::Expected& e) { e.zipLength += 1; }, "zip length"},
        {"zip hash", [](fw::VersionList::Expected& e) { e.zipHashCode ^= 1; }, "zip hash code"},
        {"plain length", [](fw::VersionList::Expected& e) { e.length += 1; }, "length"},
        {"plain hash", [](fw::VersionList::Expected& e) { e.hashCode ^= 1; }, "hash code"},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so exactly one figure is wrong at a time and the message can
        // be tied to it.
        fw::VersionList::Expected expected = FiguresOf(packed);
        c.spoil(expected);
        std::string error;
        EXPECT_FALSE(fw::VersionList::Unpack(packed.zip, expected, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(VersionListTest, DamagedCompressedBytesAreRefusedEvenWhenTheirFiguresMatch) {
    fw::VersionList::Packed packed = Sample().Pack();
    // Half of a real stream, and text that was never compressed.
    for (std::string zip : {packed.zip.substr(0, packed.zip.size() / 2), std::string("not zlib at all")}) {
        fw::VersionList::Expected expected = FiguresOf(packed);
        // The zip figures are recomputed for the damaged bytes. With the old ones Unpack would
        // stop at the length or hash check and never try to decompress.
        expected.zipLength = static_cast<int32_t>(zip.size());
        expected.zipHashCode = fw::VersionList::HashCode(zip);
        std::string error;
        EXPECT_FALSE(fw::VersionList::Unpack(zip, expected, error));
        EXPECT_EQ(error, "Version list can not be decompressed.");
    }
}

TEST(VersionListTest, ListsWithUnsafeOrRepeatedNamesOrBadEntriesAreRefused) {
    const std::string md5 = "0123456789abcdef0123456789abcdef";
    // Each text has one flaw: a name that climbs out of the folder, an absolute name, a name used
    // twice, a negative length, a hash in upper case, resources that are no array, and text that
    // is not JSON.
    const std::string texts[] = {
        R"({"resources":[{"name":"../outside.txt","length":1,"md5":")" + md5 + R"("}]})",
        R"({"resources":[{"name":"/etc/passwd","length":1,"md5":")" + md5 + R"("}]})",
        R"({"resources":[{"name":"a.txt","length":1,"md5":")" + md5 + R"("},{"name":"a.txt","length":1,"md5":")" +
            md5 + R"("}]})",
        R"({"resources":[{"name":"a.txt","length":-1,"md5":")" + md5 + R"("}]})",
        R"({"resources":[{"name":"a.txt","length":1,"md5":"0123456789ABCDEF0123456789ABCDEF"}]})",
        R"({"resources":"none"})",
        R"(not json)",
    };
    for (const std::string& text : texts) {
        std::string error;
        // Goes straight to Parse, so no figures or compression stand between the text and the
        // check of its content.
        EXPECT_FALSE(fw::VersionList::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
