/*
 * Checks when GameEntry's static getters are filled, what they report when a component is missing,
 * and that the crash agent starts ahead of them. Filled and Expected describe the getters as two
 * lists of flags in the same order, so one comparison covers them all. The getters are filled
 * during the first Step, which also logs an error for each one left null; MissingNamed turns those
 * log lines back into names. Getters and crash agent are static state shared by the tests in this
 * process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crash/CrashAgent.h"
#include "platform/framework/BaseModule.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/SoundModule.h"
#include "platform/framework/WebRequestModule.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "tests/support/FrameworkHarness.h"

namespace {

using GameMain::Runtime::GameEntry;
using Strings = std::vector<std::string>;

// Which of the 26 getters hold a component, in declaration order.
std::vector<bool> Filled() {
    // The position in this list is the index used by Expected and by the cases below: Base is 0,
    // Sound 16, WebRequest 18, BuiltinData 19 and Lua 20. A getter added in the middle shifts
    // those numbers.
    return {GameEntry::Base() != nullptr,       GameEntry::Config() != nullptr,     GameEntry::DataNode() != nullptr,
            GameEntry::DataTable() != nullptr,  GameEntry::Debugger() != nullptr,   GameEntry::Download() != nullptr,
            GameEntry::Entity() != nullptr,     GameEntry::Event() != nullptr,      GameEntry::Fsm() != nullptr,
            GameEntry::Localization() != nullptr, GameEntry::Network() != nullptr, GameEntry::ObjectPool() != nullptr,
            GameEntry::Procedure() != nullptr,  GameEntry::Resource() != nullptr,   GameEntry::Scene() != nullptr,
            GameEntry::Setting() != nullptr,    GameEntry::Sound() != nullptr,      GameEntry::UI() != nullptr,
            GameEntry::WebRequest() != nullptr, GameEntry::BuiltinData() != nullptr, GameEntry::Lua() != nullptr,
            GameEntry::Video() != nullptr,      GameEntry::Cache() != nullptr,      GameEntry::CheckVersion() != nullptr,
            GameEntry::Web() != nullptr,        GameEntry::Spine() != nullptr};
}

// The framework components and BuiltinData are in the boot scene; the other custom
// components are not built yet.
std::vector<bool> Expected(int missingIndex = -1) {
    std::vector<bool> expected(26, false);
    // The default of -1 matches no index, so the first 20 flags are all set; 16 clears Sound
    // alone. The last six stay false.
    for (int i = 0; i < 20; ++i) expected[static_cast<size_t>(i)] = i != missingIndex;
    return expected;
}

// Kept in getter order, because the tests compare it with the order in which the errors were
// logged.
const Strings kNotBuiltYet = {"Lua", "Video", "Cache", "CheckVersion", "Web", "Spine"};

Strings MissingNamed(testsupport::LogCapture& logs) {
    Strings names;
    for (const std::string& line : logs.Lines(base::LogLevel::Error)) {
        auto dot = line.find("GameEntry.");
        auto end = line.find(" is null");
        // The prefix is 10 characters long. In "GameEntry.Lua is null: ..." the suffix is found at
        // 13, so substr(10, 3) gives "Lua". Lines that merely contain the prefix further in are
        // skipped.
        if (dot == 0 && end != std::string::npos) names.push_back(line.substr(10, end - 10));
    }
    return names;
}

TEST(GameEntryTest, GettersAreNullUntilTheRootStartsThenHoldTheirComponents) {
    testsupport::FrameworkHarness h;
    // Building the harness does not fill the getters, and nothing may be left over from an earlier
    // test.
    EXPECT_EQ(Filled(), std::vector<bool>(26, false));
    h.Step();
    EXPECT_EQ(Filled(), Expected());
    EXPECT_EQ(GameEntry::Event(), fw::Modules::Get<fw::EventModule>());
    EXPECT_EQ(GameEntry::BuiltinData()->GetGameObject()->Name(), "BuiltinData");
    // One error per null getter, naming it, in declaration order.
    EXPECT_EQ(MissingNamed(h.Logs()), kNotBuiltYet);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "GameEntry.Lua is null: the scene has no LuaComponent."), 1);

    // Clears the getters although the harness and its scene are still alive.
    GameEntry::ResetStatics();
    EXPECT_EQ(Filled(), std::vector<bool>(26, false));
}

TEST(GameEntryTest, RootWithoutOneComponentLeavesOnlyThatGetterNull) {
    struct Case {
        const char* type;
        int index;
        const char* property;
    };
    for (Case c : {Case{"BaseModule", 0, "Base"}, Case{"SoundModule", 16, "Sound"},
                   Case{"WebRequestModule", 18, "WebRequest"}, Case{"BuiltinDataComponent", 19, "BuiltinData"}}) {
        testsupport::FrameworkHarness h(testsupport::FrameworkSetup().Without(c.type));
        h.Step();
        EXPECT_EQ(Filled(), Expected(c.index)) << c.type;
        Strings names = {c.property};
        // The removed component has an index below 20, so its error comes before those of the six
        // that are missing anyway.
        names.insert(names.end(), kNotBuiltYet.begin(), kNotBuiltYet.end());
        EXPECT_EQ(MissingNamed(h.Logs()), names) << c.type;
    }
}

TEST(GameEntryTest, CrashAgentStartsBeforeAnyLookup) {
    // The agent's call list is static, so starts made by earlier tests would otherwise show up in
    // it.
    crash::CrashAgent::ResetForTests();
    Strings callsAtFirstLookupReport;
    // Starts as true so that the final check passes only if the block below has really read a null
    // getter.
    bool baseFilledThen = true;
    int sink = fw::Log::Channel().AddSink([&](base::LogLevel, const std::string& line) {
        // Takes a copy of the agent's calls when a getter error is logged; once a copy holds
        // calls, later errors leave it alone.
        if (line.rfind("GameEntry.", 0) == 0 && callsAtFirstLookupReport.empty()) {
            callsAtFirstLookupReport = crash::CrashAgent::Calls();
        }
    });
    {
        // Without the base module the first getter misses; the agent must already be running.
        testsupport::FrameworkHarness h(testsupport::FrameworkSetup().Without("BaseModule"));
        h.Step();
        baseFilledThen = GameEntry::Base() != nullptr;
        // Equal lists mean that the rest of the first frame made no further calls to the agent.
        EXPECT_EQ(crash::CrashAgent::Calls(), callsAtFirstLookupReport);
        EXPECT_EQ(crash::CrashAgent::AppId(), std::string(GameEntry::CrashReportAppIdForAndroid));
        EXPECT_EQ(crash::CrashAgent::DebugMode(), GM_CRASH_DEBUG_MODE != 0);
    }
    // The sink refers to local variables, so it has to be removed before they go out of scope.
    fw::Log::Channel().RemoveSink(sink);
    EXPECT_FALSE(baseFilledThen);
    // Stops the test on a wrong size, since the lines below index all three entries.
    ASSERT_EQ(callsAtFirstLookupReport.size(), 3u);
    EXPECT_EQ(callsAtFirstLookupReport[0], GM_CRASH_DEBUG_MODE ? "SetDebugMode(true)" : "SetDebugMode(false)");
    EXPECT_EQ(callsAtFirstLookupReport[1], "Init(" + std::string(GameEntry::CrashReportAppIdForAndroid) + ")");
    EXPECT_EQ(callsAtFirstLookupReport[2], "EnableExceptionHandler");
}

TEST(GameEntryTest, AppIdsAreTenLowercaseHexDigits) {
    // Both ids are checked in the same build, though the start-up test above compares only the
    // Android one.
    EXPECT_TRUE(crash::CrashAgent::IsValidAppId(GameEntry::CrashReportAppIdForAndroid));
    EXPECT_TRUE(crash::CrashAgent::IsValidAppId(GameEntry::CrashReportAppIdForiOS));
}

TEST(GameEntryTest, DestroyedComponentReadsNullThroughItsGetter) {
    testsupport::FrameworkHarness h;
    h.Step();
    ASSERT_NE(GameEntry::Sound(), nullptr);
    eng::GameObject::Destroy(GameEntry::Sound()->GetGameObject());
    // No frame runs after Destroy, so the getter has to notice the destruction at once instead of
    // returning its old pointer.
    EXPECT_EQ(GameEntry::Sound(), nullptr);
}

}  // namespace
