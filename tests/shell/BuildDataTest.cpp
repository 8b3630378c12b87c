/*
 * Checks the data the game reads at startup: quality levels per device model, the server and
 * update addresses, build information and the default dictionary. The JSON types are parsed from
 * short strings and tested directly, while the component that loads them from assets runs inside a
 * framework harness. Those tests place the files, run one frame, clear the startup log and then
 * call the Init method under test. How loudly a failure is logged belongs to the expected
 * behaviour, so messages are compared by level.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/BaseModule.h"
#include "platform/framework/Json.h"
#include "platform/framework/Log.h"
#include "platform/framework/LocalizationModule.h"
#include "shell/BridgeInfo.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/DeviceModelConfig.h"
#include "shell/GameEntry.h"
#include "tests/support/FrameworkHarness.h"

namespace {

using namespace GameMain::Runtime;

TEST(DeviceModelConfigTest, DefaultQualityLevelIsTheFirstExactMatchElseFantastic) {
    struct Case {
        const char* rows;
        const char* model;
        int expected;
    };
    // The first row lists one model twice and expects 2, the earlier entry, not 4. An empty list,
    // a different model and a different letter case all fall back to 5.
    const Case cases[] = {
        {R"([{"m_ModelName":"Pixel 7","m_QualityLevel":2},{"m_ModelName":"Pixel 7","m_QualityLevel":4}])", "Pixel 7", 2},
        {"[]", "Pixel 7", 5},
        {R"([{"m_ModelName":"Pixel 7","m_QualityLevel":1}])", "Galaxy S9", 5},
        {R"([{"m_ModelName":"Pixel 7","m_QualityLevel":1}])", "pixel 7", 5},
        {R"([{"m_ModelName":"A","m_QualityLevel":0},{"m_ModelName":"B","m_QualityLevel":3}])", "B", 3},
    };
    for (const Case& c : cases) {
        // The running device's model comes from the engine configuration, which is fixed when the
        // harness is built, so each case needs its own.
        testsupport::EngineHarness h([&](eng::EngineConfig& config) { config.deviceModel = c.model; });
        auto config = fw::Json::ToObject<DeviceModelConfig>(std::string(R"({"m_DeviceModels":)") + c.rows + "}");
        ASSERT_TRUE(config) << c.rows;
        EXPECT_EQ(config->GetDefaultQualityLevel(), c.expected) << c.rows << " / " << c.model;
    }
}

TEST(DeviceModelConfigTest, EditingAidsAppendBlankRowsAndRemoveByIndex) {
    // No harness is running in this test, so the framework's log channel is captured directly.
    testsupport::LogCapture logs(fw::Log::Channel());
    DeviceModelConfig config;
    config.NewDeviceModel();
    config.NewDeviceModel();
    ASSERT_EQ(config.GetDeviceModels().size(), 2u);
    EXPECT_EQ(config.GetDeviceModels()[0].ModelName(), "");
    EXPECT_EQ(config.GetDeviceModels()[0].QualityLevel(), QualityLevelType::Fastest);
    // With two rows the valid indexes are 0 and 1, so both 5 and -1 are out of range. Each logs an
    // error and removes nothing.
    config.RemoveDeviceModelAt(5);
    config.RemoveDeviceModelAt(-1);
    EXPECT_EQ(logs.Lines(base::LogLevel::Error).size(), 2u);
    config.RemoveDeviceModelAt(0);
    // Two rows less one gives 1, which also confirms that the refused removals left the list
    // alone.
    EXPECT_EQ(config.GetDeviceModels().size(), 1u);
}

TEST(BridgeInfoTest, ServerListSwitchesOnlyForTheVersionUnderReview) {
    struct Case {
        const char* json;
        const char* running;
        const char* expected;
    };
    // The review list needs a version code that is not empty and equals the running version. Two
    // empty strings are equal but still give the game list; otherwise a build without a version
    // would be sent to the review servers whenever no code is set. An absent or null code behaves
    // like an empty one.
    const Case cases[] = {
        {R"({"AppStoreCheckVersionCode":"1.2.0"})", "1.2.0", "review"},
        {R"({"AppStoreCheckVersionCode":"1.2.0"})", "1.2.1", "game"},
        {R"({"AppStoreCheckVersionCode":"1.2.0"})", "", "game"},
        {R"({"AppStoreCheckVersionCode":""})", "", "game"},
        {R"({"AppStoreCheckVersionCode":""})", "1.2.0", "game"},
        {R"({})", "", "game"},
        {R"({"AppStoreCheckVersionCode":null})", "1.2.0", "game"},
    };
    testsupport::FrameworkHarness h;
    h.Step();
    ASSERT_NE(GameEntry::Base(), nullptr);
    for (const Case& c : cases) {
        auto info = fw::Json::ToObject<BridgeInfo>(c.json);
        ASSERT_TRUE(info) << c.json;
        // Filled in after parsing, so that the table rows contain nothing but the version code
        // under test.
        info->GameServerList = "game";
        info->AppStoreCheckServerList = "review";
        GameEntry::Base()->SetGameVersion(c.running);
        EXPECT_EQ(info->GetServerList(), c.expected) << c.json << " running '" << c.running << "'";
    }
}

TEST(BridgeInfoTest, RunningVersionIsTheApplicationsWhenTheSceneSetsNone) {
    // Only the engine configuration has a version here, so the match has to come from the
    // application's own version.
    testsupport::FrameworkHarness h(testsupport::FrameworkSetup().Configure([](eng::EngineConfig& c) { c.version = "2.0.1"; }));
    h.Step();
    BridgeInfo info;
    info.AppStoreCheckVersionCode = "2.0.1";
    EXPECT_TRUE(info.IsAppStoreCheck());
}

TEST(BridgeInfoTest, DerivedAddressesArePlainConcatenations) {
    struct Case {
        const char* json;
        const char* res;
        const char* version;
        const char* video;
    };
    // No slash is added or removed: an address ending in one gets a double slash before "Android",
    // and a missing address leaves the bare "/Android". The server configuration therefore has to
    // leave off the trailing slash.
    const Case cases[] = {
        {R"({"Hotfix":"A","VideoHotfix":"V"})", "A/Android", "A/Android/version.txt", "V"},
        {R"({})", "/Android", "/Android/version.txt", ""},
        {R"({"Hotfix":"https://cdn/x/"})", "https://cdn/x//Android", "https://cdn/x//Android/version.txt", ""},
    };
    for (const Case& c : cases) {
        auto info = fw::Json::ToObject<BridgeInfo>(c.json);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->HotfixRes(), c.res);
        EXPECT_EQ(info->HotfixVersion(), c.version);
        EXPECT_EQ(info->VideoHotfixVersion(), c.video);
    }
    EXPECT_EQ(BridgeInfo::Platform, "/Android");
    EXPECT_EQ(BridgeInfo::VersionText, "/Android/version.txt");
    // A number where text is expected makes the whole parse fail; it is not converted to "1".
    EXPECT_FALSE(fw::Json::ToObject<BridgeInfo>(R"({"Hotfix":1})").has_value());
}

TEST(BuiltinDataTest, InitBuildInfoLogsAbsentAndBrokenDataAsErrors) {
    struct Case {
        const char* name;
        const char* text;  // null: the file is not there
        bool fieldSet;
        const char* error;
    };
    // Two groups of failure: a missing field, missing file or empty text share one message, while
    // text that is present but cannot be read as build info gives the other. The "wrong kind" row
    // is valid JSON and fails only because a number is given as a string.
    const Case cases[] = {
        {"no field", nullptr, false, "Build info can not be found or empty."},
        {"no file", nullptr, true, "Build info can not be found or empty."},
        {"empty", "", true, "Build info can not be found or empty."},
        {"malformed", R"({"GameVersion":"1.0",)", true, "Parse build info failure."},
        {"wrong kind", R"({"InternalGameVersion":"12"})", true, "Parse build info failure."},
        {"not an object", R"(["1.0"])", true, "Parse build info failure."},
    };
    for (const Case& c : cases) {
        // Starts as an explicit empty object, because a default-constructed JSON value is null
        // rather than an object without fields.
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        if (c.fieldSet) fields["m_BuildInfoTextAsset"] = {{"asset", "Assets/GameMain/Configs/BuildInfo.txt"}};
        testsupport::FrameworkHarness h(testsupport::FrameworkSetup().BuiltinData(fields));
        // Skipped for a null text, which leaves the "no file" row with a field that refers to
        // nothing.
        if (c.text) h.Content().AddText("Assets/GameMain/Configs/BuildInfo.txt", c.text);
        h.Step();
        // Startup may log messages of its own, and the comparison below takes in the complete list
        // of errors.
        h.Logs().Clear();
        GameEntry::BuiltinData()->InitBuildInfo();
        EXPECT_EQ(GameEntry::BuiltinData()->BuildInfo(), nullptr) << c.name;
        // Comparing the complete list also rules out a second error following the first.
        EXPECT_EQ(h.Logs().Lines(base::LogLevel::Error), std::vector<std::string>{c.error}) << c.name;
    }
}

TEST(BuiltinDataTest, ValidBuildInfoIsKeptAndQuiet) {
    testsupport::FrameworkHarness h(testsupport::FrameworkSetup().BuiltinData(
        {{"m_BuildInfoTextAsset", {{"asset", "Assets/GameMain/Configs/BuildInfo.txt"}}}}));
    h.Content().AddText("Assets/GameMain/Configs/BuildInfo.txt",
                        R"({"GameVersion":"1.4.0","InternalGameVersion":140,"Bridge":"http://127.0.0.1:8080/bridge.json"})");
    h.Step();
    h.Logs().Clear();
    GameEntry::BuiltinData()->InitBuildInfo();
    const BuildInfo* info = GameEntry::BuiltinData()->BuildInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GameVersion, "1.4.0");
    EXPECT_EQ(info->InternalGameVersion, 140);
    EXPECT_EQ(info->Bridge, "http://127.0.0.1:8080/bridge.json");
    // Success must not log anything at any level.
    EXPECT_TRUE(h.Logs().All().empty());
}

TEST(BuiltinDataTest, AssetPathsOutsideTheContentAreRefused) {
    testsupport::FrameworkHarness h(
        testsupport::FrameworkSetup().BuiltinData({{"m_BuildInfoTextAsset", "../persistent/BuildInfo.txt"}}));
    // The file does exist at that path, so the null result comes from refusing the path and not
    // from a failed lookup.
    h.Content().AddText("../persistent/BuildInfo.txt", R"({"Bridge":"x"})");
    h.Step();
    h.Logs().Clear();
    GameEntry::BuiltinData()->InitBuildInfo();
    EXPECT_EQ(GameEntry::BuiltinData()->BuildInfo(), nullptr);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "Asset path '../persistent/BuildInfo.txt' is invalid"), 1);
}

TEST(BuiltinDataTest, DeviceModelConfigAndDefaultDictionaryComeFromTheirAssets) {
    testsupport::FrameworkHarness h(
        testsupport::FrameworkSetup()
            .Configure([](eng::EngineConfig& c) {
                // Has to equal the m_ModelName in the file below for its level 3 to be chosen;
                // otherwise the fallback level would be returned.
                c.deviceModel = "Pixel 7";
                // Selects the "English" block of the dictionary, without which "Game.Name" would
                // not be found.
                c.language = "English";
            })
            .BuiltinData({{"m_DeviceModelConfig", {{"asset", "Assets/GameMain/Configs/DeviceModelConfig.json"}}},
                          {"m_DefaultDictionaryTextAsset", {{"asset", "Assets/GameMain/Configs/DefaultDictionary.json"}}}})
            .File("Assets/GameMain/Configs/DeviceModelConfig.json",
                  R"({"m_DeviceModels":[{"m_DeviceName":"Google Pixel 7","m_ModelName":"Pixel 7","m_QualityLevel":3}]})"));
    h.Content().AddText("Assets/GameMain/Configs/DefaultDictionary.json", R"({"English":{"Game.Name":"Game"}})");
    h.Step();
    ASSERT_NE(GameEntry::BuiltinData()->DeviceModelConfig(), nullptr);
    EXPECT_EQ(GameEntry::BuiltinData()->DeviceModelConfig()->GetDefaultQualityLevel(), 3);
    GameEntry::BuiltinData()->InitDefaultDictionary();
    EXPECT_EQ(GameEntry::Localization()->GetString("Game.Name"), "Game");

    // The same keys again are refused by the parser.
    h.Logs().Clear();
    // A failed second load is reported as a warning and does not throw, so a repeated call does
    // not stop the game.
    GameEntry::BuiltinData()->InitDefaultDictionary();
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "Parse default dictionary failure."), 1);
}

TEST(BuiltinDataTest, MissingDefaultDictionaryIsLoggedAtInfo) {
    testsupport::FrameworkHarness h;
    h.Step();
    h.Logs().Clear();
    GameEntry::BuiltinData()->InitDefaultDictionary();
    // Logged as information, unlike missing build info, which is an error: the game can run
    // without a default dictionary.
    EXPECT_EQ(h.Logs().Lines(base::LogLevel::Info), std::vector<std::string>{"Default dictionary can not be found or empty."});
}

}  // namespace
