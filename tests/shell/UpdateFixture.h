/*
 * Runs a start-up against a local update server, with a counting procedure in the place of
 * preloading. The constructor builds the harness and then wires the update screen by hand, with
 * its panels hidden. A test calls Run to reach the next stopping point, asks which one it was,
 * calls Confirm if the confirm panel waits, and calls Run again. The state queries read the panels
 * and one static counter, so they describe the latest fixture built.
 */
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/ProcedureTypes.h"
#include "shell/CheckVersionComponent.h"
#include "shell/VideoComponent.h"
#include "shell/WebComponent.h"
#include "tests/platform/framework/UpdateServer.h"
#include "tests/support/FrameworkHarness.h"

namespace updatetest {

// Stands in for preloading: the launch ends where it is entered.
class PreloadStandIn final : public fw::Procedure {
public:
    // Shared by all fixtures and set to zero by each UpdateFixture constructor, so building a
    // second one also clears what the first would report.
    static inline int entered = 0;
    void OnEnter(fw::Fsm&) override { ++entered; }
};

// One launch of the player's start-up, from ProcedureLaunch through the bridge and the
// version check, against the development server, on a device folder that outlives it.
class UpdateFixture {
public:
    UpdateFixture(UpdateServer& server, const fs::path& device, int resourceMode = 2,
         const std::string& bridgePath = "/bridge.json")
        : h(Setup(server, device, resourceMode, bridgePath)) {
        fw::ProcedureTypes::Register<PreloadStandIn>("GameMain.Runtime.ProcedurePreload");
        PreloadStandIn::entered = 0;
        eng::Transform* root = h.Root()->GetTransform();
        web = eng::GameObject::Create("Web", root)->AddComponent<GameMain::Runtime::WebComponent>();
        video = eng::GameObject::Create("Video", root)->AddComponent<GameMain::Runtime::VideoComponent>();
        screen = eng::GameObject::Create("CheckVersion", root)->AddComponent<GameMain::Runtime::CheckVersionComponent>();
        auto panel = [&](const char* name) {
            return eng::Ref<eng::GameObject>(eng::GameObject::Create(name, screen->GetGameObject()->GetTransform()));
        };
        screen->getVersionDataObj = panel("getVersionData");
        screen->updateResStartObj = panel("updateResStart");
        screen->updateApkStartObj = panel("updateApkStart");
        screen->forceUpdateObj = panel("forceUpdate");
        screen->resServerErrorObj = panel("resServerError");
        screen->logicServerErrorObj = panel("logicServerError");
        screen->localNetErrorObj = panel("localNetError");
        // A panel left active would make Run stop at once, for example with Failed true before the
        // launch had done anything. The text objects made below stay active, since no query looks
        // at them.
        for (auto* p : {&screen->getVersionDataObj, &screen->updateResStartObj, &screen->updateApkStartObj,
                        &screen->forceUpdateObj, &screen->resServerErrorObj, &screen->logicServerErrorObj,
                        &screen->localNetErrorObj})
            p->Get()->SetActive(false);
        screen->updateResInfo = eng::Ref<eng::Text>(panel("updateResInfo")->AddComponent<eng::Text>());
        screen->updateResSpeed = eng::Ref<eng::Text>(panel("updateResSpeed")->AddComponent<eng::Text>());
        screen->verText = eng::Ref<eng::Text>(panel("verText")->AddComponent<eng::Text>());
    }

    // Static because it runs in the initializer of h, the first member, before the others are
    // constructed.
    static testsupport::FrameworkSetup Setup(UpdateServer& server, const fs::path& device, int resourceMode,
                                             const std::string& bridgePath) {
        fs::create_directories(device);
        testsupport::FrameworkSetup setup;
        // The lambda copies device, so it doesn't depend on the caller's path when the harness
        // applies the configuration.
        setup.Configure([device](eng::EngineConfig& config) { config.persistentRoot = device.string(); })
            .Procedures({"GameMain.Runtime.ProcedureLaunch", "GameMain.Runtime.ProcedureSplash",
                         "GameMain.Runtime.ProcedureCache", "GameMain.Runtime.ProcedureBridge",
                         "GameMain.Runtime.ProcedureCheckVersion", "GameMain.Runtime.ProcedurePreload"},
                        "GameMain.Runtime.ProcedureLaunch")
            .File("Assets/GameMain/Configs/BuildInfo.txt",
                  R"({"GameVersion":"1.0.0","InternalGameVersion":1,"Bridge":")" + server.Hotfix() + bridgePath +
                      R"("})")
            .BuiltinData({{"m_BuildInfoTextAsset", {{"asset", "Assets/GameMain/Configs/BuildInfo.txt"}}}})
            .Fields("ResourceModule", {{"m_ResourceMode", resourceMode}});
        return setup;
    }

    bool Preloaded() const { return PreloadStandIn::entered > 0; }
    // An empty reference counts as not shown, and so does an active panel below an inactive
    // parent.
    static bool Shown(const eng::Ref<eng::GameObject>& panel) {
        return panel.Get() && panel.Get()->ActiveInHierarchy();
    }
    // Both conditions are needed: a visible panel without a handler has nothing to confirm yet.
    // After Confirm, Run can get past this point only once one of the two has gone.
    bool Confirming() const { return Shown(screen->updateResStartObj) && screen->ResConfirm != nullptr; }
    bool Failed() const { return Shown(screen->resServerErrorObj) || Shown(screen->localNetErrorObj); }
    bool Forced() const { return Shown(screen->forceUpdateObj); }
    // Runs until preloading starts, the confirm panel waits, or a failure or forced-update
    // panel shows.
    bool Run() { return StepUntil(h, [&] { return Preloaded() || Confirming() || Failed() || Forced(); }); }
    // Steps a few frames more to be sure nothing else happens.
    void Settle() { h.Step(30); }
    void Confirm() { screen->UpdateResourcesConfirm(); }

    // Declared first and so destroyed last. The raw pointers below refer to components in its
    // scene and don't own them; a test that destroys such an object must also stop using its
    // pointer.
    testsupport::FrameworkHarness h;
    GameMain::Runtime::WebComponent* web = nullptr;
    GameMain::Runtime::VideoComponent* video = nullptr;
    GameMain::Runtime::CheckVersionComponent* screen = nullptr;
};

}  // namespace updatetest
