/*
 * Puts the script component and the skeleton registry under the framework's root, steps one frame
 * and only then starts the script state if asked. Run turns a script error into a test failure,
 * while ErrorOf hands its message back to the caller.
 */
#include "tests/support/ScriptHarness.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "scripting/SpineComponent.h"

namespace testsupport {

ScriptHarness::ScriptHarness(FrameworkSetup setup, bool startVm)
    : m_Framework(std::make_unique<FrameworkHarness>(std::move(setup))) {
    eng::GameObject* child = eng::GameObject::Create("Lua", m_Framework->Root()->GetTransform());
    m_Lua = eng::Ref<GameMain::Runtime::LuaComponent>(child->AddComponent<GameMain::Runtime::LuaComponent>());
    // The skeleton registry, as the boot scene has it.
    eng::GameObject::Create("Spine", m_Framework->Root()->GetTransform())->AddComponent<GameMain::Runtime::SpineComponent>();
    Step();
    if (startVm) StartVm();
}

ScriptHarness::~ScriptHarness() {
    // Without a component or a state there is nothing to check, and only the framework is torn
    // down.
    if (luab::LuaState* state = m_Lua ? m_Lua->LuaState() : nullptr) {
        EXPECT_EQ(lua_gettop(state->L()), 0) << "the stack was left unbalanced";
        // References already queued for release must go first, or the count below would include
        // them.
        state->ProcessReleaseQueue();
        EXPECT_EQ(state->LiveRefCount(), m_AllowedRefs) << "script references still held at teardown";
    }
    m_Framework.reset();
}

void ScriptHarness::Run(const std::string& chunk) {
    try {
        State().DoString(chunk);
    } catch (const luab::ScriptError& e) {
        ADD_FAILURE() << chunk << ": " << e.what();
    }
}

std::string ScriptHarness::ErrorOf(const std::string& chunk) {
    try {
        State().DoString(chunk);
    } catch (const luab::ScriptError& e) {
        return e.what();
    }
    return "";
}

}  // namespace testsupport
