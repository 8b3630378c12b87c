/*
 * Drives a LuaComponent through ScriptHarness and checks script lookup and caching, garbage
 * collection and function release, frame beats, native libraries, application events and teardown.
 * The usual path is to feed in scripts or run a Lua chunk, advance frames with Step, and read the
 * result back from Lua globals, logs or reference counts. Work that the component defers shows up
 * after the next Step, so several checks stand in pairs around one. The LoadFile tests collect
 * their callbacks in one shared list, and the last test puts a CustomLuaLoader over a disk folder
 * and the component's cache.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/GameError.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/ResourceModule.h"
#include "scripting/CustomLuaLoader.h"
#include "scripting/LuaComponent.h"
#include "shell/GameEntry.h"
#include "tests/support/ScriptHarness.h"

using GameMain::Runtime::GameEntry;
using GameMain::Runtime::LuaComponent;
using testsupport::ScriptHarness;

namespace {

// A require name becomes a cache key by turning dots into slashes and appending ".lua": 'a.b' is
// looked up as "a/b.lua". That is why the script stored as "plain" cannot be required, since the
// lookup asks for "plain.lua".
TEST(LuaComponentRequire, ServedFromTheCacheByKeysWithSlashesAndLua) {
    ScriptHarness h;
    h.AddScript("a/b.lua", "return {v = 'ab'}");
    h.AddScript("Top.lua", "return {v = 'top'}");
    h.AddScript("plain", "return {v = 'plain'}");
    // One require call and its outcome; exactly one of value and error is set, and the loop
    // branches on value.
    struct Case {
        const char* name;
        const char* value;  // null: the require fails with `error`
        const char* error;
    };
    for (Case c : {Case{"a.b", "ab", nullptr}, Case{"a/b", "ab", nullptr}, Case{"Top", "top", nullptr},
                   Case{"x.y", nullptr, "File 'x/y.lua' not loaded."},
                   Case{"plain", nullptr, "File 'plain.lua' not loaded."}}) {
        // For "a.b" the chunk is "return require('a.b').v", so a hit gives the field v of the
        // module's table.
        std::string chunk = std::string("return require('") + c.name + "').v";
        if (c.value) {
            EXPECT_EQ(h.Eval<std::string>(chunk), c.value) << c.name;
        } else {
            // The Lua error text carries more than the loader's line, so the expected message is
            // searched for inside it rather than compared whole.
            std::string message = h.ErrorOf(chunk);
            EXPECT_NE(message.find(c.error), std::string::npos) << c.name << ": " << message;
        }
    }
    // DoFile takes the name as given, ".lua" appended unless present.
    h.AddScript("Base/Common/Run.lua", "Ran = (Ran or 0) + 1");
    // DoFile runs the script again on a second call, where require would reuse the loaded module.
    // Ran goes from nil to 1 to 2, and reaching 2 shows that both spellings find the same script.
    h.Lua().DoFile("Base/Common/Run");
    h.Lua().DoFile("Base/Common/Run.lua");
    EXPECT_EQ(h.Eval<int>("return Ran"), 2);
    EXPECT_THROW(h.Lua().DoFile("Nope"), luab::ScriptError);
}

TEST(LuaComponentRequire, DoStringWithoutAChunkNameRunsOnceUnderTheDefaultName) {
    ScriptHarness h;
    // Count starts as nil, so a value of 1 afterwards proves that the chunk ran a single time.
    // Where keeps the chunk name that Lua itself recorded for the running code.
    h.Lua().DoString("Count = (Count or 0) + 1 Where = debug.getinfo(1, 'S').source");
    EXPECT_EQ(h.Eval<int>("return Count"), 1);
    EXPECT_EQ(h.Eval<std::string>("return Where"), "chunk");
    // A plain try block is used because the message has to be inspected. Lua shows a chunk name
    // that starts with neither '@' nor '=' as [string "Named"], followed by the line number, here
    // 1.
    try {
        h.Lua().DoString("error('boom')", "Named");
        FAIL() << "no throw";
    } catch (const luab::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("[string \"Named\"]:1: boom"), std::string::npos) << e.what();
    }
}

// Both callbacks append to seen, so a test can check how many answers came, in which order and of
// which sort. The callbacks capture the fixture by pointer and must not be called after it is
// gone.
class LoadFileTest : public ::testing::Test {
protected:
    struct Outcome {
        std::string kind;  // "ok" or "fail"
        std::string fileName;
        std::string text;
        // Stays 0 for a success; a failure stores the number of its LoadResourceStatus.
        int status = 0;
    };
    LuaComponent::OnLoadScriptSuccess Success() {
        return [this](const std::string& name, const std::string& text) { seen.push_back({"ok", name, text, 0}); };
    }
    LuaComponent::OnLoadScriptFailure Failure() {
        return [this](const std::string& name, fw::LoadResourceStatus status, const std::string& message) {
            seen.push_back({"fail", name, message, static_cast<int>(status)});
        };
    }
    std::string Cached(const std::string& key) {
        std::string bytes;
        return h.Lua().GetScriptContent(key, bytes) ? bytes : "<none>";
    }
    ScriptHarness h;
    std::vector<Outcome> seen;
};

TEST_F(LoadFileTest, ACacheHitAnswersAtOnceWithTheEmptyText) {
    h.AddScript("Cached.lua", "return 1");
    // No Step follows, because a hit calls the success callback before LoadFile returns. The text
    // it passes is empty, so a caller who wants the bytes has to read them from the cache.
    h.Lua().LoadFile("Assets/GameMain/Lua/Cached.lua", "Cached.lua", Success(), Failure(), true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, "ok");
    EXPECT_EQ(seen[0].fileName, "Cached.lua");
    EXPECT_EQ(seen[0].text, "");
    // Nothing is loading, which shows that the hit did not start a resource load behind the
    // callback.
    EXPECT_EQ(GameEntry::Resource()->LoadingCount(), 0);
}

TEST_F(LoadFileTest, TwoLoadsInFlightBothSucceedAndTheFirstBytesWin) {
    h.Framework().Content().AddText("Assets/GameMain/Lua/One.lua.bytes", "return 'one'");
    h.Framework().Content().AddText("Assets/GameMain/Lua/Two.lua.bytes", "return 'two'");
    // Both calls use the key "M.lua", and neither asset has arrived when the second call is made,
    // so the cache cannot answer it. With the last argument true, "One.lua" is served from the
    // asset named "One.lua.bytes".
    h.Lua().LoadFile("Assets/GameMain/Lua/One.lua", "M.lua", Success(), Failure(), true);
    h.Lua().LoadFile("Assets/GameMain/Lua/Two.lua", "M.lua", Success(), Failure(), true);
    EXPECT_TRUE(seen.empty());
    h.Step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "return 'one'");
    EXPECT_EQ(seen[1].text, "return 'two'");
    // Each callback receives the text of its own asset, but the cache keeps what arrived first;
    // the second arrival must not replace it, or require would give 'two'.
    EXPECT_EQ(Cached("M.lua"), "return 'one'");
    EXPECT_EQ(h.Eval<std::string>("return require('M')"), "one");
    // Each asset is given back once its bytes are cached.
    EXPECT_EQ(GameEntry::Resource()->RefCount("Assets/GameMain/Lua/One.lua.bytes"), 0);
    EXPECT_EQ(GameEntry::Resource()->RefCount("Assets/GameMain/Lua/Two.lua.bytes"), 0);
}

TEST_F(LoadFileTest, FailuresReachOnlyTheFailureCallback) {
    h.Lua().LoadFile("Assets/GameMain/Lua/Missing.lua", "Missing.lua", Success(), Failure(), true);
    // A failure is reported on a later frame, just like a load that succeeds.
    h.Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, "fail");
    EXPECT_EQ(seen[0].fileName, "Missing.lua");
    EXPECT_EQ(seen[0].status, static_cast<int>(fw::LoadResourceStatus::NotExist));
    EXPECT_EQ(Cached("Missing.lua"), "<none>");
    // Empty callbacks are allowed.
    h.Lua().LoadFile("Assets/GameMain/Lua/Missing.lua", "Missing.lua", {}, {}, true);
    h.Step();
    // The count is still 1: the second load had no callbacks to call. Calling an empty
    // std::function would throw, so the component has to test for one.
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(LoadFileTest, AnAssetThatIsNotTextIsReleasedAndReportedAsATypeError) {
    // This asset exists and loads, but as a prefab. The failure therefore comes from the type
    // check after loading and not from a missing file, and the last argument is false so that the
    // path is used as it stands.
    h.Framework().Content().AddText("Assets/GameMain/Lua/Thing.prefab", R"({"name": "Thing"})");
    h.Lua().LoadFile("Assets/GameMain/Lua/Thing.prefab", "Thing.lua", Success(), Failure(), false);
    h.Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, "fail");
    EXPECT_EQ(seen[0].fileName, "Thing.lua");
    EXPECT_EQ(seen[0].status, static_cast<int>(fw::LoadResourceStatus::TypeError));
    EXPECT_EQ(seen[0].text, "The loaded asset should be a text asset.");
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "The loaded asset should be a text asset."), 1);
    // The rejected asset must be given back as well; a count above 0 would keep it loaded with
    // nobody using it.
    EXPECT_EQ(GameEntry::Resource()->RefCount("Assets/GameMain/Lua/Thing.prefab"), 0);
    EXPECT_EQ(Cached("Thing.lua"), "<none>");
}

TEST(LuaComponentFrame, GcRequestsOfOneFrameCostOneCollectionOnTheNextUpdate) {
    ScriptHarness h;
    // Counts are compared with this starting value, since starting the VM may have run collections
    // of its own.
    int before = h.State().FullGcCount();
    h.Lua().TryFormGC();
    h.Lua().TryFormGC();
    // Requests from Lua and from C++ end in the same pending collection: three requests raise the
    // count by 1.
    h.Run("GameMain.Runtime.LuaExtension.TryGC()");
    EXPECT_EQ(h.State().FullGcCount(), before);
    h.Step();
    EXPECT_EQ(h.State().FullGcCount(), before + 1);
    // A further frame adds nothing, so the pending request is dropped once it has been served.
    h.Step();
    EXPECT_EQ(h.State().FullGcCount(), before + 1);
}

TEST(LuaComponentFrame, ReleasedFunctionsAreFreedByTheNextUpdate) {
    ScriptHarness h;
    eng::GameObject* button = eng::GameObject::Create("Button", h.Lua().GetTransform());
    // Each call compiles a new closure, so no two bindings share a reference and every bound
    // function counts as one.
    auto fn = [&](const char* body) {
        return luab::LuaFunction(h.State().DoString(std::string("return function() ") + body + " end").at(0));
    };
    int base = h.State().LiveRefCount();
    h.Lua().AssociateObjectToLuaFunction(button, "click", fn("return 1"));
    h.Lua().AssociateObjectToLuaFunction(button, "hold", fn("return 2"));
    // A second function for the same pair is refused, with the object's path.
    h.Lua().AssociateObjectToLuaFunction(button, "click", fn("return 3"));
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "只能关联一个luafunction"), 1);
    EXPECT_EQ(h.Logs().Count("导致了重复注册.GameEntry/Lua/Button"), 1);
    // Just "click" and "hold" are held. The refused third function leaves no reference behind,
    // even before the next update.
    EXPECT_EQ(h.State().LiveRefCount(), base + 2);

    h.Lua().DisposeObjectAssociatedLuaFunctions(button, "click");
    EXPECT_EQ(h.State().LiveRefCount(), base + 2);  // queued, not yet released
    h.Step();
    // Naming "click" frees that one function, from base + 2 to base + 1. The call without a name
    // then frees what is left on the object, here "hold".
    EXPECT_EQ(h.State().LiveRefCount(), base + 1);
    h.Lua().DisposeObjectAssociatedLuaFunctions(button);
    h.Step();
    EXPECT_EQ(h.State().LiveRefCount(), base);
    // The pair is free again.
    h.Lua().AssociateObjectToLuaFunction(button, "click", fn("return 4"));
    h.Lua().DisposeObjectAssociatedLuaFunctions(button);
    h.Step();
}

TEST(LuaComponentFrame, TheLooperRaisesTheBeatsAndLogsAFailingHandler) {
    ScriptHarness h;
    // The failing handler is added next to a working one on UpdateBeat. That frames still reaches
    // 3 shows that one handler's error does not stop the other.
    h.Run("frames, lates, fixed, dt = 0, 0, 0, 0 "
          "UpdateBeat:Add(function() frames = frames + 1 dt = Time.deltaTime end) "
          "UpdateBeat:Add(function() error('beat failed') end) "
          "LateUpdateBeat:Add(function() lates = lates + 1 end) "
          "FixedUpdateBeat:Add(function() fixed = fixed + 1 end)");
    h.Step(3);
    EXPECT_EQ(h.Eval<int>("return frames"), 3);
    EXPECT_EQ(h.Eval<int>("return lates"), 3);
    EXPECT_NEAR(h.Eval<double>("return dt"), 1.0 / 60.0, 1e-9);
    // Fixed steps follow elapsed time rather than frames, so three frames guarantee no exact
    // number here, merely at least one.
    EXPECT_GE(h.Eval<int>("return fixed"), 1);
    // One line per frame: the failing handler stays registered and is called again on the next
    // beat.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "Lua exception : UpdateBeat: "), 3);
    EXPECT_EQ(h.Logs().Count("beat failed"), 3);
}

TEST(LuaComponentLibraries, NativeModulesArePresentAfterInit) {
    // The second argument false leaves the VM unstarted, so what is found here comes from
    // initialisation and not from the base scripts.
    ScriptHarness h(testsupport::FrameworkSetup{}, false);
    for (const char* name : {"pb", "pb.io", "pb.conv", "pb.buffer", "pb.slice", "cjson", "cjson.safe", "bit"}) {
        EXPECT_EQ(h.Eval<std::string>(std::string("return type(package.loaded['") + name + "'])"), "table") << name;
    }
    EXPECT_EQ(h.Eval<std::string>("return require('cjson').encode({1, 2})"), "[1,2]");
    // '{' is broken JSON. The cjson.safe variant answers with nil, whereas plain cjson would raise
    // an error.
    EXPECT_TRUE(h.Eval<bool>("return require('cjson.safe').decode('{') == nil"));
    // 6 is 110 in binary and 3 is 011, so the common bit gives 2.
    EXPECT_EQ(h.Eval<int>("return bit.band(6, 3)"), 2);
    EXPECT_TRUE(h.Eval<bool>("return type(require('pb').encode) == 'function'"));
    // The socket libraries are preloaded only on request, and nothing requests them.
    EXPECT_TRUE(h.Eval<bool>("return package.preload['socket.core'] == nil and package.preload['mime.core'] == nil"));
    // This registers a loader in package.preload; the library itself is opened when a script first
    // requires it.
    h.Lua().OpenLuaSocket();
    EXPECT_TRUE(h.Eval<bool>("return type(package.preload['socket.core']) == 'function'"));
    // Before StartLuaVM the base scripts have not run.
    EXPECT_TRUE(h.Eval<bool>("return UpdateBeat == nil"));
    h.StartVm();
    EXPECT_TRUE(h.Eval<bool>("return UpdateBeat ~= nil and Vector3.New(1, 2, 3).y == 2"));
    EXPECT_EQ(h.EngineLogs().Count(base::LogLevel::Info, "Register lua type cost time: "), 1);
}

TEST(LuaComponentEntry, FocusPauseAndQuitReachGameMainProtected) {
    ScriptHarness h;
    eng::Engine& engine = h.Framework().Engine().Engine();
    // No entry table yet: nothing runs, nothing is logged.
    engine.SetFocus(false);
    h.Step();
    EXPECT_EQ(h.Logs().Count("Lua exception"), 0);

    h.Run("calls = {} GameMain = {} "
          "function GameMain.OnApplicationFocus(f) calls[#calls + 1] = 'focus:' .. tostring(f) end "
          "function GameMain.OnApplicationPause(p) calls[#calls + 1] = 'pause:' .. tostring(p) end");
    engine.SetFocus(true);
    engine.SetPause(true);
    h.Step();
    EXPECT_EQ(h.Eval<std::string>("return table.concat(calls, ' ')"), "focus:true pause:true");

    // Methods reached through a metatable work too, and a failure is logged, not thrown.
    h.Run("GameMain = setmetatable({}, {__index = {OnApplicationFocus = function(f) error('no focus') end}})");
    engine.SetFocus(false);
    h.Step();
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "Lua exception : "), 1);
    EXPECT_EQ(h.Logs().Count("no focus"), 1);
}

// Two sorts of holder outlive the state: handles kept by the test, and a function waiting in the
// component's release queue.
TEST(LuaComponentTeardown, ReferencesOutlivingTheStateAreDeadAndSafe) {
    ScriptHarness h;
    h.AddScript("Mod.lua", "return {}");
    luab::LuaFunction fn(h.State().DoString("return function() return 1 end").at(0));
    luab::LuaTable table = h.Lua().SafeDoString<luab::LuaTable>("return {}", "");
    eng::GameObject* owner = eng::GameObject::Create("Owner");
    h.Lua().AssociateObjectToLuaFunction(owner, "x", fn);
    h.Lua().DisposeObjectAssociatedLuaFunctions(owner);  // queued when the state closes
    // The object goes away during the next Step, and the Lua state is closed with it. From then on
    // GameEntry::Lua() gives null.
    eng::GameObject::Destroy(h.Lua().GetGameObject());
    h.Step();
    EXPECT_EQ(GameEntry::Lua(), nullptr);
    EXPECT_FALSE(fn.IsValid());
    EXPECT_FALSE(table.IsValid());
    // A dead handle must throw instead of reaching into the closed state.
    EXPECT_THROW(fn.Call(), luab::ScriptError);
    fn.Reset();  // releasing after the close does nothing
    table.Reset();
}

}  // namespace

namespace {

TEST(CustomLuaLoaderEditor, EditorResourceModeReadsTheSearchPathsOnDisk) {
    testsupport::FrameworkSetup setup;
    setup.Configure([](eng::EngineConfig& c) { c.isEditor = true; })
        .Fields("BaseModule", {{"m_EditorResourceMode", true}});
    // The setup is passed in because editor mode and m_EditorResourceMode have to be in place
    // before the component starts.
    ScriptHarness h(setup);
    // Login exists on disk and in the cache with different text, so the text read tells which
    // source answered.
    h.Framework().Content().AddText("Assets/GameMain/Lua/UI/Login.lua", "return 'from disk'");
    // From the search folder, "../../Secret" resolves to exactly this file. It exists, so the
    // throw below cannot come from a missing file.
    h.Framework().Content().AddText("Assets/Secret.lua", "return 'outside'");
    h.AddScript("UI/Login.lua", "return 'cached'");
    h.AddScript("UI/Cached.lua", "return 'cached'");
    // The loader asks this callback for names that it does not find on disk. It captures h by
    // reference, and loader is declared later so that it is destroyed first.
    GameMain::Runtime::CustomLuaLoader loader([&](const std::string& name, std::string& buffer) {
        return h.Lua().GetScriptContent(name, buffer);
    });
    loader.AddSearchPath(h.Framework().Content().ContentRoot() + "/Assets/GameMain/Lua");
    // The disk wins over the cache, which still serves what no folder has; no name leaves
    // the search folders.
    EXPECT_EQ(loader.ReadFile("UI/Login"), "return 'from disk'");
    EXPECT_EQ(loader.ReadFile("UI/Cached"), "return 'cached'");
    EXPECT_THROW(loader.ReadFile("../../Secret"), eng::GameError);
    EXPECT_EQ(h.Eval<std::string>("return require('UI.Cached')"), "cached");
    // Editor resource mode lets single keys be unloaded.
    h.Lua().UnloadFile("UI/Cached.lua");
    std::string bytes;
    EXPECT_FALSE(h.Lua().GetScriptContent("UI/Cached.lua", bytes));
}

}  // namespace
