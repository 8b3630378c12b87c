#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Language.h"
#include "platform/framework/LocalizationHelperBase.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/events/LoadDictionaryFailureEventArgs.h"
#include "platform/framework/events/LoadDictionarySuccessEventArgs.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FrameworkHarness.h"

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

// Each line "key=value" becomes a raw string; a line "stop" refuses the rest.
class LineHelper final : public fw::LocalizationHelperBase {
public:
    bool ParseData(fw::LocalizationModule& manager, std::string_view text, const std::any& userData) override {
        seenUserData = userData.has_value() ? std::any_cast<int>(userData) : -1;
        while (!text.empty()) {
            std::string_view line = text.substr(0, text.find('\n'));
            text.remove_prefix(std::min(text.size(), line.size() + 1));
            if (line == "stop") return false;
            size_t eq = line.find('=');
            if (!manager.AddRawString(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)))) return false;
        }
        return true;
    }
    int seenUserData = 0;
};

class LocalizationTest : public ::testing::Test {
protected:
    testsupport::LogCapture logs{fw::Log::Channel()};
    testsupport::EngineHarness h{[](eng::EngineConfig& c) { c.language = "ChineseSimplified"; }};
    eng::GameObject* go = eng::GameObject::Create("Localization");
    fw::LocalizationModule* loc = go->AddComponent<fw::LocalizationModule>();
};

TEST_F(LocalizationTest, StartsInTheSystemLanguageAndParsesThroughItsHelper) {
    EXPECT_EQ(loc->GetLanguage(), fw::Language::ChineseSimplified);
    EXPECT_FALSE(loc->ParseData("A=a"));
    EXPECT_EQ(logs.Count(base::LogLevel::Error, "The localization module has no dictionary parser."), 1);

    auto* helper = go->AddComponent<LineHelper>();
    EXPECT_EQ(loc->Helper(), helper);
    EXPECT_TRUE(loc->ParseData("Hello=Hello {0} and {1}!\nBye=Bye", 5));
    EXPECT_EQ(helper->seenUserData, 5);
    EXPECT_EQ(loc->DictionaryCount(), 2);
    EXPECT_EQ(loc->GetString("Hello", "{1}", 2), "Hello {1} and 2!");
    EXPECT_EQ(loc->GetString("Hello", std::vector<std::string>{"a", "b"}), "Hello a and b!");
    EXPECT_EQ(loc->GetString("Hello", std::vector<std::string>{"a"}), "Hello a and {1}!");
    EXPECT_EQ(loc->GetString("Absent", std::vector<std::string>{"a"}), "<NoKey>Absent");
}

TEST_F(LocalizationTest, RawStringsRefuseEmptyAndDuplicateKeys) {
    EXPECT_TRUE(loc->AddRawString("A", "a"));
    EXPECT_FALSE(loc->AddRawString("A", "again"));
    EXPECT_FALSE(loc->AddRawString("", "empty key"));
    EXPECT_EQ(loc->GetRawString("A"), "a");
    EXPECT_EQ(loc->GetRawString("B"), "");
    EXPECT_TRUE(loc->RemoveRawString("A"));
    EXPECT_FALSE(loc->HasRawString("A"));
}

TEST(LocalizationReadTest, ReadDataFiresSuccessOrFailureAndKeepsKeysAddedBeforeARefusal) {
    testsupport::FrameworkHarness f{testsupport::FrameworkSetup().NoGameEntry().Fields(
        "LocalizationModule", {{"m_DictionaryParserType", ""}})};
    auto* loc = fw::Modules::Get<fw::LocalizationModule>();
    loc->GetGameObject()->AddComponent<LineHelper>();
    f.Content().AddText("Assets/ok.txt", "A=a");
    f.Content().AddText("Assets/refused.txt", "B=b\nstop\nC=c");
    f.Step();

    std::vector<std::string> seen;
    struct Listener {
        std::vector<std::string>* seen;
        void On(const void*, const fw::GameEventArgs& e) {
            if (e.Id() == fw::LoadDictionarySuccessEventArgs::EventId) {
                const auto& s = static_cast<const fw::LoadDictionarySuccessEventArgs&>(e);
                seen->push_back("ok " + s.dictionaryAssetName + " " + std::to_string(std::any_cast<int>(s.userData)));
            } else {
                const auto& s = static_cast<const fw::LoadDictionaryFailureEventArgs&>(e);
                seen->push_back("fail " + s.dictionaryAssetName + " " + std::to_string(std::any_cast<int>(s.userData)));
            }
        }
    } listener{&seen};
    auto* bus = fw::Modules::Get<fw::EventModule>();
    bus->Subscribe(fw::LoadDictionarySuccessEventArgs::EventId, fw::EventHandler::Of<&Listener::On>(&listener));
    bus->Subscribe(fw::LoadDictionaryFailureEventArgs::EventId, fw::EventHandler::Of<&Listener::On>(&listener));

    loc->ReadData("Assets/ok.txt", 100, 1);
    loc->ReadData("Assets/refused.txt", 100, 2);
    loc->ReadData("Assets/missing.txt", 100, 3);
    f.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"ok Assets/ok.txt 1", "fail Assets/refused.txt 2",
                                              "fail Assets/missing.txt 3"}));
    EXPECT_EQ(loc->GetString("A"), "a");
    EXPECT_EQ(loc->GetString("B"), "b");
    EXPECT_FALSE(loc->HasRawString("C"));
    EXPECT_EQ(f.Logs().Count(base::LogLevel::Warning, "The dictionary parser refused 'Assets/refused.txt'."), 1);
}

}  // namespace
