/*
 * Checks a regex wrapper whose offsets count code points, not bytes, and an XML reader that builds
 * a tree of elements. Both report failure as a value: a bad pattern, an exhausted backtracking
 * limit or a refused document gives an error text and an empty result. The regex tests mostly
 * compile, check Ok and then match; the XML tests parse into a document and walk down from Root.
 */
#include <gtest/gtest.h>

#include "platform/base/Regex.h"
#include "platform/base/XmlDocument.h"

using namespace base;

TEST(RegexTest, OffsetsAreCodePoints) {
    Regex re("世界|b+");
    ASSERT_TRUE(re.Ok()) << re.Error();
    // By code point: 你 0, 好 1, 世 2, 界 3, a 4, b 5, b 6, c 7. Byte offsets would put 世 at 6.
    std::string text = "你好世界abbc";
    RegexMatch m = re.Match(text);
    ASSERT_TRUE(m.success);
    EXPECT_EQ(m.index, 2u);
    EXPECT_EQ(m.length, 2u);
    EXPECT_EQ(m.value, "世界");
    auto all = re.Matches(text);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].index, 5u);
    EXPECT_EQ(all[1].length, 2u);
    // The start is a code point too. From 3 the search begins at 界, so 世界 is out of reach and bb
    // is found; its index still counts from the start of the text.
    EXPECT_EQ(re.Match(text, 3).index, 5u);
    EXPECT_FALSE(re.Match(text, 99).success);
}

TEST(RegexTest, LineStartMarksAndEndPattern) {
    // Escaped full-width punctuation is literal, and \w follows Unicode.
    Regex marks("(\\，|\\。）|\\：|\\(|\\)|</b>|<b>|NAME)");
    ASSERT_TRUE(marks.Ok()) << marks.Error();
    EXPECT_TRUE(marks.IsMatch("，"));
    EXPECT_TRUE(marks.IsMatch("。）"));
    EXPECT_FALSE(marks.IsMatch("。"));
    Regex end(".(</color>|<color=#\\w{6}>|\\，|</b>)+$");
    ASSERT_TRUE(end.Ok()) << end.Error();
    // The dot takes 话 at index 4 and the group takes the 8 characters of the tag, which makes
    // length 9. Without a tag the group has nothing to repeat, so the plain sentence fails.
    RegexMatch m = end.Match("这是一句话</color>");
    ASSERT_TRUE(m.success);
    EXPECT_EQ(m.index, 4u);
    EXPECT_EQ(m.length, 9u);
    EXPECT_FALSE(end.IsMatch("这是一句话"));
    EXPECT_TRUE(Regex("^\\w+$").IsMatch("中文"));
}

TEST(RegexTest, GroupsAndReplace) {
    Regex re("(?<key>\\w+)=(\\d+)?");
    ASSERT_TRUE(re.Ok());
    RegexMatch m = re.Match("名=12");
    // Group 0 is the whole match, so two captures make three groups. A group that took no part
    // keeps its slot with success false.
    ASSERT_EQ(m.groups.size(), 3u);
    EXPECT_EQ(m.groups[1].value, "名");
    EXPECT_EQ(m.groups[2].index, 2u);
    EXPECT_FALSE(re.Match("x=").groups[2].success);
    EXPECT_EQ(re.GroupNumber("key"), 1);
    EXPECT_EQ(re.GroupNumber("none"), -1);
    // $$ gives one dollar sign and $& the whole match, while $9 names no group and stays as
    // written.
    EXPECT_EQ(re.Replace("a=1 b=2", "${key}:$2;$$;$&;$9"), "a:1;$;a=1;$9 b:2;$;b=2;$9");
    EXPECT_EQ(re.Replace("a=1 b=2", "_", 1), "_ b=2");
    EXPECT_EQ(Regex("<[^>]+>").Replace("<b>粗</b>体", ""), "粗体");
    // Empty matches step one code point on.
    EXPECT_EQ(Regex("x*").Replace("中a", "-"), "-中-a-");
}

TEST(RegexTest, CompileErrorIsAValue) {
    Regex re("(unclosed");
    EXPECT_FALSE(re.Ok());
    EXPECT_NE(re.Error().find("(unclosed"), std::string::npos);
    // A pattern that failed to compile can still be used: it matches nothing, and Replace hands
    // the input back unchanged.
    EXPECT_FALSE(re.Match("unclosed").success);
    EXPECT_TRUE(re.Matches("x").empty());
    EXPECT_EQ(re.Replace("x", "y"), "x");
}

TEST(RegexTest, BacktrackingLimitIsNoMatchWithError) {
    // The nested quantifiers can split 40 letters in exponentially many ways, and the final b
    // makes each split fail at $, so the search runs into the limit.
    Regex re("(a+)+$");
    ASSERT_TRUE(re.Ok());
    std::string text(40, 'a');
    text += 'b';
    std::string error;
    EXPECT_FALSE(re.Match(text, 0, &error).success);
    EXPECT_FALSE(error.empty());
    error.clear();
    // Replace returns the whole input when the limit is hit, so the error text is what tells this
    // from a text with no match.
    EXPECT_EQ(re.Replace(text, "", -1, &error), text);
    EXPECT_FALSE(error.empty());
}

TEST(RegexTest, BadBytesInSubjectCountAsOneCodePoint) {
    // The literal is split because a hex escape takes as many hex digits as follow, and b is one.
    RegexMatch m = Regex("b").Match("a\xFF" "b");
    ASSERT_TRUE(m.success);
    EXPECT_EQ(m.index, 2u);
}

TEST(XmlDocumentTest, ReadsTree) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- dictionary -->
<Dictionaries>
  <Dictionary Language="ChineseSimplified">
    <String Key="Game.Name" Value="卡牌 &amp; 地图"/>
    <String Key="Hello">你好<![CDATA[<b>]]></String>
  </Dictionary>
</Dictionaries>)")) << doc.Error();
    const XmlElement& root = doc.Root();
    EXPECT_EQ(root.name, "Dictionaries");
    const XmlElement* dict = root.Child("Dictionary");
    ASSERT_NE(dict, nullptr);
    ASSERT_NE(dict->Attribute("Language"), nullptr);
    EXPECT_EQ(*dict->Attribute("Language"), "ChineseSimplified");
    ASSERT_EQ(dict->children.size(), 2u);
    EXPECT_EQ(*dict->children[0].Attribute("Value"), "卡牌 & 地图");
    // Character data and the CDATA section next to it join into one text.
    EXPECT_EQ(dict->children[1].text, "你好<b>");
    EXPECT_EQ(dict->Attribute("Missing"), nullptr);
    EXPECT_EQ(root.Child("Missing"), nullptr);
}

TEST(XmlDocumentTest, RefusesDoctypeAndBrokenInput) {
    // In the second text a declaration and a comment come before the doctype, so looking at the
    // first bytes alone would miss it.
    const char* refused[] = {
        "<!DOCTYPE r [<!ENTITY e \"boom\">]><r>&e;</r>",
        "<?xml version=\"1.0\"?>\n<!-- c -->\n<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>",
        "<r><a></r>",
        "",
        "<r><!DOCTYPE r></r>",
    };
    for (const char* text : refused) {
        XmlDocument doc;
        EXPECT_FALSE(doc.Parse(text)) << text;
        EXPECT_FALSE(doc.Ok());
        EXPECT_FALSE(doc.Error().empty());
        EXPECT_TRUE(doc.Root().name.empty());
    }
    // An unknown reference stays literal text instead of being expanded.
    XmlDocument literal;
    ASSERT_TRUE(literal.Parse("<r>&e;&#x4E2D;</r>"));
    EXPECT_EQ(literal.Root().text, "&e;中");

    // The 1000 nested elements are well formed, so it is the depth that gets them refused.
    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "<a>";
    for (int i = 0; i < 1000; ++i) deep += "</a>";
    XmlDocument doc;
    EXPECT_FALSE(doc.Parse(deep));
}
