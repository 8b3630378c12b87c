/*
 * Checks how configuration text becomes named values and how loading it from an asset is reported.
 * Two tests pass text straight to the parser and read it back through the typed getters or the
 * log. The third goes through the asset loader, where the outcome arrives as events in a later
 * frame. The fixture turns those events into short strings, so that one comparison covers outcome,
 * asset, user data and order.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/framework/ConfigModule.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Modules.h"
#include "platform/framework/events/LoadConfigFailureEventArgs.h"
#include "platform/framework/events/LoadConfigSuccessEventArgs.h"
#include "tests/support/FrameworkHarness.h"

namespace {

class ConfigModuleTest : public ::testing::Test {
protected:
    // Must stay above the module pointer: members are initialised in order of declaration, and the
    // lookup needs the framework running.
    testsupport::FrameworkHarness h{testsupport::FrameworkSetup().NoGameEntry()};
    fw::ConfigModule* config = fw::Modules::Get<fw::ConfigModule>();
    std::vector<std::string> seen;

    void OnEvent(const void*, const fw::GameEventArgs& e) {
        if (e.Id() == fw::LoadConfigSuccessEventArgs::EventId) {
            const auto& s = static_cast<const fw::LoadConfigSuccessEventArgs&>(e);
            // The cast throws unless the user data holds exactly a std::string. That is why the
            // requests pass std::string("me") and not a bare literal.
            seen.push_back("ok " + s.configAssetName + " " + std::any_cast<std::string>(s.userData));
        } else {
            const auto& f = static_cast<const fw::LoadConfigFailureEventArgs&>(e);
            seen.push_back("fail " + f.configAssetName + " " + std::any_cast<std::string>(f.userData));
        }
    }
    void Listen() {
        auto* bus = fw::Modules::Get<fw::EventModule>();
        bus->Subscribe(fw::LoadConfigSuccessEventArgs::EventId, fw::EventHandler::Of<&ConfigModuleTest::OnEvent>(this));
        bus->Subscribe(fw::LoadConfigFailureEventArgs::EventId, fw::EventHandler::Of<&ConfigModuleTest::OnEvent>(this));
    }
};

TEST_F(ConfigModuleTest, ParsesNameTabValueLinesWithComments) {
    // Four entries remain after the comments and blank lines. Carriage returns are dropped, but
    // spaces inside and after a value are kept, and the last line counts without a line break.
    EXPECT_TRUE(config->ParseData("# a comment\r\n\nScene.Login\t3\r\nGame.Name\tCard  Game \n  \n#x\ty\nFlag\tTRUE\nRate\t0.25"));
    EXPECT_EQ(config->Count(), 4);
    EXPECT_EQ(config->GetInt("Scene.Login"), 3);
    EXPECT_EQ(config->GetString("Game.Name"), "Card  Game ");
    EXPECT_TRUE(config->GetBool("Flag"));
    EXPECT_FLOAT_EQ(config->GetFloat("Rate"), 0.25f);
    // Wrong kinds and absent names give the default.
    EXPECT_EQ(config->GetInt("Game.Name", -1), -1);
    // The value 0.25 is not cut down to 0 but treated as the wrong kind for an integer.
    EXPECT_EQ(config->GetInt("Rate", -1), -1);
    EXPECT_TRUE(config->GetBool("Scene.Login", true));
    EXPECT_FLOAT_EQ(config->GetFloat("Nope", 7.5f), 7.5f);
    EXPECT_EQ(config->GetString("Nope", "d"), "d");
}

TEST_F(ConfigModuleTest, MalformedOrDuplicateLinesStopTheParseKeepingEarlierOnes) {
    // The fault is on the second line each time: no tab, an empty name, a name already taken. A
    // from the first line stays, and B from the third is never reached.
    for (const char* bad : {"A\t1\nno tab here\nB\t2", "A\t1\n\tnameless\nB\t2", "A\t1\nA\t2\nB\t2"}) {
        // An A left over from the previous text would make the first line a duplicate and end the
        // parse too early.
        config->RemoveAllConfigs();
        EXPECT_FALSE(config->ParseData(bad)) << bad;
        EXPECT_EQ(config->GetString("A"), "1");
        EXPECT_FALSE(config->HasConfig("B"));
    }
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "Can not parse config line 2"), 2);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "Config entry 'A' is refused"), 1);
}

TEST_F(ConfigModuleTest, ReadDataAnswersWithEventsInTheFrameTheLoadCompletes) {
    h.Content().AddText("Assets/GameMain/Configs/Default.txt", "Scene.Login\t2\n");
    h.Content().AddText("Assets/GameMain/Configs/Bad.txt", "broken line\n");
    h.Step();
    Listen();
    config->ReadData("Assets/GameMain/Configs/Default.txt", 100, std::string("me"));
    config->ReadData("Assets/GameMain/Configs/Missing.txt", 100, std::string("me"));
    // This asset does load; it is the parse that fails, and that is answered with the same failure
    // event as a missing asset.
    config->ReadData("Assets/GameMain/Configs/Bad.txt", 100, std::string("me"));
    EXPECT_TRUE(seen.empty());
    h.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"ok Assets/GameMain/Configs/Default.txt me",
                                              "fail Assets/GameMain/Configs/Missing.txt me",
                                              "fail Assets/GameMain/Configs/Bad.txt me"}));
    EXPECT_EQ(config->GetInt("Scene.Login"), 2);
}

}  // namespace
