#include "platform/framework/ModuleComponent.h"

#include "platform/engine/Dispatch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"

namespace fw {

void ModuleComponent::Awake() { Modules::Register(this); }

void ModuleComponent::OnDestroy() { Modules::Unregister(this); }

void ModuleComponent::AddStageHook(eng::Stage stage, int order, std::function<void()> fn) {
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) {
        Log::Error("'{0}' has no running engine to tick it.", TypeName());
        return;
    }
    // The hook outlives the component (OnDestroy may run while the engine itself is being
    // torn down, when hooks can no longer be removed), so it holds a Ref: a destroyed
    // component stops ticking at once.
    engine->AddStageHook(
        stage, order,
        [self = eng::Ref<ModuleComponent>(this), fn = std::move(fn)] {
            if (ModuleComponent* module = self.Get()) eng::Dispatch(eng::DispatchContext(module), fn);
        },
        TypeName());
}

}  // namespace fw
