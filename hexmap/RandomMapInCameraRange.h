#pragma once
#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

// On the player token (or a child of it) beside a renderer: whether that renderer is in
// some camera's view, as the engine's visibility pass last told.
class RandomMapInCameraRange final : public eng::ScriptComponent {
public:
    bool bIsVisible = false;

protected:
    void OnVisible() override { bIsVisible = true; }
    void OnInvisible() override { bIsVisible = false; }
};

}  // namespace GameMain::Runtime
