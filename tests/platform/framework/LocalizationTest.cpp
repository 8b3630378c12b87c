#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/framework/Language.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Log.h"
#include "tests/support/EngineHarness.h"

namespace {

TEST(LanguageTest, PinnedNumbersAndNamesReadBothWays) {
    struct Case {
        int number;
        const char* name;
    };
    for (Case c : {Case{0, "Unspecified"}, Case{8, "ChineseSimplified"}, Case{9, "ChineseTraditional"},
                   Case{14, "English"}, Case{18, "French"}, Case{28, "Korean"}}) {
        EXPECT_EQ(fw::LanguageName(static_cast<fw::Language>(c.number)), c.name);
        EXPECT_EQ(fw::ParseLanguage(c.name), static_cast<fw::Language>(c.number));
    }
    EXPECT_FALSE(fw::ParseLanguage("english").has_value());
    EXPECT_FALSE(fw::ParseLanguage("").has_value());
    EXPECT_FALSE(fw::LanguageFromInt(-1).has_value());
    EXPECT_FALSE(fw::LanguageFromInt(fw::LanguageCount).has_value());
    EXPECT_EQ(fw::LanguageName(static_cast<fw::Language>(999)), "Unspecified");
}

class LocalizationTest : public ::testing::Test {
protected:
    testsupport::LogCapture logs{fw::Log::Channel()};
    testsupport::EngineHarness h{[](eng::EngineConfig& c) { c.language = "ChineseSimplified"; }};
    fw::LocalizationModule* loc = eng::GameObject::Create("Localization")->AddComponent<fw::LocalizationModule>();
};

TEST_F(LocalizationTest, StartsInTheSystemLanguageAndReadsOnlyTheCurrentOne) {
    EXPECT_EQ(loc->GetLanguage(), fw::Language::ChineseSimplified);
    loc->SetLanguage(fw::Language::English);
    EXPECT_TRUE(loc->ParseData(R"({"ChineseSimplified":{"Hello":"你好"},"English":{"Hello":"Hello {0}!"}})"));
    EXPECT_EQ(loc->DictionaryCount(), 1);
    EXPECT_EQ(loc->GetString("Hello"), "Hello {0}!");
    EXPECT_EQ(loc->GetString("Hello", "{1}"), "Hello {1}!");
    EXPECT_EQ(loc->GetString("Absent"), "<NoKey>Absent");
}

TEST_F(LocalizationTest, RefusedDictionariesAreLoggedAndKeepEarlierKeys) {
    loc->SetLanguage(fw::Language::English);
    EXPECT_FALSE(loc->ParseData("{}"));
    EXPECT_FALSE(loc->ParseData(R"({"French":{"A":"a"}})"));
    EXPECT_EQ(logs.Count(base::LogLevel::Warning, "has not currentLanguage:'English'"), 2);

    EXPECT_TRUE(loc->AddRawString("B", "old"));
    EXPECT_FALSE(loc->ParseData(R"({"English":{"A":"a","B":"b","C":"c"}})"));
    EXPECT_EQ(logs.Count(base::LogLevel::Warning, "Can not add raw string with key 'B'"), 1);
    EXPECT_EQ(loc->GetString("A"), "a");
    EXPECT_EQ(loc->GetString("B"), "old");
    EXPECT_FALSE(loc->HasRawString("C"));

    for (const char* bad : {"", "{", R"({"English":["a"]})", R"({"English":{"A":1}})"}) {
        EXPECT_FALSE(loc->ParseData(bad)) << bad;
    }
    EXPECT_EQ(logs.Count(base::LogLevel::Warning, "with exception"), 4);
    EXPECT_FALSE(loc->AddRawString("", "empty key"));
}

}  // namespace
