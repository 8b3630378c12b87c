/*
 * Checks two uses of the scene functions: load and unload events passed on to a Lua table, and
 * requests to switch scene that move the procedure machine. In the first, a script records the
 * forwarded calls as lines of text, and the tests step the engine and then drain those lines with
 * Calls. In the second, a start fixture begins in a chosen procedure, and the tests compare where
 * the machine ends up and which scene ids it holds. Events wait for a later step, so nothing is
 * expected to happen inside the call that causes them.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/templates/Scenes.h"
#include "platform/framework/ConfigModule.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/Log.h"
#include "platform/framework/SceneModule.h"
#include "shell/GameEntry.h"
#include "shell/SceneExtension.h"
#include "tests/shell/StartFixture.h"
#include "tests/support/ScriptHarness.h"

namespace {

using namespace GameMain::Runtime;
using base::LogLevel;
using shelltest::StartFixture;
using testsupport::FrameworkSetup;

constexpr const char* kScene = "Assets/GameMain/Scenes/Arena.scene";
// The fixture's scene uses this font, which is why a load of kScene also reports one dependency.
constexpr const char* kFont = "Assets/GameMain/Localization/English/Fonts/MainFont.otf";

// Two recording scene managers, A and B; every forwarded call appends
// "<table> <function> <values>" to `calls`, the table checked to come first.
constexpr const char* kManagers = R"(
calls = {}
local function Describe(f, n, values)
    local out = {}
    for i = 1, n do
        local v = values[i]
        if type(v) == "number" and (f == "OnLoadSceneSuccess" or f == "OnLoadSceneUpdate") and i == 2 then
            v = (v >= 0 and v <= 1) and "t" or ("bad " .. v)
        end
        out[#out + 1] = tostring(v)
    end
    return table.concat(out, " ")
end
local function Recorder(name)
    local t = {name = name}
    for _, f in ipairs({"OnLoadSceneSuccess", "OnLoadSceneFailure", "OnLoadSceneUpdate",
                        "OnLoadSceneDependencyAsset", "OnUnloadSceneSuccess", "OnUnloadSceneFailure"}) do
        t[f] = function(self, ...)
            local n = select("#", ...)
            local values = {}
            for i = 1, n do values[i] = select(i, ...) end
            calls[#calls + 1] = self.name .. " " .. f .. " " .. Describe(f, n, values)
        end
    end
    return t
end
A = Recorder("A")
B = Recorder("B")
)";

class SceneEventsTest : public ::testing::Test {
protected:
    SceneEventsTest()
        : h(FrameworkSetup()
                .File(kScene, R"({"roots": [{"name": "Arena", "components": [{"type": "Text", "fields": )"
                              R"({"font": {"asset": "Assets/GameMain/Localization/English/Fonts/MainFont.otf"}}}]}]})")
                .File(kFont, "font")) {
        // The recorder counts arguments with select, so a trailing nil is still written out as
        // nil. For the success and update events it writes a numeric second value as t when it
        // lies from 0 to 1, which keeps varying numbers out of the comparisons: 0.25 becomes t,
        // and 1.5 becomes bad 1.5.
        h.Run(kManagers);
    }
    // Runs before h is destroyed, so the subscribed table is released while its Lua state still
    // exists.
    ~SceneEventsTest() override { SceneExtension::Unsubscribe(); }

    luab::LuaTable Table(const std::string& name) { return luab::LuaTable(h.State().DoString("return " + name)[0]); }
    luab::LuaRef Value(const std::string& chunk) { return h.State().DoString("return " + chunk)[0]; }
    // Reads and empties: each result covers what came since the previous call. The script gets a
    // new table, while the local handle still refers to the old one.
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        luab::LuaTable calls = Table("calls");
        for (int i = 1; i <= calls.Length(); ++i) out.push_back(calls.Get<std::string>(i).value_or("?"));
        h.Run("calls = {}");
        return out;
    }
    fw::SceneModule& Scenes() { return *GameEntry::Scene(); }

    testsupport::ScriptHarness h;
};

TEST_F(SceneEventsTest, LoadAndUnloadReachTheTableAsMethodCalls) {
    // With a latency of 3 frames, the first two steps report progress and the third completes the
    // load, giving two updates, one dependency and one success.
    h.Framework().Engine().Engine().SetLoadLatencyFrames(3);
    SceneExtension::Subscribe(Table("A"));
    // The user data is a script value inside std::any; it comes back as the last argument of each
    // event.
    Scenes().LoadScene(kScene, 0, std::any(Value("'ud'")));
    EXPECT_TRUE(Calls().empty());  // nothing inside the call
    h.Step(3);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           std::string("A OnLoadSceneUpdate ") + kScene + " t ud",
                           std::string("A OnLoadSceneUpdate ") + kScene + " t ud",
                           std::string("A OnLoadSceneDependencyAsset ") + kScene + " " + kFont + " 1 1 ud",
                           std::string("A OnLoadSceneSuccess ") + kScene + " t ud",
                       }));
    EXPECT_TRUE(SceneExtension::IsValidScene(kScene));
    EXPECT_FALSE(SceneExtension::IsValidScene("Assets/GameMain/Scenes/Other.scene"));
    SceneExtension::SetActiveScene(kScene);
    EXPECT_EQ(eng::Scenes::NameOf(eng::Scenes::Active()), "Arena");

    Scenes().UnloadScene(kScene, std::any(Value("'bye'")));
    h.Step();
    Scenes().UnloadScene(kScene);  // no longer loaded: user data that is not a script value arrives as nil
    h.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{std::string("A OnUnloadSceneSuccess ") + kScene + " bye",
                                                 std::string("A OnUnloadSceneFailure ") + kScene + " nil"}));
    EXPECT_FALSE(SceneExtension::IsValidScene(kScene));

    Scenes().LoadScene("Assets/GameMain/Scenes/Missing.scene");
    h.Step();
    std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].starts_with("A OnLoadSceneFailure Assets/GameMain/Scenes/Missing.scene Can not read"))
        << calls[0];
}

TEST_F(SceneEventsTest, LoadsThatCanNotStartFailOnTheBus) {
    SceneExtension::Subscribe(Table("A"));
    struct Case {
        const char* scene;
        const char* message;
    };
    const Case cases[] = {
        {"Assets/GameMain/Scenes/Arena.prefab", "is no scene path"},
        {"../Arena.scene", "is no scene path"},
        {kScene, "is loading already"},  // the first load of it is under way
    };
    // This load is left open, so that the third case meets one in progress.
    Scenes().LoadScene(kScene);
    for (const Case& c : cases) Scenes().LoadScene(c.scene);
    EXPECT_TRUE(Calls().empty());
    h.Step();
    std::vector<std::string> calls = Calls();
    // Three refusals in the order of the requests, then the dependency and the success of the
    // first load.
    ASSERT_EQ(calls.size(), 5u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(calls[i].starts_with(std::string("A OnLoadSceneFailure ") + cases[i].scene)) << calls[i];
        EXPECT_NE(calls[i].find(cases[i].message), std::string::npos) << calls[i];
    }
    EXPECT_TRUE(calls[4].starts_with("A OnLoadSceneSuccess"));
    // The load is complete now, so the same path is refused with a different text.
    Scenes().LoadScene(kScene);
    h.Step();
    calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find("is loaded already"), std::string::npos) << calls[0];
}

TEST_F(SceneEventsTest, LoadsDoneInTheSameFrameReportByPriority) {
    h.Framework().Content().AddText("Assets/GameMain/Scenes/Camp.scene", R"({"roots": [{"name": "Camp"}]})");
    SceneExtension::Subscribe(Table("A"));
    Scenes().LoadScene(kScene, 1);
    // Requested second but with the higher priority, 5 over 1, so it reports first. Camp has no
    // dependency and Arena has one, which makes 1 + 2 = 3 calls.
    Scenes().LoadScene("Assets/GameMain/Scenes/Camp.scene", 5);
    h.Step();
    std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[0].starts_with("A OnLoadSceneSuccess Assets/GameMain/Scenes/Camp.scene")) << calls[0];
    EXPECT_TRUE(calls[1].starts_with("A OnLoadSceneDependencyAsset " + std::string(kScene))) << calls[1];
    EXPECT_EQ(Scenes().GetLoadedSceneAssetNames(),
              (std::vector<std::string>{"Assets/GameMain/Scenes/Camp.scene", kScene}));
}

TEST_F(SceneEventsTest, ASecondSubscribeOnlySwapsTheTable) {
    SceneExtension::Subscribe(Table("A"));
    // References that C++ gives up are dropped when this queue is processed, so it runs before
    // each count; otherwise temporary handles could be counted too.
    h.State().ProcessReleaseQueue();
    int held = h.State().LiveRefCount();
    SceneExtension::Subscribe(Table("B"));
    // The same table twice must not hold a second reference or forward events twice.
    SceneExtension::Subscribe(Table("B"));
    h.State().ProcessReleaseQueue();
    EXPECT_EQ(h.State().LiveRefCount(), held);  // A was released, one B is held
    Scenes().LoadScene(kScene);
    h.Step();
    std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].starts_with("B OnLoadSceneDependencyAsset"));
    EXPECT_TRUE(calls[1].starts_with("B OnLoadSceneSuccess"));
}

TEST_F(SceneEventsTest, AfterUnsubscribeNothingArrivesAndSubscribeWorksAgain) {
    SceneExtension::Unsubscribe();  // nothing subscribed: nothing happens
    EXPECT_EQ(h.Logs().Lines(LogLevel::Warning).size(), 0u);
    SceneExtension::Subscribe(Table("A"));
    SceneExtension::Unsubscribe();
    Scenes().LoadScene(kScene);
    h.Step();
    EXPECT_TRUE(Calls().empty());
    h.State().ProcessReleaseQueue();
    EXPECT_EQ(h.State().LiveRefCount(), 0);

    SceneExtension::Subscribe(Table("B"));
    // The scene was loaded while nothing listened, so unloading succeeds; the missed load is not
    // reported afterwards.
    Scenes().UnloadScene(kScene);
    h.Step();
    EXPECT_EQ(Calls(), std::vector<std::string>{std::string("B OnUnloadSceneSuccess ") + kScene + " nil"});
}

TEST_F(SceneEventsTest, AScriptErrorIsLoggedOnceAndTheNextEventStillArrives) {
    // Replaces one recorder function, so this event raises an error and records nothing itself.
    h.Run("function B:OnLoadSceneDependencyAsset() error('no assets today') end");
    SceneExtension::Subscribe(Table("B"));
    Scenes().LoadScene(kScene);
    h.Step();
    EXPECT_EQ(h.Logs().Count(LogLevel::Error, "Lua exception : "), 1);
    EXPECT_EQ(h.Logs().Count(LogLevel::Error, "no assets today"), 1);
    std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].starts_with("B OnLoadSceneSuccess"));
}

// The scene-switch events through the procedures that handle them.
TEST(SceneSwitchTest, RoutingTable) {
    struct Case {
        const char* name;
        const char* from;
        std::function<void()> fire;
        const char* to;
        // The expected ids in the machine's data; -1 stands for one that was never stored.
        int next1;
        int next2;
    };
    const char* lua = StartFixture::Lua;
    const char* gameMain = "GameMain.Runtime.ProcedureGameMain";
    // The second argument picks the route: true asks for loading, false for single, and a second
    // int names two scenes for multi. From the script start multi is ignored, so that case stays
    // where it was.
    const std::vector<Case> cases = {
        {"loading from the script start", lua, [] { SceneExtension::LoadScene(3, true); },
         "GameMain.Runtime.ProcedureChangeSceneLoading", 3, -1},
        {"single from the script start", lua, [] { SceneExtension::LoadScene(3, false); },
         "GameMain.Runtime.ProcedureChangeSceneSingle", 3, -1},
        {"multi is not for the script start", lua, [] { SceneExtension::LoadScene(1, 2); }, lua, -1, -1},
        {"loading", gameMain, [] { SceneExtension::LoadScene(3, true); }, "GameMain.Runtime.ProcedureChangeSceneLoading",
         3, -1},
        {"single", gameMain, [] { SceneExtension::LoadScene(4, false); }, "GameMain.Runtime.ProcedureChangeSceneSingle",
         4, -1},
        {"multi", gameMain, [] { SceneExtension::LoadScene(1, 2); }, "GameMain.Runtime.ProcedureChangeSceneMulti", 1, 2},
        {"relogin", gameMain, [] { SceneExtension::LoadRelogin(); }, "GameMain.Runtime.ProcedureChangeSceneRelogin", 1,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameworkSetup setup;
        setup.File("Assets/GameMain/Configs/AssetLuaConfig.txt", R"({"list": []})");
        StartFixture start(std::move(setup), c.from);
        start.Step();
        // Relogin takes its scene id from this entry, which is why its case expects 1.
        GameEntry::Config()->AddConfig("Scene.Login", "1");
        c.fire();
        EXPECT_EQ(start.Current(), c.from);  // delivered on the bus's next dispatch only
        start.Step();
        EXPECT_EQ(start.Current(), c.to);
        EXPECT_EQ(start.Machine().GetData<int>("NextSceneId1", -1), c.next1);
        EXPECT_EQ(start.Machine().GetData<int>("NextSceneId2", -1), c.next2);
        // A scene-change procedure logs its disabled entry once and stays, inert.
        start.Step(5);
        EXPECT_EQ(start.Current(), c.to);
        // The std::string makes this a comparison of text, not of pointers. The case that stays
        // put expects no such error, and each real change expects one.
        EXPECT_EQ(start.H().Logs().Count(LogLevel::Error, "func is invalid"), c.to == std::string(c.from) ? 0 : 1);
        // The engine keeps a log apart from the framework's, and it must hold no errors.
        EXPECT_EQ(start.H().Engine().Logs().Lines(LogLevel::Error).size(), 0u);
    }
}

TEST(SceneSwitchTest, ReloginWithoutTheLoginSceneConfigFiresNothing) {
    StartFixture start(FrameworkSetup(), "GameMain.Runtime.ProcedureGameMain");
    start.Step();
    // Scene.Login was not added here, so the call logs an error and the machine stays, with a step
    // given for any event to arrive.
    SceneExtension::LoadRelogin();
    start.Step();
    EXPECT_EQ(start.Current(), "GameMain.Runtime.ProcedureGameMain");
    EXPECT_EQ(start.H().Logs().Count(LogLevel::Error, "'Scene.Login' is not loaded"), 1);
}

}  // namespace
