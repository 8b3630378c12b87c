#pragma once
#include <functional>
#include <string>

#include "platform/engine/ScriptComponent.h"

namespace fw {

// Base of the framework's components: registers with Modules in Awake and leaves in
// OnDestroy. Subclasses that override either call this one first.
class ModuleComponent : public eng::ScriptComponent {
protected:
    ModuleComponent() = default;
    void Awake() override;
    void OnDestroy() override;

    // A per-frame step of the running engine for as long as this component lives
    // (stage 3 for module ticks, stage 4 for procedures).
    void AddStageHook(int stage, int order, std::function<void()> fn);
};

}  // namespace fw
