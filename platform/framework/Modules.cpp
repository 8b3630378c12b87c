/*
 * Tracks the live framework components and carries out shutdown requests. Components enter and
 * leave through Register and Unregister, called from their Awake and OnDestroy. Shutdown only
 * records the request; RunShutdown performs it at the end of the frame.
 */
#include "platform/framework/Modules.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/StaticsRegistry.h"
#include "platform/engine/templates/Scenes.h"
#include "platform/framework/Log.h"

namespace fw {

namespace {

struct Registry {
    // Refs, so a destroyed component reads as null instead of dangling.
    std::vector<eng::Ref<ModuleComponent>> modules;
    std::optional<ShutdownType> pending;
    std::string bootScene;
};

Registry& State() {
    static Registry registry;
    // A static initializer runs once, so Reset is added a single time however often State is
    // called.
    static bool reset = eng::StaticsRegistry::Add([] { Modules::Reset(); });
    (void)reset;
    return registry;
}

}  // namespace

ModuleComponent* Modules::Find(const std::type_info& type) {
    for (const auto& ref : State().modules) {
        ModuleComponent* module = ref.Get();
        if (module && typeid(*module) == type) return module;
    }
    return nullptr;
}

bool Modules::Register(ModuleComponent* module) {
    if (!module) {
        Log::Error("Framework module is invalid.");
        return false;
    }
    Registry& state = State();
    // Dropping dead entries first makes the empty() test below mean that no live module is left.
    std::erase_if(state.modules, [](const auto& ref) { return ref.IsNull(); });
    if (Find(typeid(*module))) {
        Log::Error("Framework module type '{0}' is registered twice.", module->TypeName());
        return false;
    }
    // Only the first module sets the boot scene; it then stays until Reset, even if every module
    // leaves.
    if (state.modules.empty() && state.bootScene.empty() && module->GetGameObject()) {
        state.bootScene = eng::Scenes::PathOf(module->GetGameObject()->SceneHandle());
    }
    state.modules.emplace_back(module);
    return true;
}

void Modules::Unregister(ModuleComponent* module) {
    std::erase_if(State().modules, [module](const auto& ref) { return ref.IsNull() || ref.Get() == module; });
}

std::vector<ModuleComponent*> Modules::All() {
    std::vector<ModuleComponent*> out;
    for (const auto& ref : State().modules)
        if (ModuleComponent* module = ref.Get()) out.push_back(module);
    return out;
}

void Modules::Shutdown(ShutdownType type) {
    Registry& state = State();
    // One callback serves all requests of a frame: Restart followed by Quit schedules once and
    // quits.
    bool scheduled = state.pending.has_value();
    state.pending = type;
    if (scheduled) return;
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) {
        Log::Error("Shutdown requested without a running engine.");
        // Left set, it would make later requests look scheduled already, and none would ever run.
        state.pending.reset();
        return;
    }
    engine->RequestEndOfFrame(&Modules::RunShutdown);
}

std::optional<ShutdownType> Modules::PendingShutdown() { return State().pending; }

const std::string& Modules::BootScenePath() { return State().bootScene; }

void Modules::RunShutdown() {
    Registry& state = State();
    if (!state.pending) return;
    ShutdownType type = *state.pending;
    // Cleared before acting, so a request made during the shutdown can schedule its own callback.
    state.pending.reset();
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) return;
    switch (type) {
    case ShutdownType::None:
        Log::Info("Shutting the framework down.");
        // All() returns a separate list, so modules unregistering don't disturb this loop.
        for (ModuleComponent* module : All()) eng::GameObject::Destroy(module->GetGameObject());
        break;
    case ShutdownType::Restart: {
        Log::Info("Restarting the framework.");
        // Copied because ResetAll clears bootScene through Reset.
        std::string scene = state.bootScene;
        engine->DestroyAll(true);
        // Must precede the load, or it would wipe the registrations of the new scene's modules.
        eng::StaticsRegistry::ResetAll();
        if (scene.empty() || eng::Scenes::Load(scene) == 0) Log::Error("Can not reload boot scene '{0}'.", scene);
        break;
    }
    case ShutdownType::Quit:
        Log::Info("Quitting the framework.");
        engine->Quit();
        break;
    }
}

void Modules::Reset() {
    Registry& state = State();
    state.modules.clear();
    state.pending.reset();
    state.bootScene.clear();
}

}  // namespace fw
