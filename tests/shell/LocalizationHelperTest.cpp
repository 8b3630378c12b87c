/*
 * Feeds dictionary text to the JSON and XML parsers through the localization module and checks the
 * return value, the entries kept and the warnings logged. A fixture template puts the module and
 * one parser on the same game object, so both formats take the same path. Entries go in one at a
 * time and are not rolled back, so a refused text can still leave entries behind. The last test
 * loads a file through the framework, where a scene field picks the parser and a refusal arrives
 * as an event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/events/LoadDictionaryFailureEventArgs.h"
#include "shell/JsonLocalizationHelper.h"
#include "shell/XmlLocalizationHelper.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FrameworkHarness.h"

namespace {

using GameMain::Runtime::JsonLocalizationHelper;
using GameMain::Runtime::XmlLocalizationHelper;

template <typename Helper>
class LocalizationHelperTest : public ::testing::Test {
protected:
    // Members are built from top to bottom, and each initialiser may rely on the ones above it:
    // the object needs the engine, and both components need the object.
    testsupport::LogCapture logs{fw::Log::Channel()};
    testsupport::EngineHarness h;
    eng::GameObject* go = eng::GameObject::Create("Localization");
    fw::LocalizationModule* loc = go->AddComponent<fw::LocalizationModule>();
    Helper* helper = go->AddComponent<Helper>();

    // Both parsers select entries by the current language, so it has to be set before the first
    // Parse.
    void SetUp() override { loc->SetLanguage(fw::Language::English); }
    bool Parse(const std::string& text) { return loc->ParseData(text); }
};

using JsonHelperTest = LocalizationHelperTest<JsonLocalizationHelper>;
using XmlHelperTest = LocalizationHelperTest<XmlLocalizationHelper>;

TEST_F(JsonHelperTest, ReadsOnlyTheCurrentLanguage) {
    EXPECT_TRUE(Parse(R"({"ChineseSimplified":{"Hello":"你好"},"English":{"Hello":"Hello","Bye":"Bye"}})"));
    // Hello stands under both languages; a count of 2 means that English alone went in, with its
    // Hello and Bye.
    EXPECT_EQ(loc->DictionaryCount(), 2);
    EXPECT_EQ(loc->GetString("Hello"), "Hello");
}

TEST_F(JsonHelperTest, RefusalsWarnWithTheirTexts) {
    struct Case {
        const char* text;
        const char* warning;
    };
    // The first two texts lack the current language, the third is cut short, and the last two hold
    // values of the wrong shape. The final one shows that the shape check also covers languages
    // other than the current one: English is a valid map there, yet French as a list refuses the
    // whole text.
    const Case cases[] = {
        {"{}", "Can not parse dictionary '{}' has not currentLanguage:'English'."},
        {R"({"French":{"A":"a"}})", R"(Can not parse dictionary '{"French":{"A":"a"}}' has not currentLanguage:'English'.)"},
        {"{", "Can not parse dictionary '{' with exception 'malformed JSON'."},
        {R"({"English":{"A":1}})", R"(Can not parse dictionary '{"English":{"A":1}}' with exception 'member 'English' is not a map of texts'.)"},
        {R"({"French":["a"],"English":{}})", "with exception 'member 'French' is not a map of texts'."},
    };
    for (const Case& c : cases) {
        logs.Clear();
        EXPECT_FALSE(Parse(c.text)) << c.text;
        ASSERT_EQ(logs.Lines(base::LogLevel::Warning).size(), 1u) << c.text;
        EXPECT_NE(logs.Lines(base::LogLevel::Warning)[0].find(c.warning), std::string::npos)
            << logs.Lines(base::LogLevel::Warning)[0];
    }
    EXPECT_EQ(loc->DictionaryCount(), 0);
}

TEST_F(JsonHelperTest, ADuplicateOfAnEarlierKeyStopsWithTheKeysBeforeItKept) {
    EXPECT_TRUE(Parse(R"({"English":{"B":"old"}})"));
    // Keys are taken as A, B, C: A goes in, B meets the old entry and ends the parse, and C is
    // never reached.
    EXPECT_FALSE(Parse(R"({"English":{"A":"a","B":"b","C":"c"}})"));
    EXPECT_EQ(logs.Count(base::LogLevel::Warning,
                         "Can not add raw string with key 'B' which may be invalid or duplicate."),
              1);
    EXPECT_EQ(loc->GetString("A"), "a");
    EXPECT_EQ(loc->GetString("B"), "old");
    EXPECT_FALSE(loc->HasRawString("C"));
}

TEST_F(XmlHelperTest, ReadsTheCurrentLanguagesDictionaryAndSkipsOtherElements) {
    EXPECT_TRUE(Parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <Note>ignored</Note>
  <Dictionary Language="ChineseSimplified"><String Key="Hello" Value="你好"/></Dictionary>
  <Dictionary Language="English">
    <String Key="Hello" Value="Hello &amp; welcome"/>
    <Comment Key="X" Value="skipped"/>
    <String Key="Bye" Value="Bye"/>
  </Dictionary>
</Dictionaries>)"));
    // Hello and Bye make 2: Comment carries a Key and a Value but is passed over for its element
    // name.
    EXPECT_EQ(loc->DictionaryCount(), 2);
    EXPECT_EQ(loc->GetString("Hello"), "Hello & welcome");
    // No current-language warning in the XML form.
    EXPECT_TRUE(Parse(R"(<Dictionaries><Dictionary Language="French"/></Dictionaries>)"));
    EXPECT_EQ(logs.All().size(), 0u);
}

TEST_F(XmlHelperTest, RefusesDoctypesMalformedTextAndDuplicates) {
    // An external entity in a document type, unclosed elements, a wrong root and a String without
    // Value each have to end as false with one warning, not as an exception leaving Parse.
    const char* bad[] = {
        R"(<!DOCTYPE d [<!ENTITY x SYSTEM "file:///etc/passwd">]><Dictionaries><Dictionary Language="English"><String Key="A" Value="&x;"/></Dictionary></Dictionaries>)",
        "<Dictionaries><Dictionary Language=\"English\">",
        R"(<Other><Dictionary Language="English"><String Key="A" Value="a"/></Dictionary></Other>)",
        R"(<Dictionaries><Dictionary Language="English"><String Key="A"/></Dictionary></Dictionaries>)",
    };
    for (const char* text : bad) {
        logs.Clear();
        EXPECT_FALSE(Parse(text)) << text;
        EXPECT_EQ(logs.Count(base::LogLevel::Warning, "with exception"), 1) << text;
    }
    // No A may be left from the refused texts, as the duplicate check below adds A itself.
    EXPECT_EQ(loc->DictionaryCount(), 0);

    EXPECT_TRUE(Parse(R"(<Dictionaries><Dictionary Language="English"><String Key="B" Value="old"/></Dictionary></Dictionaries>)"));
    EXPECT_FALSE(Parse(R"(<Dictionaries><Dictionary Language="English"><String Key="A" Value="a"/><String Key="B" Value="b"/><String Key="C" Value="c"/></Dictionary></Dictionaries>)"));
    EXPECT_EQ(logs.Count(base::LogLevel::Warning, "Can not add raw string with key 'B' which may be invalid or duplicate."), 1);
    EXPECT_EQ(loc->GetString("A"), "a");
    EXPECT_EQ(loc->GetString("B"), "old");
    EXPECT_FALSE(loc->HasRawString("C"));
}

TEST(LocalizationHelperSceneTest, TheSceneChoosesTheHelperAndARefusedLoadIsAFailureEvent) {
    testsupport::FrameworkHarness h{testsupport::FrameworkSetup().Fields(
        "LocalizationModule", {{"m_DictionaryParserType", "XmlLocalizationHelper"}})};
    auto* loc = fw::Modules::Get<fw::LocalizationModule>();
    EXPECT_NE(dynamic_cast<XmlLocalizationHelper*>(loc->Helper()), nullptr);
    loc->SetLanguage(fw::Language::English);
    ASSERT_TRUE(loc->AddRawString("B", "built-in"));
    h.Content().AddText("Assets/StaticText.xml",
                        R"(<Dictionaries><Dictionary Language="English"><String Key="A" Value="a"/><String Key="B" Value="b"/></Dictionary></Dictionaries>)");
    h.Step();
    int failures = 0;
    // The handler keeps the counter's address, so the counter must stay in place while events are
    // dispatched.
    struct Counter {
        int* n;
        void On(const void*, const fw::GameEventArgs&) { ++*n; }
    } counter{&failures};
    fw::Modules::Get<fw::EventModule>()->Subscribe(fw::LoadDictionaryFailureEventArgs::EventId,
                                                   fw::EventHandler::Of<&Counter::On>(&counter));
    loc->ReadData("Assets/StaticText.xml", 100);
    h.Step();
    EXPECT_EQ(failures, 1);
    // A failed load still leaves what was added before the refusal: A from the file, and B with
    // its earlier value.
    EXPECT_EQ(loc->GetString("A"), "a");
    EXPECT_EQ(loc->GetString("B"), "built-in");
}

}  // namespace
