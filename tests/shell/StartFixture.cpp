/*
 * Builds a framework harness that enters at preloading, or at another procedure the caller names,
 * and lets tests see how far it has got. A caller fills a FrameworkSetup first, perhaps with the
 * static helpers, and hands it to the constructor, which adds the procedures and creates the scene
 * objects. Step then runs the frames, and the queries look up the procedure module or the update
 * screen afresh on each call.
 */
#include "tests/shell/StartFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ProcedureModule.h"
#include "platform/framework/ProcedureTypes.h"
#include "scripting/LuaComponent.h"
#include "shell/CheckVersionComponent.h"
#include "shell/GameEntry.h"
#include "tests/shell/StartupScene.h"

namespace shelltest {

// The procedures must go into setup before it is moved into the harness, and the harness must
// exist before anything can be placed under its root.
StartFixture::StartFixture(testsupport::FrameworkSetup setup, const std::string& entrance) {
    std::vector<std::string> procedures = {Preload, Lua};
    for (const char* name : {"ProcedureGameMain", "ProcedureChangeSceneLoading", "ProcedureChangeSceneSingle",
                             "ProcedureChangeSceneMulti", "ProcedureChangeSceneRelogin", "ProcedureChangeSceneActive"})
        procedures.push_back(std::string("GameMain.Runtime.") + name);
    setup.Procedures(procedures, entrance);
    m_H = std::make_unique<testsupport::FrameworkHarness>(std::move(setup));
    AddStartupObjects(m_H->Root());
    eng::GameObject* child = eng::GameObject::Create("Lua", m_H->Root()->GetTransform());
    m_Lua = eng::Ref<GameMain::Runtime::LuaComponent>(child->AddComponent<GameMain::Runtime::LuaComponent>());
}

StartFixture::~StartFixture() = default;

// Gives an empty string while no procedure is current, so a test can compare the result without a
// null check.
std::string StartFixture::Current() const {
    fw::Procedure* current = fw::Modules::Get<fw::ProcedureModule>()->CurrentProcedure();
    return current ? fw::ProcedureTypes::NameOf(*current) : "";
}

fw::Fsm& StartFixture::Machine() const { return *fw::Modules::Get<fw::ProcedureModule>()->ProcedureFsm(); }

bool StartFixture::FailureShown() const {
    GameMain::Runtime::CheckVersionComponent* screen = GameMain::Runtime::GameEntry::CheckVersion();
    return screen->resServerErrorObj->ActiveSelf() || screen->localNetErrorObj->ActiveSelf();
}

testsupport::FrameworkSetup& StartFixture::AddPreloadFiles(testsupport::FrameworkSetup& setup) {
    return setup.File("Assets/GameMain/Configs/DefaultConfig.txt", "Scene.Login\t1\nGame.Name\tStart\n")
        .File("Assets/GameMain/Localization/English/Dictionaries/StaticText.txt",
              R"({"English": {"Start.Hello": "Hello"}})")
        .File("Assets/GameMain/Localization/English/Fonts/MainFont.otf", "start font");
}

std::string StartFixture::ScriptPath(const std::string& key) { return "Assets/GameMain/Lua/" + key; }

testsupport::FrameworkSetup& StartFixture::AddScripts(testsupport::FrameworkSetup& setup,
                                                  const std::vector<std::pair<std::string, std::string>>& scripts) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [path, text] : scripts) {
        list.push_back(path);
        setup.File(path + ".bytes", text);
    }
    return setup.File("Assets/GameMain/Configs/AssetLuaConfig.txt", nlohmann::ordered_json{{"list", list}}.dump());
}

}  // namespace shelltest
