#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/base/LogChannel.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaState.h"
#include "tests/support/LogCapture.h"

// A started state over its own log, with the stack checked balanced at the end.
class LuaFixture : public ::testing::Test {
protected:
    LuaFixture() : logs(log), state(log) {
        state.OpenLibs();
        state.Start();
    }
    void TearDown() override {
        if (!state.IsClosed()) {
            EXPECT_EQ(lua_gettop(state.L()), 0);
        }
    }

    // First result of a chunk converted to T.
    template <typename T>
    T Eval(const std::string& chunk) {
        auto results = state.DoString(chunk);
        EXPECT_FALSE(results.empty()) << chunk;
        if (results.empty()) return T{};
        std::optional<T> v = results[0].As<T>();
        EXPECT_TRUE(v.has_value()) << chunk;
        return v.value_or(T{});
    }
    // The message of the ScriptError the chunk raises, "" when it does not.
    std::string ErrorOf(const std::string& chunk) {
        try {
            state.DoString(chunk);
        } catch (const luab::ScriptError& e) {
            return e.what();
        }
        return "";
    }

    base::LogChannel log{"lua-test"};
    testsupport::LogCapture logs;
    luab::LuaState state;
};
