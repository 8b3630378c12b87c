/*
 * Checks the calls from C++ into Lua: which of them catch script errors, what they return, and
 * whether they leave the Lua stack as they found it. The fixture defines tables and a record
 * function in the script state; calls made from C++ write their arguments to a Lua log, which the
 * tests read back and empty. Protected calls turn a script error into one "Lua exception" log
 * line, while CallMethod and DoFile let it reach the caller as a ScriptError.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/lua/Registrar.h"
#include "scripting/LuaComponent.h"
#include "shell/GameEntry.h"
#include "tests/support/ScriptHarness.h"

using GameMain::Runtime::GameEntry;
using GameMain::Runtime::LuaComponent;
using testsupport::ScriptHarness;

namespace {

class CallsTest : public ::testing::Test {
protected:
    CallsTest() {
        // record counts its arguments with select('#'), so nil arguments, even trailing ones, are
        // kept and written as "nil". Form holds plain functions, Object finds OnShow only through
        // its metatable, and Angry raises an error on the lookup of any missing key, before there
        // is a function to call.
        h.Run("log = {} "
              "function record(...) local n = select('#', ...) local parts = {} "
              "  for i = 1, n do parts[i] = tostring((select(i, ...))) end log[#log + 1] = table.concat(parts, ',') end "
              "Form = {name = 'form'} "
              "function Form.OnOpen(self, a, b) record(self.name, a, b) end "
              "function Form.Fail(self) error('form failed') end "
              "Form.NotAFunction = 5 "
              "Class = {} Class.__index = Class "
              "function Class:OnShow(x) record('method', self.tag, x) end "
              "Object = setmetatable({tag = 'obj'}, Class) "
              "Angry = setmetatable({}, {__index = function() error('index failed') end})");
    }
    // Evaluates the text as an expression, so "nil" and "42" work as well as the names of globals.
    luab::LuaRef Global(const std::string& name) { return h.State().DoString("return " + name).at(0); }
    // Empties the log as it reads it, so each check sees only what was recorded since the last
    // one.
    std::string TakeLog() { return h.Eval<std::string>("local s = table.concat(log, ' ') log = {} return s"); }

    ScriptHarness h;
};

TEST_F(CallsTest, SafeCallCases) {
    struct Case {
        const char* table;
        const char* name;
        const char* logged;  // what the script recorded
        int exceptions;      // "Lua exception" lines
        bool ran;            // what SafeCall answers: the function ran to its end
    };
    // SafeCall passes just the arguments it is given and doesn't add the table as self. Each case
    // passes Form first, so Object's OnShow gets Form as self, finds no tag there and records
    // "method,nil,1"; the extra "two" is dropped by Lua. A missing function, a value that isn't a
    // function and a table that isn't a table all answer false without a log line.
    for (Case c : {Case{"Form", "OnOpen", "form,1,two", 0, true}, Case{"Form", "Missing", "", 0, false},
                   Case{"nil", "OnOpen", "", 0, false}, Case{"42", "OnOpen", "", 0, false},
                   Case{"Form", "NotAFunction", "", 0, false},
                   // Found through the metatable, or not found there.
                   Case{"Object", "OnShow", "method,nil,1", 0, true}, Case{"Object", "Missing", "", 0, false},
                   Case{"Form", "Fail", "", 1, false}, Case{"Angry", "OnOpen", "", 1, false}}) {
        h.Logs().Clear();
        luab::LuaRef table = Global(c.table);
        int top = lua_gettop(h.L());
        EXPECT_EQ(h.Lua().SafeCall(table, c.name, Global("Form"), 1, std::string("two")), c.ran) << c.table << "." << c.name;
        // The stack must be level after failures too, or repeated failing calls would fill it.
        EXPECT_EQ(lua_gettop(h.L()), top) << c.table << "." << c.name;
        EXPECT_EQ(TakeLog(), c.logged) << c.table << "." << c.name;
        EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "Lua exception : "), c.exceptions) << c.table << "." << c.name;
        // The total equals the exceptions, so no other line of any level was written.
        EXPECT_EQ(static_cast<int>(h.Logs().All().size()), c.exceptions) << c.table << "." << c.name;
    }
    // The log is cleared at the start of each case, so what remains is from the last one, Angry,
    // whose error comes from the lookup itself.
    std::vector<std::string> lines = h.Logs().Lines(base::LogLevel::Error);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("index failed"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("stack traceback"), std::string::npos) << lines[0];
    // {1}, the host's stack trace, is empty behind the kept separator.
    EXPECT_EQ(lines[0].substr(lines[0].size() - 2), "\n ");
}

TEST_F(CallsTest, ArgumentsArriveInOrderWithTheirTypes) {
    eng::GameObject* go = eng::GameObject::Create("Thing");
    luab::LuaRef object = Global("Object");
    h.Lua().SafeCall(object, "OnShow", object, base::Vector2{1, 2});
    // Only the start is compared, since the text form of the vector is not what this test is
    // about.
    EXPECT_EQ(h.Eval<std::string>("return log[1]:match('^method,obj,')"), "method,obj,");
    h.Run("log = {}");
    // Looking the function up in _G calls a plain global. The empty reference at the end arrives
    // as nil and still counts as an argument.
    h.Lua().SafeCall(Global("_G"), "record", 1, 2.5, true, std::string("s"), go, luab::LuaRef());
    EXPECT_EQ(TakeLog(), "1,2.5,true,s,Thing (Engine.GameObject),nil");
    // The vector must carry the script's own Vector2 as its metatable, so that scripts can use it
    // like one they made.
    h.Run("function CheckTypes(t, v, o) record(type(t), getmetatable(v) == Vector2, v.y, tostring(o == o)) end");
    h.Lua().SafeCall(Global("_G"), "CheckTypes", Global("Form"), base::Vector2{3, 4}, go);
    EXPECT_EQ(TakeLog(), "table,true,4,true");
}

TEST_F(CallsTest, NestedProtectedCallsLeaveTheStackBalanced) {
    LuaComponent& lua = h.Lua();
    {
        luab::Registrar r(h.State());
        // Called from Lua, this makes two more protected calls, the second of which fails. The
        // failure has to end in that inner call and not unwind Outer, which is still running below
        // it.
        r.Function("CallBack", [&lua](luab::LuaRef table, std::string name) {
            lua.SafeCall(table, name, table);
            lua.SafeCall(table, "Fail", table);
            return lua_gettop(lua.LuaState()->L());
        });
    }
    h.Run("Inner = {} function Inner.Go(self) record('inner') end function Inner.Fail(self) error('inner failed') end "
          "function Outer(self) record('outer', CallBack(Inner, 'Go') >= 0) end");
    int top = lua_gettop(h.L());
    h.Lua().SafeCall(Global("_G"), "Outer", 0);
    EXPECT_EQ(lua_gettop(h.L()), top);
    // "inner" comes first because Lua evaluates CallBack, an argument of record, before record
    // runs. The "true" shows that Outer went on after the inner failure.
    EXPECT_EQ(TakeLog(), "inner outer,true");
    EXPECT_EQ(h.Logs().Count("inner failed"), 1);
}

TEST_F(CallsTest, CallMethodIsUnprotected) {
    h.Run("GameMain = {} function GameMain.Sum(a, b) return a + b, 'done' end "
          "function GameMain.Boom() error('boom') end");
    auto results = h.Lua().CallMethod("GameMain", "Sum", 2, 3);
    ASSERT_TRUE(results.has_value());
    ASSERT_EQ(results->size(), 2u);
    EXPECT_EQ((*results)[0].As<int>(), 5);
    EXPECT_EQ((*results)[1].As<std::string>(), "done");
    // A missing function gives no value and an engine log line, which keeps it apart from a
    // function that ran and from one that threw.
    EXPECT_FALSE(h.Lua().CallMethod("GameMain", "Nope").has_value());
    EXPECT_EQ(h.EngineLogs().Count("Lua function GameMain.Nope not exists"), 1);
    EXPECT_THROW(h.Lua().CallMethod("GameMain", "Boom"), luab::ScriptError);
    EXPECT_EQ(h.Logs().Count("Lua exception"), 0);
    // Also covers the call that threw: unwinding must have cleared the stack.
    EXPECT_EQ(lua_gettop(h.L()), 0);
}

TEST_F(CallsTest, SafeDoStringCases) {
    h.Lua().SafeDoString("ran = true");
    EXPECT_TRUE(h.Eval<bool>("return ran"));
    h.Lua().SafeDoString("error('plain failed')");
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "Lua exception : "), 1);

    luab::LuaTable made = h.Lua().SafeDoString<luab::LuaTable>("return {x = 7}", "");
    EXPECT_TRUE(made.IsValid());
    EXPECT_EQ(made.Get<int>("x"), 7);
    luab::LuaTable failed = h.Lua().SafeDoString<luab::LuaTable>("error('typed failed')", "Named");
    EXPECT_FALSE(failed.IsValid());
    // The chunk name given to SafeDoString appears in the message, so a failure can be traced to
    // its source.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "Lua exception : [string \"Named\"]:1: typed failed"), 1);
    // A result that can't be converted gives the default value of the type, here 0, and doesn't
    // throw.
    EXPECT_EQ(h.Lua().SafeDoString<int>("return 'not a number'", "x"), 0);
    EXPECT_EQ(lua_gettop(h.L()), 0);
}

TEST_F(CallsTest, RequireNewTakesTheNameAsAValue) {
    // The dots of the module name stand for the folders of this path. SafeRequireNew returns what
    // the module's New makes, not the module table, hence the check on kind.
    h.AddScript("UI/Form/View/LoginView.lua",
                "local V = {} V.__index = V function V.New() return setmetatable({kind = 'login'}, V) end return V");
    luab::LuaTable view = h.Lua().SafeRequireNew("UI.Form.View.LoginView");
    ASSERT_TRUE(view.IsValid());
    EXPECT_EQ(view.Get<std::string>("kind"), "login");
    // A name that would break out of a quoted string is only ever a module name.
    h.Logs().Clear();
    EXPECT_FALSE(h.Lua().SafeRequireNew("x\"); injected = true; --").IsValid());
    EXPECT_TRUE(h.Eval<bool>("return injected == nil"));
    // The whole text fails as the name of a module that doesn't exist, which logs a single
    // exception.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "Lua exception : "), 1);
    EXPECT_EQ(h.Logs().Count("not loaded."), 1);
}

TEST(CallsWithoutState, NothingRunsAndNothingThrows) {
    testsupport::FrameworkHarness fw;
    // Not started: the component has no state yet.
    auto* lua = eng::GameObject::Create("Lua", fw.Root()->GetTransform())->AddComponent<LuaComponent>();
    EXPECT_EQ(lua->LuaState(), nullptr);
    EXPECT_FALSE(lua->CallMethod("GameMain", "OnInitOK").has_value());
    // This and the next call have no result to check; an exception from either would fail the
    // test.
    lua->SafeCall(luab::LuaRef(), "OnOpen", 1);
    lua->SafeDoString("x = 1");
    EXPECT_FALSE(lua->SafeDoString<luab::LuaTable>("return {}", "").IsValid());
    // Unlike the calls above, DoFile reports the missing state by throwing, so callers that may
    // run before the start must expect it.
    EXPECT_THROW(lua->DoFile("Base/Common/GameMain"), luab::ScriptError);
}

}  // namespace
