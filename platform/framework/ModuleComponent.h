#pragma once
#include <functional>
#include <string>

#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Stage.h"

namespace fw {

// Base of the framework's components: registers with Modules in Awake and leaves in
// OnDestroy. Subclasses that override either call this one first.
class ModuleComponent : public eng::ScriptComponent {
protected:
    ModuleComponent() = default;
    void Awake() override;
    void OnDestroy() override;

    // A per-frame step of the running engine for as long as this component lives
    // (the Queue stage for module ticks, the Procedure stage for procedures).
    void AddStageHook(eng::Stage stage, int order, std::function<void()> fn);
};

}  // namespace fw
