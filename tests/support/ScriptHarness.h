#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaState.h"
#include "scripting/LuaComponent.h"
#include "tests/support/FrameworkHarness.h"

namespace testsupport {

// A FrameworkHarness whose boot object also carries a LuaComponent (child "Lua") and a
// SpineComponent (child "Spine"), started:
// the first frame has run Init. With `startVm` the state is started too, the base scripts
// being served from the cache like every script. Scripts go straight into the cache with
// AddScript. At the end the stack must be empty and, once the release queue has run, no
// script reference may be held beyond the ones announced with AllowLiveRefs.
class ScriptHarness {
public:
    explicit ScriptHarness(FrameworkSetup setup = {}, bool startVm = true);
    ~ScriptHarness();
    ScriptHarness(const ScriptHarness&) = delete;
    ScriptHarness& operator=(const ScriptHarness&) = delete;

    FrameworkHarness& Framework() { return *m_Framework; }
    // The framework log (where "Lua exception" lines go) and the engine log (the binding's).
    LogCapture& Logs() { return m_Framework->Logs(); }
    LogCapture& EngineLogs() { return m_Framework->Engine().Logs(); }
    GameMain::Runtime::LuaComponent& Lua() { return *m_Lua; }
    luab::LuaState& State() { return *m_Lua->LuaState(); }
    lua_State* L() { return m_Lua->LuaState()->L(); }
    void Step(int frames = 1) { m_Framework->Step(frames); }

    void AddScript(const std::string& key, const std::string& text) { m_Lua->CacheScript(key, text); }
    void StartVm() { m_Lua->StartLuaVM(); }

    // Runs a chunk unprotected; a script error fails the test.
    void Run(const std::string& chunk);
    // The chunk's first result as T.
    template <typename T>
    T Eval(const std::string& chunk) {
        std::vector<luab::LuaRef> results;
        try {
            results = State().DoString(chunk);
        } catch (const luab::ScriptError& e) {
            ADD_FAILURE() << chunk << ": " << e.what();
            return T{};
        }
        EXPECT_FALSE(results.empty()) << chunk;
        if (results.empty()) return T{};
        std::optional<T> v = results[0].As<T>();
        EXPECT_TRUE(v.has_value()) << chunk;
        return v.value_or(T{});
    }
    // The message of the ScriptError the chunk raises, "" when it does not.
    std::string ErrorOf(const std::string& chunk);

    void AllowLiveRefs(int count) { m_AllowedRefs = count; }

private:
    std::unique_ptr<FrameworkHarness> m_Framework;
    eng::Ref<GameMain::Runtime::LuaComponent> m_Lua;
    int m_AllowedRefs = 0;
};

}  // namespace testsupport
