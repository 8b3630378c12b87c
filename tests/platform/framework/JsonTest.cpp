#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/framework/Json.h"

namespace {

struct Inner {
    int level = 0;
    JSON_RECORD(level)
};

struct Record {
    std::string name = "default";
    int count = -1;
    float scale = 1.0f;
    bool on = false;
    std::optional<std::string> note;
    std::vector<Inner> items;
    JSON_RECORD(name, count, scale, on, note, items)
};

TEST(JsonTest, FillsMembersByNameAndKeepsDefaultsForMissingOnes) {
    auto r = fw::Json::ToObject<Record>(
        R"({"name":"n","count":3,"scale":2,"on":true,"items":[{"level":4},{}],"extra":[1]})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "n");
    EXPECT_EQ(r->count, 3);
    EXPECT_FLOAT_EQ(r->scale, 2.0f);
    EXPECT_TRUE(r->on);
    EXPECT_FALSE(r->note.has_value());
    ASSERT_EQ(r->items.size(), 2u);
    EXPECT_EQ(r->items[0].level, 4);
    EXPECT_EQ(r->items[1].level, 0);

    auto empty = fw::Json::ToObject<Record>("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->name, "default");
    EXPECT_EQ(empty->count, -1);
}

TEST(JsonTest, OptionalTextKeepsNullApartFromEmpty) {
    auto null_note = fw::Json::ToObject<Record>(R"({"note":null})");
    auto empty_note = fw::Json::ToObject<Record>(R"({"note":""})");
    ASSERT_TRUE(null_note && empty_note);
    EXPECT_FALSE(null_note->note.has_value());
    ASSERT_TRUE(empty_note->note.has_value());
    EXPECT_EQ(*empty_note->note, "");
}

TEST(JsonTest, WrongKindOrMalformedTextGivesNullopt) {
    const char* cases[] = {
        "",
        "{",
        "not json",
        "[1,2]",
        "\"text\"",
        "null",
        R"({"count":"3"})",
        R"({"count":1.5})",
        R"({"count":4294967296})",
        R"({"name":5})",
        R"({"on":1})",
        R"({"items":{"level":1}})",
        R"({"items":[{"level":"x"}]})",
        "{\"name\":\"\xff\"}",
    };
    for (const char* text : cases) EXPECT_FALSE(fw::Json::ToObject<Record>(text).has_value()) << text;
}

}  // namespace
