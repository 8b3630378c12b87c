#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "tests/support/FrameworkHarness.h"

namespace fw {
class Fsm;
}
namespace GameMain::Runtime {
class LuaComponent;
}

namespace shelltest {

// The start-up from preloading on: a framework with the boot scene's update screen, a
// script host (child "Lua") and the procedures from ProcedurePreload to the scene changes.
// Nothing has run until the first Step.
class StartFixture {
public:
    static constexpr const char* Preload = "GameMain.Runtime.ProcedurePreload";
    static constexpr const char* Lua = "GameMain.Runtime.ProcedureLua";

    explicit StartFixture(testsupport::FrameworkSetup setup, const std::string& entrance = Preload);
    ~StartFixture();

    testsupport::FrameworkHarness& H() { return *m_H; }
    GameMain::Runtime::LuaComponent& Script() { return *m_Lua; }
    void Step(int frames = 1) { m_H->Step(frames); }
    // The current procedure's registered name.
    std::string Current() const;
    fw::Fsm& Machine() const;
    // The update screen's failure panel is up.
    bool FailureShown() const;

    // The preloaded configuration, English dictionary and font.
    static testsupport::FrameworkSetup& AddPreloadFiles(testsupport::FrameworkSetup& setup);
    // The script asset list naming `scripts` (paths without ".bytes"), each stored with ".bytes".
    static testsupport::FrameworkSetup& AddScripts(testsupport::FrameworkSetup& setup,
                                                   const std::vector<std::pair<std::string, std::string>>& scripts);
    // The asset path of a script under the script root, e.g. "Base/Common/GameMain.lua".
    static std::string ScriptPath(const std::string& key);

private:
    std::unique_ptr<testsupport::FrameworkHarness> m_H;
    eng::Ref<GameMain::Runtime::LuaComponent> m_Lua;
};

}  // namespace shelltest
