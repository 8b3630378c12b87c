#pragma once
#include <cstdint>

#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

// A developer's frame-rate label: frames counted over real time, refreshed when more than
// updateInterval has passed, drawn as a large white label in the immediate-mode GUI.
class FPS final : public eng::ScriptComponent {
public:
    float updateInterval = 0.5f;

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
    void OnImmediateGui() override;

private:
    double lastInterval = 0;
    int32_t frames = 0;
    float fps = 0;
};

}  // namespace GameMain::Runtime
