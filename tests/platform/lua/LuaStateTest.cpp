/*
 * Exercises the Lua binding: loading through a reader, protected and unprotected calls, dotted
 * path lookups, conversions, reference release and the base scripts. Most tests run a chunk on the
 * fixture's started state, then check its results, the captured log and the height of the Lua
 * stack. Script errors take two routes: PCallMethod hands them back in a CallResult, while
 * DoString, DoFile, Call and CallPath throw ScriptError. The fixture expects an empty stack at
 * teardown unless the state was closed, so a test that pushes by hand must also clear up.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/lua/BaseScripts.h"
#include "platform/lua/PCallMethod.h"
#include "platform/lua/Registrar.h"
#include "tests/platform/lua/LuaFixture.h"

using luab::LuaRef;

namespace {

// Serves scripts from a map and gives the three answers a reader can give: the text, nullopt for
// an unknown name, and an exception for "Broken".
class ReaderTest : public LuaFixture {
protected:
    ReaderTest() {
        // The base fixture has already started the state by now, so the base scripts don't show up
        // in asked. A name is noted before it is looked up, which means misses are listed too.
        state.SetReader([this](const std::string& name) -> std::optional<std::string> {
            asked.push_back(name);
            if (name == "Broken") throw std::runtime_error("File 'Broken.lua' not loaded.");
            auto it = files.find(name);
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
    }
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;
};

TEST_F(ReaderTest, RequireIsServedOnlyByTheReader) {
    // The reader is asked with a slash where the module name has a dot: 'a.b' arrives as "a/b".
    files["a/b"] = "return {value = 42}";
    EXPECT_EQ(Eval<int>("return require('a.b').value"), 42);
    EXPECT_EQ(asked, std::vector<std::string>{"a/b"});
    // Cached by require: the reader is not asked again.
    EXPECT_EQ(Eval<int>("return require('a.b').value"), 42);
    EXPECT_EQ(asked.size(), 1u);
    // The file searchers are gone: a miss names only the reader.
    std::string miss = ErrorOf("require('no.such')");
    EXPECT_NE(miss.find("module 'no.such' not found"), std::string::npos) << miss;
    EXPECT_EQ(miss.find(".so"), std::string::npos) << miss;
}

TEST_F(ReaderTest, ReaderFailureBecomesTheErrorOfTheRequire) {
    // The C++ exception leaves the reader in the middle of a Lua require. Its text has to survive
    // becoming a Lua error and then the ScriptError that ErrorOf catches.
    std::string message = ErrorOf("require('Broken')");
    EXPECT_NE(message.find("File 'Broken.lua' not loaded."), std::string::npos) << message;
}

TEST_F(ReaderTest, DoFileUsesTheReaderAndThrowsScriptError) {
    files["Main"] = "Counter = (Counter or 0) + 1 return Counter";
    // Counter starts as nil, so (nil or 0) + 1 gives 1; the chunk's return values come back from
    // DoFile.
    EXPECT_EQ(state.DoFile("Main").at(0).As<int>(), 1);
    files["Bad"] = "local x = nil; return x.y";
    try {
        state.DoFile("Bad");
        FAIL() << "no throw";
    } catch (const luab::ScriptError& e) {
        // The chunk is named after the file, which is what puts "Bad" and the line number in front
        // of the message.
        EXPECT_NE(std::string(e.what()).find("Bad:1:"), std::string::npos) << e.what();
        EXPECT_NE(e.Traceback().find("stack traceback"), std::string::npos);
    }
    // A reader that finds nothing and a reader that throws look alike to the caller of DoFile:
    // both give a ScriptError.
    EXPECT_THROW(state.DoFile("Missing"), luab::ScriptError);
    EXPECT_THROW(state.DoFile("Broken"), luab::ScriptError);
}

TEST_F(ReaderTest, StartReadsTheBaseScriptsThroughTheReader) {
    base::LogChannel other("other");
    // A second state is needed because the fixture's own was started before a reader could be set.
    // Here the reader goes in between OpenLibs and Start.
    luab::LuaState fresh(other);
    fresh.OpenLibs();
    std::vector<std::string> names;
    fresh.SetReader([&](const std::string& name) -> std::optional<std::string> {
        names.push_back(name);
        for (const auto& s : luab::BaseScripts())
            if (s.name == name) return std::string(s.text);
        return std::nullopt;
    });
    fresh.Start();
    // Equal sizes mean there were no requests beyond one per base script. The Vector3 check below
    // then shows that the texts were run and not merely read.
    ASSERT_EQ(names.size(), luab::BaseScripts().size());
    EXPECT_EQ(names.front(), "Luab/Int64");
    EXPECT_EQ(fresh.DoString("return Vector3.New(1,2,3).z").at(0).As<int>(), 3);
}

using StateTest = LuaFixture;

TEST_F(StateTest, LibrariesAndNativeModules) {
    // This reader finds nothing, so whatever require returns below must have come from the
    // libraries opened or preloaded in the state.
    state.SetReader([](const std::string&) { return std::nullopt; });
    state.OpenCJson();
    EXPECT_EQ(Eval<int>("return bit.band(6, 3)"), 2);
    EXPECT_EQ(Eval<std::string>("local cjson = require('cjson') return cjson.encode(cjson.decode('[1,\"a\",{\"k\":true}]'))"),
              "[1,\"a\",{\"k\":true}]");
    // The safe variant returns nil and a message instead of raising.
    EXPECT_EQ(Eval<bool>("local ok = require('cjson.safe').decode('{') return ok == nil"), true);
    // Socket modules are only preloaded on request.
    EXPECT_FALSE(Eval<bool>("return (pcall(require, 'socket.core'))"));
    // A failed require leaves no entry behind in package.loaded, so the same name can succeed once
    // the preload is there.
    state.PreloadSocket();
    EXPECT_TRUE(Eval<bool>("return type(require('socket.core').gettime) == 'function'"));
    EXPECT_TRUE(Eval<bool>("return type(require('mime.core').b64) == 'function'"));
}

TEST_F(StateTest, OpenCallsTheOpenerProtectedAndStoresItsResult) {
    // The opener follows the C function convention: it pushes one value and returns 1. That value,
    // 7, is then what require gives for the name.
    EXPECT_TRUE(state.Open("answer", [](lua_State* L) {
        lua_pushnumber(L, 7);
        return 1;
    }));
    EXPECT_EQ(Eval<int>("return require('answer')"), 7);
    // The error raised in the opener stops at Open, which returns false and logs it once, with
    // nothing left on the stack.
    EXPECT_FALSE(state.Open("failing", [](lua_State* L) { return luaL_error(L, "opener broke"); }));
    EXPECT_EQ(logs.Count(base::LogLevel::Error, "opener broke"), 1);
    EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST_F(StateTest, ProtectedCallReportsAndLeavesTheStackBalanced) {
    LuaRef t = state.DoString("local t = {} function t.Fail(x) error('bad ' .. x) end "
                              "function t.Echo(self, a, b) self.got = {a, b} end "
                              "t.notfn = 5 return t")
                   .at(0);
    lua_State* L = state.L();
    // With one known value at the bottom, the height must stay at 1 after every call. That catches
    // a pop too many as well as a value left behind.
    lua_pushliteral(L, "sentinel");

    // ran tells whether there was something to call, ok whether no error was raised. A missing
    // method is therefore not an error: ran is false and ok is true.
    struct Case {
        const char* name;
        bool ran, ok;
    };
    // "notfn" holds the number 5 and is treated just like a missing method; only "Fail" is really
    // called, and it raises.
    for (Case c : {Case{"Missing", false, true}, Case{"notfn", false, true}, Case{"Fail", true, false}}) {
        luab::CallResult r = luab::PCallMethod(state, t, c.name, 1);
        EXPECT_EQ(r.ran, c.ran) << c.name;
        EXPECT_EQ(r.ok, c.ok) << c.name;
        EXPECT_EQ(lua_gettop(L), 1) << c.name;
    }
    luab::CallResult fail = luab::PCallMethod(state, t, "Fail", 3);
    EXPECT_NE(fail.message.find("bad 3"), std::string::npos);
    EXPECT_NE(fail.traceback.find("stack traceback"), std::string::npos);

    // Not a table: nothing to call.
    EXPECT_FALSE(luab::PCallMethod(state, LuaRef(), "Fail", 1).ran);
    EXPECT_FALSE(luab::PCallMethod(state, state.DoString("return 5").at(0), "Fail", 1).ran);

    // Arguments arrive in order; the table is passed only when given.
    EXPECT_TRUE(luab::PCallMethod(state, t, "Echo", t, "a", 2.5).ok);
    luab::LuaTable got(*luab::LuaTable(t).Get<LuaRef>("got"));
    EXPECT_EQ(got.Get<std::string>(1), "a");
    EXPECT_EQ(got.Get<double>(2), 2.5);
    EXPECT_EQ(lua_gettop(L), 1);
    // Removes the sentinel, or the teardown check for an empty stack would fail.
    lua_settop(L, 0);
}

TEST_F(StateTest, MethodLookupRunsMetatablesUnderProtection) {
    // Hit is found in Cls through __index, but the assignment to self.hits writes into o itself,
    // so the count is read from the object below.
    auto results = state.DoString("local Cls = {} Cls.__index = Cls function Cls.Hit(self) self.hits = (self.hits or 0) + 1 end "
                                  "local o = setmetatable({}, Cls) "
                                  "local bad = setmetatable({}, {__index = function() error('index broke') end}) "
                                  "return o, bad");
    EXPECT_TRUE(luab::PCallMethod(state, results[0], "Hit", results[0]).ran);
    EXPECT_EQ(luab::LuaTable(results[0]).Get<int>("hits"), 1);
    // The error is raised while the method is being looked up, before there is a function to call.
    // It still has to come back in the result instead of escaping.
    luab::CallResult broken = luab::PCallMethod(state, results[1], "Hit", results[1]);
    EXPECT_FALSE(broken.ok);
    EXPECT_NE(broken.message.find("index broke"), std::string::npos);
}

// Lookups through plain __index tables skip the protected lookup; they must find what
// Lua's own indexing finds, and hand every other step to it.
TEST_F(StateTest, LookupsThroughIndexChainsFindWhatIndexingFinds) {
    // deep reaches Hit over two plain tables, Mid and Base. viaFn goes through a table whose own
    // metatable has a function as __index. loop is its own metatable and its own __index, so a
    // search for a missing key never ends by itself and Lua raises an error. value inherits a
    // number where a function is wanted.
    state.DoString("Hits = 0 local function hit() Hits = Hits + 1 end "
                   "local Base = {Hit = hit, Value = 3} Base.__index = Base "
                   "local Mid = setmetatable({}, Base) Mid.__index = Mid "
                   "local viaFn = setmetatable({}, {__index = setmetatable({}, {__index = function(_, k) "
                   "  if k == 'Hit' then return hit end end})}) "
                   "local loop = {} loop.__index = loop setmetatable(loop, loop) "
                   "Objects = {deep = setmetatable({}, Mid), viaFn = viaFn, loop = loop, "
                   "  noIndex = setmetatable({}, {}), value = setmetatable({}, Base)} "
                   "Paths = setmetatable({}, {__index = {Mod = setmetatable({}, Base)}})");
    lua_State* L = state.L();
    struct Case {
        const char* object;
        const char* method;
        bool ran, ok;
    };
    // A lookup that raises, as with loop, counts as ran but not ok, which sets it apart from a
    // plain miss. noIndex has a metatable without __index and is a plain miss.
    for (Case c : {Case{"deep", "Hit", true, true}, Case{"deep", "Missing", false, true},
                   Case{"viaFn", "Hit", true, true}, Case{"viaFn", "Missing", false, true},
                   Case{"loop", "Hit", true, false}, Case{"noIndex", "Hit", false, true},
                   Case{"value", "Value", false, true}}) {
        LuaRef object = state.DoString(std::string("return Objects.") + c.object).at(0);
        luab::CallResult r = luab::PCallMethod(state, object, c.method);
        EXPECT_EQ(r.ran, c.ran) << c.object << "." << c.method;
        EXPECT_EQ(r.ok, c.ok) << c.object << "." << c.method << ": " << r.message;
        EXPECT_EQ(lua_gettop(L), 0) << c.object;
    }
    // Two calls reached the function: deep.Hit and viaFn.Hit.
    EXPECT_EQ(Eval<int>("return Hits"), 2);
    // Paths has no Mod of its own: Mod comes from the __index table of Paths, and Hit then comes
    // from Base. This is the third hit counted below.
    EXPECT_TRUE(state.CallPath("Paths.Mod.Hit"));
    EXPECT_FALSE(state.CallPath("Paths.Mod.Value"));
    // An error during the lookup is thrown, not reported as a miss with false.
    EXPECT_THROW(state.CallPath("Objects.loop.Hit"), luab::ScriptError);
    EXPECT_EQ(Eval<int>("return Hits"), 3);
    EXPECT_EQ(lua_gettop(L), 0);
}

// Calls of one name in a run find, call and fail exactly as single calls do, also when a
// called method replaces a class's method or calls the same name again from inside.
TEST_F(StateTest, CallsInAMethodRunBehaveAsSingleCalls) {
    {
        luab::Registrar r(state);
        // Called from Lua while a method named Hit is still running, it calls Hit on another
        // object, so the run has to cope with its own name being used again from inside.
        r.Function("HitFromInside", [this](LuaRef object) {
            luab::CallResult inner = luab::PCallMethod(state, object, "Hit", object);
            return inner.ran && inner.ok;
        });
    }
    // The order matters. "deep" stands both before and after "replacer", which swaps Base's Hit
    // for another function, so the second call must find the new one and not what the first call
    // found. "value" has its own Hit = 3, which hides Base's function and makes the call a miss.
    const char* kObjects[] = {"own", "deep", "viaFn", "loop", "noIndex", "value", "boom", "nested", "replacer", "deep"};
    // Fresh objects for each pass, since one of them changes a class.
    auto setUp = [&] {
        state.DoString("Trace = '' local function note(s) Trace = Trace .. s .. ' ' end "
                       "local Base = {} Base.__index = Base function Base:Hit() note('base') end "
                       "local Mid = setmetatable({}, Base) Mid.__index = Mid "
                       "local loop = {} loop.__index = loop setmetatable(loop, loop) "
                       "Objects = {own = setmetatable({Hit = function() note('own') end}, Base), "
                       "  deep = setmetatable({}, Mid), loop = loop, noIndex = setmetatable({}, {}), "
                       "  viaFn = setmetatable({}, {__index = function(_, k) return function() note('fn ' .. k) end end}), "
                       "  value = setmetatable({Hit = 3}, Base), "
                       "  boom = setmetatable({Hit = function() error('boom') end}, Base), "
                       "  nested = setmetatable({Hit = function() note('nested') note(tostring(HitFromInside(Objects.deep))) end}, Base), "
                       "  replacer = setmetatable({Hit = function() function Base:Hit() note('replaced') end end}, Base)}");
        std::vector<LuaRef> objects;
        for (const char* name : kObjects) objects.push_back(state.DoString(std::string("return Objects.") + name).at(0));
        return objects;
    };
    // Writes each result as one string, with ran and ok as 1 or 0 followed by the message and the
    // traceback, and adds the Trace text last. Two passes can then be compared entry by entry,
    // including what the methods did.
    auto callAll = [&](const std::vector<LuaRef>& objects) {
        std::vector<std::string> outcomes;
        for (const LuaRef& object : objects) {
            const int top = lua_gettop(state.L());
            luab::CallResult r = luab::PCallMethod(state, object, "Hit", object);
            // Compared with the height just before the call rather than with 0. The test checks
            // for an empty stack only after EndMethodRun.
            EXPECT_EQ(lua_gettop(state.L()), top);
            outcomes.push_back(std::to_string(r.ran) + std::to_string(r.ok) + " " + r.message + "\n" + r.traceback);
        }
        outcomes.push_back(Eval<std::string>("return Trace"));
        return outcomes;
    };
    std::vector<std::string> alone = callAll(setUp());
    // loop and boom raise, noIndex and value are misses, and replacer notes nothing itself, so
    // these five leave no word. nested gives "nested", then "base" from the inner call and "true"
    // from its result. The last deep gives "replaced".
    ASSERT_EQ(alone.back(), "own base fn Hit nested base true replaced ");
    std::vector<LuaRef> objects = setUp();
    // The new objects are built before the run begins, so the run covers the calls and the reading
    // of Trace.
    state.BeginMethodRun("Hit");
    std::vector<std::string> inRun = callAll(objects);
    state.EndMethodRun();
    EXPECT_EQ(lua_gettop(state.L()), 0);
    ASSERT_EQ(inRun.size(), alone.size());
    // The last entry has no object behind it; it is the trace.
    for (size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(inRun[i], alone[i]) << (i < objects.size() ? kObjects[i] : "trace");
}

TEST_F(StateTest, UnprotectedCallsThrowScriptError) {
    luab::LuaFunction f = state.GetFunction("string.rep");
    ASSERT_TRUE(f.IsValid());
    EXPECT_EQ(f.Call("ab", 3).at(0).As<std::string>(), "ababab");
    // Level 0 keeps Lua from putting chunk and line in front of the message, so what() can be
    // compared exactly.
    state.DoString("Game = {Mod = {}} function Game.Mod.Boom(x) error('boom ' .. x, 0) end");
    luab::LuaFunction boom = state.GetFunction("Game.Mod.Boom");
    try {
        boom.Call("now");
        FAIL();
    } catch (const luab::ScriptError& e) {
        EXPECT_STREQ(e.what(), "boom now");
        EXPECT_NE(e.Traceback().find("stack traceback"), std::string::npos);
    }
    EXPECT_EQ(lua_gettop(state.L()), 0);
    // Text that doesn't compile gives the same exception type as an error at run time.
    EXPECT_THROW(state.DoString("this is not lua"), luab::ScriptError);
}

TEST_F(StateTest, GetFunctionLogsAMiss) {
    EXPECT_FALSE(state.GetFunction("Nope.Really").IsValid());
    EXPECT_EQ(logs.Count("Lua function Nope.Really not exists"), 1);
    // Passing false keeps the miss out of the log, so the count below stays at 1.
    EXPECT_FALSE(state.GetFunction("string.nothing", false).IsValid());
    EXPECT_EQ(logs.Count("not exists"), 1);
}

TEST_F(StateTest, AModulesFunctionIsTheOneItsDottedPathFinds) {
    // The globals get an __index table as well, so Hidden can be found only by a lookup that
    // respects the metatable of _G. Computed returns the same function for every key, which lets
    // the identity check below hold for it.
    state.DoString("Game = {Mod = {}, Three = 3} function Game.Hit() end function Game.Mod.Hit() end "
                   "Class = {} function Class.Inherited() end Object = setmetatable({}, {__index = Class}) "
                   "local any = function() end Computed = setmetatable({}, {__index = function() return any end}) "
                   "setmetatable(_G, {__index = {Hidden = {Hit = function() end}}})");
    // A name may contain dots itself, so "Game" with "Mod.Hit" must find what "Game.Mod" with
    // "Hit" finds. Three is a number: it is no function, and nothing can be found below it.
    const struct {
        const char* module;
        const char* name;
        bool found;
    } kCases[] = {
        {"Game", "Hit", true},         {"Game.Mod", "Hit", true},      {"Game", "Mod.Hit", true},
        {"Object", "Inherited", true}, {"Computed", "Anything", true}, {"Hidden", "Hit", true},
        {"Game", "Three", false},      {"Game", "None", false},        {"Game.Three", "Hit", false},
        {"Nope", "Hit", false},        {"", "Hit", false},
    };
    for (const auto& c : kCases) {
        const std::string path = std::string(c.module) + "." + c.name;
        const int misses = logs.Count("not exists");
        ASSERT_EQ(state.PushModuleFunction(c.module, c.name), c.found) << path;
        // Told not to log, so the one new log line checked below can come only from
        // PushModuleFunction.
        ASSERT_EQ(state.PushFunction(path, false), c.found) << path;
        if (c.found) {
            // Both pushes have left their value on the stack. Raw equality shows that they found
            // the very same function object, not just two functions.
            EXPECT_TRUE(lua_rawequal(state.L(), -1, -2)) << path;
        }
        lua_settop(state.L(), 0);
        EXPECT_EQ(logs.Count("Lua function " + path + " not exists"), c.found ? 0 : 1) << path;
        EXPECT_EQ(logs.Count("not exists"), misses + (c.found ? 0 : 1)) << path;
    }
    // The count stays at 1, from the earlier logged miss of the same path, since this one is told
    // to keep quiet.
    EXPECT_FALSE(state.PushModuleFunction("Nope", "Hit", false));
    EXPECT_EQ(logs.Count("Lua function Nope.Hit not exists"), 1);
    EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST_F(StateTest, CallPathCallsWhatIsThereWarnsOnAMissAndThrowsTheScriptsError) {
    // Hit returns a value on purpose: CallPath gives back only whether something was called, and
    // the empty stack at the end shows that 'dropped' was removed.
    state.DoString("Hits = 0 Game = {Mod = {}} function Game.Mod.Hit() Hits = Hits + 1 return 'dropped' end "
                   "function Game.Mod.Boom() error('boom', 0) end Game.NotATable = 3");
    EXPECT_TRUE(state.CallPath("Game.Mod.Hit"));
    EXPECT_EQ(state.DoString("return Hits").at(0).As<int>(), 1);
    // Four kinds of miss: an unknown first name, a step through a number, a path that ends at a
    // table, and a missing last name.
    for (const char* miss : {"Nope.Really", "Game.NotATable.Hit", "Game.Mod", "Game.Mod.None"}) {
        EXPECT_FALSE(state.CallPath(miss)) << miss;
        EXPECT_EQ(logs.Count(std::string("Lua function ") + miss + " not exists"), 1) << miss;
    }
    try {
        state.CallPath("Game.Mod.Boom");
        FAIL();
    } catch (const luab::ScriptError& e) {
        EXPECT_STREQ(e.what(), "boom");
    }
    EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST_F(StateTest, CppExceptionInARegisteredFunctionBecomesAScriptError) {
    {
        luab::Registrar r(state);
        // The exception must not pass through Lua's own frames. It becomes an ordinary Lua error
        // that a script can catch with pcall, with the text unchanged.
        r.Function("Throws", [](std::string what) -> int { throw std::runtime_error("native " + what); });
        // The ScriptError of the inner DoString turns back into a Lua error for the outer script,
        // with "inner" intact. On success the function returns the number of results, 3 for
        // 'return 1, 2, 3'.
        r.Function("Reenter", [this](std::string chunk) {
            // A nested unprotected call from inside a registered function.
            return state.DoString(chunk).size();
        });
    }
    EXPECT_EQ(Eval<std::string>("local ok, e = pcall(Throws, 'failure') return e"), "native failure");
    EXPECT_EQ(Eval<std::string>("local ok, e = pcall(Reenter, 'error(\"inner\", 0)') return e"), "inner");
    EXPECT_EQ(Eval<int>("return Reenter('return 1, 2, 3')"), 3);
}

TEST_F(StateTest, TypeMismatchNamesTheArgument) {
    {
        luab::Registrar r(state);
        r.Function("Add", [](int a, int b) { return a + b; });
        r.Function("Flag", [](bool b) { return !b; });
    }
    EXPECT_EQ(Eval<int>("return Add(2, 3)"), 5);
    // Through pcall only the position and the types are checked; the direct call to Flag below
    // also checks the function's name.
    std::string viaPcall = Eval<std::string>("local ok, e = pcall(Add, 1, 'x') return e");
    EXPECT_NE(viaPcall.find("bad argument #2"), std::string::npos) << viaPcall;
    EXPECT_NE(viaPcall.find("(integer expected, got string)"), std::string::npos) << viaPcall;
    // nil is refused for a bool parameter, although Lua itself treats nil as false in a condition.
    std::string e = ErrorOf("Flag(nil)");
    EXPECT_NE(e.find("bad argument #1 to 'Flag' (boolean expected, got nil)"), std::string::npos) << e;
}

TEST_F(StateTest, ConversionsRoundTrip) {
    {
        luab::Registrar r(state);
        r.Function("EchoBytes", [](std::string s) { return s; });
        r.Function("Doubled", [](std::vector<int> v) {
            for (int& x : v) x *= 2;
            return v;
        });
        r.Function("Shift", [](base::Vector3 v) { return base::Vector3(v.x + 1, v.y, v.z); });
        r.Function("Tint", [](base::Color c) { return c * 0.5f; });
        r.Function("Area", [](base::Rect rc) { return rc.width * rc.height; });
        r.Function("Half", [](base::Vector2 v) { return v / 2.0f; });
        r.Function("Big", [](int64_t x) { return x + 1; });
        r.Function("Maybe", [](std::optional<std::string> s) { return s.value_or("none"); });
    }
    // The Lua string holds a zero byte in the middle. The expected value is built with its length,
    // 3, because a plain literal would end at that byte.
    EXPECT_EQ(Eval<std::string>("return EchoBytes('a\\0b')"), std::string("a\0b", 3));
    // {1, 2, 3} comes back as {2, 4, 6}: length 3, then the first and third values, 2 and 6.
    EXPECT_EQ(Eval<std::string>("local t = Doubled({1, 2, 3}) return #t .. ':' .. t[1] .. t[3]"), "3:26");
    EXPECT_EQ(Eval<std::string>("return tostring(Shift(Vector3.New(1, 2, 3)))"), "(2.00, 2.00, 3.00)");
    EXPECT_EQ(Eval<double>("return Tint(Color.New(1, 1, 1, 1)).a"), 0.5);
    EXPECT_EQ(Eval<double>("return Area(Rect.New(0, 0, 2, 3))"), 6);
    EXPECT_TRUE(Eval<bool>("return Half(Vector2.New(2, 4)) == Vector2.New(1, 2)"));
    // nil becomes an empty optional and gives "none"; 'x' passes through, and the two join to
    // "nonex".
    EXPECT_EQ(Eval<std::string>("return Maybe(nil) .. Maybe('x')"), "nonex");
    // 2^53 and below stay numbers; beyond, int64 cdata both ways.
    EXPECT_EQ(Eval<std::string>("return type(Big(41))"), "number");
    // 2^62 + 1 has more digits than a double can hold, so the last digit, 5, shows that no step
    // went through a Lua number.
    EXPECT_EQ(Eval<std::string>("return int64.tostring(Big(int64.new(2)^62))"), "4611686018427387905");
    EXPECT_EQ(Eval<int64_t>("return int64.new(-9007199254740992) - 1"), -9007199254740993LL);
    // The result decides the type: 9007199254740991 + 1 is exactly 2^53 and stays a number, while
    // the next line's result, 2^53 + 1, is past the limit.
    EXPECT_EQ(Eval<std::string>("return type(Big(9007199254740991))"), "number");
    EXPECT_EQ(Eval<std::string>("return int64.tostring(Big(9007199254740992))"), "9007199254740993");
}

TEST_F(StateTest, ReleaseQueueFreesOnProcessAndIsANoOpAfterClose) {
    int before = state.LiveRefCount();
    auto results = state.DoString("return function() end, {}");
    // Each of the two results holds one reference.
    EXPECT_EQ(state.LiveRefCount(), before + 2);
    luab::LuaFunction fn(results[0]);
    // fn still holds the function, so only the table's reference is given up: the count falls by
    // one and one entry waits in the queue.
    results.clear();
    EXPECT_EQ(state.LiveRefCount(), before + 1);
    // The released slot is still taken until the queue is processed.
    EXPECT_EQ(state.Life()->releaseQueue.size(), 1u);
    state.ProcessReleaseQueue();
    EXPECT_TRUE(state.Life()->releaseQueue.empty());

    bool closed = false;
    // The callback is expected to have run by the time Close returns.
    state.OnClose([&] { closed = true; });
    state.Close();
    EXPECT_TRUE(closed);
    // Handles may outlive the state. After Close they report themselves invalid, and Call and
    // DoString throw, whereas PCallMethod just answers that nothing ran.
    EXPECT_FALSE(fn.IsValid());
    EXPECT_THROW(fn.Call(), luab::ScriptError);
    EXPECT_THROW(state.DoString("return 1"), luab::ScriptError);
    EXPECT_FALSE(luab::PCallMethod(state, fn, "x").ran);
    fn.Reset();  // no-op release
    // Closing a second time must be harmless.
    state.Close();
}

TEST_F(StateTest, FullGcCounts) {
    state.FullGc();
    state.FullGc();
    EXPECT_EQ(state.FullGcCount(), 2);
}

TEST_F(StateTest, BaseScripts) {
    // Only nil is null here; an empty table and 0 are not.
    EXPECT_TRUE(Eval<bool>("return IsNull(nil) and not IsNull({}) and not IsNull(0)"));
    EXPECT_EQ(Eval<double>("return (Vector3.New(3, 4, 0)).magnitude"), 5);
    EXPECT_EQ(Eval<double>("return Vector2.zero.x + Vector2.one.y"), 1);
    // A quarter turn about y takes forward, (0, 0, 1), to (1, 0, 0).
    EXPECT_EQ(Eval<std::string>("return tostring(Quaternion.Euler(0, 90, 0) * Vector3.forward)"), "(1.00, 0.00, 0.00)");
    // Adding 0.5 before floor rounds to the nearest whole number, since the way from angles to a
    // quaternion and back need not give exactly 20.
    EXPECT_EQ(Eval<int>("return math.floor(Quaternion.Euler(10, 20, 30).eulerAngles.y + 0.5)"), 20);
    EXPECT_TRUE(Eval<bool>("return Rect.New(0, 0, 2, 2):Contains(Vector2.New(1, 1))"));
    // Red's r is 1, and a colour made without an alpha gets 1, so the sum is 2.
    EXPECT_EQ(Eval<double>("return Color.red.r + Color.New(0, 0, 0).a"), 2);
    // The arguments are joined with a space, which is why the log is searched for "careful 1".
    state.DoString("ScriptLog.Warning('careful', 1)");
    EXPECT_EQ(logs.Count(base::LogLevel::Warning, "careful 1"), 1);
}

// Names come from a cache keyed by the characters' address: whatever the address, a push
// must give exactly the characters there, also once entries have been evicted or reused.
TEST_F(StateTest, PushedNamesAreTheirOwnCharacters) {
    lua_State* L = state.L();
    // Reads the string with its length and copies it before the pop, because Lua may free the
    // characters once the value is off the stack.
    auto pushed = [&](std::string_view name) {
        state.PushName(L, name);
        size_t size = 0;
        const char* s = lua_tolstring(L, -1, &size);
        std::string text(s, size);
        lua_pop(L, 1);
        return text;
    };
    // More names than the cache holds, each pushed twice in two rounds, so that every entry
    // is both hit and evicted.
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i) names.push_back("name" + std::to_string(i));
    for (int round = 0; round < 2; ++round)
        for (const std::string& name : names) {
            ASSERT_EQ(pushed(name), name);
            ASSERT_EQ(pushed(name), name);
        }
    // The same address with other characters, of the same and of another length.
    std::string buffer = "OnOpen";
    EXPECT_EQ(pushed(buffer), "OnOpen");
    // Replacing six characters by six leaves the buffer where it was, so the address alone can't
    // tell the two names apart.
    buffer.replace(0, 6, "OnShut");
    EXPECT_EQ(pushed(buffer), "OnShut");
    // Same address and same first characters, but only four of them: the length has to be compared
    // as well.
    EXPECT_EQ(pushed(std::string_view(buffer).substr(0, 4)), "OnSh");
    // Longer than an entry keeps, and empty.
    std::string longName(100, 'x');
    EXPECT_EQ(pushed(longName), longName);
    // The second push would show a first one that had been stored cut short.
    EXPECT_EQ(pushed(longName), longName);
    EXPECT_EQ(pushed(""), "");
}

TEST_F(StateTest, BeatsRunHandlersWithSelfAndKeepGoingPastAFailure) {
    // obj is passed along with its method and arrives as self. bad stands between the other two,
    // so "plain" in the result proves that the beat went on after the failure.
    state.DoString("calls = {} "
                   "local obj = {name = 'obj'} "
                   "function obj.Tick(self) calls[#calls + 1] = self.name end "
                   "local function bad() error('handler failed', 0) end "
                   "local function plain() calls[#calls + 1] = 'plain' end "
                   "UpdateBeat:Add(obj.Tick, obj) UpdateBeat:Add(bad) UpdateBeat:Add(plain) "
                   "removeMe = plain");
    luab::LuaFunction update = state.GetFunction("Update");
    try {
        // The error is thrown only after all handlers have run, with the name of the beat in front
        // of it.
        update.Call(0.5, 0.5);
        FAIL();
    } catch (const luab::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("UpdateBeat: handler failed"), std::string::npos);
    }
    // This was the first update, with a step of 0.5, hence frame 1 and time 0.5.
    EXPECT_EQ(Eval<std::string>("return table.concat(calls, ',') .. ' ' .. Time.frameCount .. ' ' .. Time.time"),
              "obj,plain 1 0.5");
    // The handlers look calls up as a global each time, so they write into the new table. bad is
    // still registered, so the next update throws again, and only obj is noted.
    state.DoString("UpdateBeat:Remove(removeMe) calls = {}");
    EXPECT_THROW(update.Call(0.5, 0.5), luab::ScriptError);
    EXPECT_EQ(Eval<std::string>("return table.concat(calls, ',')"), "obj");
}

}  // namespace
