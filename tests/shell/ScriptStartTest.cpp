/*
 * Drives the start-up state machine frame by frame through StartFixture and checks the preload
 * procedure and the Lua procedure that follows it. A test fills a FrameworkSetup with files and
 * settings, moves it into the fixture, steps frames, then looks at the current procedure, the
 * captured log and the update screen. Entry modules written in Lua talk back through the C
 * function Report, which appends to the global g_Reports. Tests that read those reports must clear
 * the vector and register report before the frame in which the entry module runs.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <any>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/ConfigModule.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/LoadResourceStatus.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ProcedureModule.h"
#include "platform/framework/RecordPool.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/events/LoadConfigSuccessEventArgs.h"
#include "platform/framework/events/LoadDictionarySuccessEventArgs.h"
#include "scripting/LuaComponent.h"
#include "scripting/UGuiForm.h"
#include "shell/CheckVersionComponent.h"
#include "shell/GameEntry.h"
#include "shell/ProcedureLua.h"
#include "shell/ProcedurePreload.h"
#include "tests/shell/StartFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace GameMain::Runtime;
using base::LogLevel;
using shelltest::StartFixture;
using testsupport::FrameworkSetup;

// The config and dictionary paths double as keys in ProcedurePreload::LoadedFlags. The font path
// does not: its flag is stored under "Font.MainFont".
constexpr const char* kConfig = "Assets/GameMain/Configs/DefaultConfig.txt";
constexpr const char* kDictionary = "Assets/GameMain/Localization/English/Dictionaries/StaticText.txt";
constexpr const char* kFont = "Assets/GameMain/Localization/English/Fonts/MainFont.otf";
constexpr const char* kAssetList = "Assets/GameMain/Configs/AssetLuaConfig.txt";

// Reachable before the first frame, unlike the GameEntry getters.
fw::ResourceModule& Resources() { return *fw::Modules::Get<fw::ResourceModule>(); }

// What the entry module saw when it ran: each call of the global report(text) records the text
// with the update screen's version label and whether the background was up.
std::vector<std::string> g_Reports;

// Called from Lua with one argument; luaL_checkstring raises a Lua error if it is neither a string
// nor a number. The screen is read at the moment of the call, so a later change to the label or
// background leaves the record as it was. A record looks like "OnInitOK|<label>|bg".
int Report(lua_State* L) {
    CheckVersionComponent* screen = GameEntry::CheckVersion();
    g_Reports.push_back(std::string(luaL_checkstring(L, 1)) + "|" + screen->verText->GetText() + "|" +
                       (screen->BgRoot->ActiveSelf() ? "bg" : "no bg"));
    // Zero results are handed back to the Lua caller.
    return 0;
}

// How often OnInitOK ran.
long EntryCalls() {
    // Matches by prefix because Report appends the label and background state to the text. A "file
    // true|..." record is therefore not counted, and one normal start, which leaves two records,
    // gives 1.
    return std::count_if(g_Reports.begin(), g_Reports.end(), [](const std::string& p) { return p.starts_with("OnInitOK"); });
}

// An entry module that reports through report(); `body` goes into OnInitOK.
std::string EntryModule(const std::string& body = "") {
    // The first line runs when the file is executed, not when OnInitOK is called, and yields "file
    // true" if the global UpdateBeat already exists by then. `body` comes after the report inside
    // OnInitOK, so a body that throws still leaves its "OnInitOK" record behind.
    return "report('file ' .. tostring(UpdateBeat ~= nil))\n"
           "GameMain = GameMain or {}\n"
           "function GameMain.OnInitOK() report('OnInitOK') " +
           body + " end\n";
}

// The procedures from the script start on, with the entry module and `more` listed.
class ScriptStart {
public:
    // The setup has to be complete before it is moved into the fixture. One frame is stepped here,
    // so a test starts with the Lua procedure current and the asset list not yet arrived; the next
    // step brings the list, and the one after that the scripts.
    explicit ScriptStart(std::vector<std::pair<std::string, std::string>> more = {}, FrameworkSetup setup = {}) {
        // `more` is taken by value so that the entry module can be put at its front; a caller
        // passes just the additional scripts.
        more.insert(more.begin(), {StartFixture::ScriptPath("Base/Common/GameMain.lua"), EntryModule()});
        StartFixture::AddScripts(setup, more);
        start = std::make_unique<StartFixture>(std::move(setup), StartFixture::Lua);
        // The vector is global and outlives a test, so records of an earlier test would otherwise
        // be counted in this one.
        g_Reports.clear();
        start->Step();
        // The entry module calls report at file level, so the function must be registered before
        // the frame that runs the module.
        lua_register(start->Script().LuaState()->L(), "report", &Report);
    }
    // The cast is unchecked: call this only while the Lua procedure is the current state.
    ProcedureLua& Procedure() { return *static_cast<ProcedureLua*>(start->Machine().CurrentState()); }
    std::unique_ptr<StartFixture> start;
};

TEST(ScriptStartTest, CacheKeysDropTheScriptRoots) {
    // GetCacheKey is static, so no framework is started here; capturing the log channel is enough
    // to see its errors.
    testsupport::LogCapture logs(fw::Log::Channel());
    struct Case {
        const char* path;
        const char* key;
    };
    // The third case shows that a root is also dropped in the middle of a path. The fourth fixes
    // the order: taking out "Assets/GameMain/Lua/ToLua/Lua/" twice leaves "z.lua", while taking
    // out the shorter "Assets/GameMain/Lua/" first would leave "ToLua/Lua/ToLua/Lua/z.lua".
    const Case cases[] = {
        {"Assets/GameMain/Lua/Base/Common/GameMain.lua", "Base/Common/GameMain.lua"},
        {"Assets/GameMain/Lua/ToLua/Lua/a/b.lua", "a/b.lua"},
        {"Assets/GameMain/Lua/x/Assets/GameMain/Lua/y.lua", "x/y.lua"},
        {"Assets/GameMain/Lua/ToLua/Lua/Assets/GameMain/Lua/ToLua/Lua/z.lua", "z.lua"},
        // Outside both roots: keyed by the whole path, so two such scripts never share a key.
        {"Assets/Other/a.lua", "Assets/Other/a.lua"},
        {"Assets/Else/a.lua", "Assets/Else/a.lua"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProcedureLua::GetCacheKey(c.path), c.key) << c.path;
    // One error for each of the two paths outside the roots; both still get a usable key back.
    EXPECT_EQ(logs.Count(LogLevel::Error, "outside the script folders"), 2);
}

TEST(ScriptStartTest, PreloadLoadsTheThreeItemsThenStartsTheScripts) {
    FrameworkSetup setup;
    StartFixture::AddPreloadFiles(setup);
    StartFixture::AddScripts(setup, {{StartFixture::ScriptPath("Base/Common/GameMain.lua"), "GameMain = GameMain or {}\n"
                                                                                     "function GameMain.OnInitOK() end\n"}});
    StartFixture start(std::move(setup));
    start.Step();
    ASSERT_EQ(start.Current(), StartFixture::Preload);
    auto& preload = *static_cast<ProcedurePreload*>(start.Machine().CurrentState());
    // The keys exist with the value false as soon as the requests are made. Comparing the whole
    // map also proves that nothing beyond these three items is awaited.
    EXPECT_EQ(preload.LoadedFlags(), (std::map<std::string, bool>{{kConfig, false}, {kDictionary, false}, {"Font.MainFont", false}}));

    start.Step();  // all three arrive in the Queue stage; the update of the same frame hands over
    EXPECT_EQ(preload.LoadedFlags(), (std::map<std::string, bool>{{kConfig, true}, {kDictionary, true}, {"Font.MainFont", true}}));
    EXPECT_EQ(start.Current(), StartFixture::Lua);
    // The procedure keeps no copy: the form base holds the font.
    ASSERT_NE(UGuiForm::MainFont(), nullptr);
    EXPECT_EQ(UGuiForm::MainFont()->Path(), kFont);
    EXPECT_EQ(GameEntry::Config()->GetInt("Scene.Login"), 1);
    EXPECT_EQ(GameEntry::Localization()->GetString("Start.Hello"), "Hello");
    // Configuration and dictionary answer in request order on the bus.
    std::vector<std::string> infos = start.H().Logs().Lines(LogLevel::Info);
    // Gives the index of the first line equal to `text`, or infos.size() if there is no such line.
    auto at = [&](const std::string& text) { return std::find(infos.begin(), infos.end(), text) - infos.begin(); };
    EXPECT_LT(at(std::string("Load config '") + kConfig + "' OK."), at(std::string("Load dictionary '") + kDictionary + "' OK."));
    // An index below the size means the line was logged; its place among the other lines is left
    // open.
    EXPECT_LT(at("Load font 'MainFont' OK."), static_cast<long>(infos.size()));

    // Enough frames for the asset list, the entry script and the call of OnInitOK.
    start.Step(3);
    EXPECT_TRUE(static_cast<ProcedureLua*>(start.Machine().CurrentState())->ReadyEnterLogin());
    EXPECT_FALSE(start.FailureShown());
}

TEST(ScriptStartTest, TheFontLoadsAtPriorityThirty) {
    FrameworkSetup setup;
    StartFixture::AddPreloadFiles(setup).File("Assets/order.txt", "order");
    StartFixture start(std::move(setup));
    std::vector<std::string> order;
    // Requests a probe asset whose callback notes whether the font was already loaded when the
    // probe arrived. `order` is captured by reference, so it has to live until the callbacks have
    // run.
    auto load = [&](int priority) {
        fw::ResourceModule::LoadAssetCallbacks callbacks;
        callbacks.onSuccess = [&order, priority](const std::string&, const std::shared_ptr<eng::Asset>&, float,
                                                 const std::any&) {
            // The cast holds because the callbacks run in the load stage, before the same frame's
            // update hands over to the Lua procedure.
            bool fontDone = static_cast<ProcedurePreload*>(
                                fw::Modules::Get<fw::ProcedureModule>()->CurrentProcedure())
                                ->LoadedFlags()
                                .at("Font.MainFont");
            order.push_back(std::to_string(priority) + (fontDone ? " after the font" : " before the font"));
        };
        GameEntry::Resource()->LoadAsset("Assets/order.txt", fw::AssetType::Text, priority, callbacks);
    };
    // This step has to come first: the font must be ahead of the probes in request order for the
    // equal-priority case to mean anything.
    start.Step();  // the preload requests are made
    load(31);
    load(29);
    load(30);  // same priority, requested later
    start.Step();
    // Higher priorities are served first and equal ones in request order: 31, then the font, then
    // the later 30, then 29. A font priority of 31 would make the first probe come after the font,
    // and 29 would make the second come before it.
    EXPECT_EQ(order, (std::vector<std::string>{"31 before the font", "30 after the font", "29 after the font"}));
}

TEST(ScriptStartTest, TheDictionaryFollowsTheCurrentLanguage) {
    FrameworkSetup setup;
    // The language names a folder in the dictionary path, and that path is the flag's key. No
    // files are added because the test looks at the request, not at the answer.
    setup.Configure([](eng::EngineConfig& c) { c.language = "ChineseSimplified"; });
    StartFixture start(std::move(setup));
    start.Step();
    const auto& flags = static_cast<ProcedurePreload*>(start.Machine().CurrentState())->LoadedFlags();
    EXPECT_EQ(flags.count("Assets/GameMain/Localization/ChineseSimplified/Dictionaries/StaticText.txt"), 1u);
}

TEST(ScriptStartTest, PreloadIgnoresAnswersForOtherRequesters) {
    FrameworkSetup setup;
    StartFixture::AddPreloadFiles(setup);
    StartFixture start(std::move(setup));
    // Holds back the real answers for four frames, so that a flag set during the first steps could
    // only come from the events fired below. Without the delay all three items would be loaded
    // within the second step.
    Resources().SetLoadLatencyFrames(4);
    int other = 0;
    auto* config = fw::RecordPool::Acquire<fw::LoadConfigSuccessEventArgs>();
    config->configAssetName = kConfig;
    // The asset name is the right one, so the user data is what tells this answer from the
    // procedure's own. A pointer to an unrelated int stands for another requester.
    config->userData = &other;
    fw::Modules::Get<fw::EventModule>()->Fire(nullptr, config);
    auto* dictionary = fw::RecordPool::Acquire<fw::LoadDictionarySuccessEventArgs>();
    dictionary->dictionaryAssetName = kDictionary;
    // The second variant carries no user data at all; the procedure has to cope with an empty
    // std::any too.
    dictionary->userData = std::any();
    fw::Modules::Get<fw::EventModule>()->Fire(nullptr, dictionary);
    // Long enough for the fired events to be delivered, but not for the delayed loads.
    start.Step(3);
    EXPECT_EQ(start.Current(), StartFixture::Preload);
    const auto& flags = static_cast<ProcedurePreload*>(start.Machine().CurrentState())->LoadedFlags();
    EXPECT_FALSE(flags.at(kConfig));
    EXPECT_FALSE(flags.at(kDictionary));
    // Six frames in all outlast the latency of four. The real answers are still accepted, so the
    // foreign ones did not disturb the waiting.
    start.Step(3);
    EXPECT_EQ(start.Current(), StartFixture::Lua);
}

TEST(ScriptStartTest, EachPreloadFailureEndsOnTheFailurePanel) {
    struct Case {
        const char* asset;
        std::string logged;
    };
    // The expected texts stop at the opening quote of the error message, which leaves its wording
    // free.
    const Case cases[] = {
        {kConfig, std::string("Can not load config '") + kConfig + "' with error message '"},
        {kDictionary, std::string("Can not load dictionary from '") + kDictionary + "' with error message '"},
        {kFont, std::string("Can not load font 'MainFont' from '") + kFont + "' with error message '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        FrameworkSetup setup;
        StartFixture::AddPreloadFiles(setup);
        StartFixture start(std::move(setup));
        // Forced before the first step, because that step makes the preload requests.
        Resources().ForceResult(c.asset, fw::LoadResourceStatus::NotExist);
        // Ten frames are far more than a successful preload needs; the single log line expected
        // below shows that the failure is not reported again in later frames.
        start.Step(10);
        EXPECT_EQ(start.Current(), StartFixture::Preload);
        EXPECT_EQ(start.H().Logs().Count(LogLevel::Error, c.logged), 1);
        EXPECT_TRUE(start.FailureShown());
    }
}

TEST(ScriptStartTest, ScriptsAreAwaitedOnceEachThenTheEntryStartsInOrder) {
    // The two paths lie under different roots, and GetCacheKey reduces both to "a.lua".
    ScriptStart start({{StartFixture::ScriptPath("a.lua"), "return 1"},
                       {StartFixture::ScriptPath("ToLua/Lua/a.lua"), "return 2"}});
    ProcedureLua& lua = start.Procedure();
    EXPECT_FALSE(lua.LoadConfigFlags());
    start.start->Step();  // the asset list arrives: both paths share the key "a.lua"
    EXPECT_TRUE(lua.LoadConfigFlags());
    // Three listed scripts give two keys, since the set holds the shared key once.
    EXPECT_EQ(lua.LoadFlags(), (std::set<std::string>{"Base/Common/GameMain.lua", "a.lua"}));
    // Copied now because the entry start rewrites the label; the reports are compared with this
    // earlier text.
    std::string versionBefore = GameEntry::CheckVersion()->verText->GetText();
    start.start->Step();  // the scripts arrive, and the entry starts in the same frame's update
    EXPECT_TRUE(lua.LoadFlags().empty());
    EXPECT_TRUE(lua.ReadyEnterLogin());
    // The first load of a key wins.
    std::string a;
    ASSERT_TRUE(start.start->Script().GetScriptContent("a.lua", a));
    EXPECT_EQ(a, "return 1");
    // The state was started before the file ran; the label and background changed only after OnInitOK.
    EXPECT_EQ(g_Reports, (std::vector<std::string>{"file true|" + versionBefore + "|bg", "OnInitOK|" + versionBefore + "|bg"}));
    CheckVersionComponent* screen = GameEntry::CheckVersion();
    EXPECT_NE(screen->verText->GetText(), versionBefore);
    EXPECT_TRUE(screen->verText->GetText().starts_with("当前版本:"));
    // The label gets its text and is hidden all the same.
    EXPECT_FALSE(screen->verText->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(screen->BgRoot->ActiveSelf());
    // Twenty idle frames would show a second call of OnInitOK. The procedure also stays current
    // here, although it is ready for the login.
    start.start->Step(20);
    EXPECT_EQ(EntryCalls(), 1);
    EXPECT_EQ(start.start->Current(), StartFixture::Lua);
    EXPECT_FALSE(start.start->FailureShown());
}

TEST(ScriptStartTest, AnEmptyListStartsTheEntryAtTheNextUpdate) {
    FrameworkSetup setup;
    // A valid list without scripts leaves nothing to wait for, so arrival of the list alone
    // completes the waiting.
    setup.File(kAssetList, R"({"list": []})");
    StartFixture start(std::move(setup), StartFixture::Lua);
    start.Step();
    g_Reports.clear();
    lua_register(start.Script().LuaState()->L(), "report", &Report);
    // Nothing is listed, hence nothing puts the entry module into the cache. It is stored by hand
    // under the key that GetCacheKey would give its path.
    start.Script().CacheScript("Base/Common/GameMain.lua", EntryModule());
    start.Step();  // the list arrives in the Queue stage, the entry starts in the Procedure stage
    EXPECT_TRUE(static_cast<ProcedureLua*>(start.Machine().CurrentState())->ReadyEnterLogin());
    // One record from running the file and one from OnInitOK.
    EXPECT_EQ(g_Reports.size(), 2u);
}

TEST(ScriptStartTest, InEditorResourceModeNothingIsLoadedAndNoVersionIsSet) {
    FrameworkSetup setup;
    // The test sets both the engine's editor flag and the module's own resource mode field.
    setup.Configure([](eng::EngineConfig& c) { c.isEditor = true; }).Fields("BaseModule", {{"m_EditorResourceMode", true}});
    StartFixture start(std::move(setup), StartFixture::Lua);
    // Cached before the first step, since the entry already starts in that step and no script is
    // loaded in this mode.
    start.Script().CacheScript("Base/Common/GameMain.lua", "GameMain = GameMain or {}\nfunction GameMain.OnInitOK() end\n");
    start.Step();  // the list is not read: the entry starts in the first update
    EXPECT_TRUE(static_cast<ProcedureLua*>(start.Machine().CurrentState())->ReadyEnterLogin());
    CheckVersionComponent* screen = GameEntry::CheckVersion();
    // The version text is skipped in this mode, but the label and the background are hidden as
    // after a normal start.
    EXPECT_FALSE(screen->verText->GetText().starts_with("当前版本:"));
    EXPECT_FALSE(screen->verText->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(screen->BgRoot->ActiveSelf());
}

TEST(ScriptStartTest, ScriptLoadFailuresKeepWaitingOnTheFailurePanel) {
    struct Case {
        const char* name;
        const char* forced;
        std::string logged;
    };
    // The script is forced to fail under its asset path, which has ".bytes" appended, while the
    // log names it by its cache key: "Assets/GameMain/Lua/b.lua.bytes" is reported as 'b.lua'.
    const Case cases[] = {
        {"asset list", kAssetList,
         std::string("Load AssetLuaConfig 'AssetLuaConfig.txt' failure. Status is 'NotExist'. Error message is '")},
        {"script", "Assets/GameMain/Lua/b.lua.bytes",
         "Load lua script 'b.lua' failure. Status is 'AssetError'. Error message is '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameworkSetup setup;
        StartFixture::AddScripts(setup, {{StartFixture::ScriptPath("b.lua"), "return 1"}});
        StartFixture start(std::move(setup), StartFixture::Lua);
        // Each case uses its own status, which must reappear by name in the logged text.
        Resources().ForceResult(c.forced, std::string(c.name) == "script" ? fw::LoadResourceStatus::AssetError
                                                                          : fw::LoadResourceStatus::NotExist);
        start.Step(10);
        EXPECT_EQ(start.H().Logs().Count(LogLevel::Error, c.logged), 1);
        EXPECT_TRUE(start.FailureShown());
        // The entry is not started while the list or a script is outstanding.
        EXPECT_FALSE(static_cast<ProcedureLua*>(start.Machine().CurrentState())->ReadyEnterLogin());
    }
}

TEST(ScriptStartTest, AListThatIsNotAScriptListEndsOnTheFailurePanel) {
    // In turn: JSON of the wrong top-level type, an object without "list", and text that is not
    // JSON. The file itself loads in all three cases, so it is reading the content that fails.
    for (const char* text : {"[1, 2]", "{\"other\": []}", "not json"}) {
        SCOPED_TRACE(text);
        FrameworkSetup setup;
        setup.File(kAssetList, text);
        StartFixture start(std::move(setup), StartFixture::Lua);
        start.Step(5);
        EXPECT_EQ(start.H().Logs().Count(LogLevel::Error, "Load AssetLuaConfig 'AssetLuaConfig.txt' failure."), 1);
        EXPECT_TRUE(start.FailureShown());
        // The flag stays false for an unreadable list, so the procedure does not go on as if the
        // list were empty.
        EXPECT_FALSE(static_cast<ProcedureLua*>(start.Machine().CurrentState())->LoadConfigFlags());
    }
}

TEST(ScriptStartTest, AFailedStartRunsOnceIsLoggedAndShowsTheFailurePanel) {
    struct Case {
        const char* name;
        std::string entry;
        const char* logged;
    };
    // Each entry reports "OnInitOK" once before it fails. In the last three the report sits at
    // file level, so there EntryCalls counts runs of the file rather than calls of the function. A
    // missing table and a missing function give the same message.
    const Case cases[] = {
        {"OnInitOK throws", EntryModule("error('boom')"), "Can not start the game: "},
        {"file throws", "report('OnInitOK')\nerror('broken file')", "Can not start the game: "},
        {"no GameMain", "report('OnInitOK')\nGameMain = nil", "defines no function GameMain.OnInitOK"},
        {"no OnInitOK", "report('OnInitOK')\nGameMain = GameMain or {}", "defines no function GameMain.OnInitOK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameworkSetup setup;
        // Uses StartFixture directly, because ScriptStart would list its own entry module under
        // the same path.
        StartFixture::AddScripts(setup, {{StartFixture::ScriptPath("Base/Common/GameMain.lua"), c.entry}});
        StartFixture start(std::move(setup), StartFixture::Lua);
        g_Reports.clear();
        start.Step();
        lua_register(start.Script().LuaState()->L(), "report", &Report);
        // Twenty frames give a repeated start the chance to show up as a second report or a second
        // log line.
        start.Step(20);
        EXPECT_EQ(EntryCalls(), 1);
        EXPECT_EQ(start.H().Logs().Count(LogLevel::Error, c.logged), 1);
        EXPECT_TRUE(start.FailureShown());
        // The background is taken down only by a successful start, so it is still up here.
        EXPECT_TRUE(GameEntry::CheckVersion()->BgRoot->ActiveSelf());
        EXPECT_FALSE(static_cast<ProcedureLua*>(start.Machine().CurrentState())->ReadyEnterLogin());
    }
}

}  // namespace
