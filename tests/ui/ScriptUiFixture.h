#pragma once
#include <lua.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaRef.h"
#include "tests/support/ScriptHarness.h"
#include "tests/support/UiLayout.h"

namespace uitest {

// A script host, a root canvas for the test's objects and a script-side journal: scripts
// append lines to the global table `calls`, which Calls() hands back and clears. The canvas
// goes (and the references its components hold with it) before the harness checks them.
class ScriptUiFixture : public ::testing::Test {
protected:
    testsupport::ScriptHarness h;
    eng::GameObject* canvas = testsupport::UiLayout::MakeCanvas("Canvas");

    ScriptUiFixture() { h.Run("calls = {} function note(line) calls[#calls + 1] = line end"); }
    void TearDown() override {
        eng::GameObject::Destroy(canvas);
        h.Run("calls = nil collectgarbage()");
        h.Step(2);
    }

    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        int n = h.Eval<int>("return #calls");
        for (int i = 1; i <= n; ++i) out.push_back(h.Eval<std::string>("return calls[" + std::to_string(i) + "]"));
        h.Run("calls = {}");
        return out;
    }
    // Makes `value` the script global `name`.
    template <typename T>
    void SetGlobal(const char* name, const T& value) {
        luab::Push(h.L(), value);
        lua_setglobal(h.L(), name);
    }
    luab::LuaRef Value(const std::string& expression) { return h.State().DoString("return " + expression).at(0); }
    static eng::RectTransform* Rect(eng::GameObject* go) { return testsupport::UiLayout::Rect(*go); }
};

}  // namespace uitest
