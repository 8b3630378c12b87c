#pragma once
#include <memory>

#include "platform/engine/ScriptComponent.h"
#include "platform/lua/StateLife.h"

namespace GameMain::Runtime {

// Raises the frame into the scripts: the globals Update(deltaTime, unscaledDeltaTime),
// LateUpdate() and FixedUpdate(fixedDeltaTime) of the binding's base scripts, which run
// "UpdateBeat", "LateUpdateBeat" and "FixedUpdateBeat". Each call is protected; a failure
// is logged as "Lua exception : {0}\n {1}". A missing global, or a closed state, is skipped.
class LuaLooper final : public eng::ScriptComponent {
public:
    void SetState(std::shared_ptr<luab::StateLife> life) { m_Life = std::move(life); }

protected:
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Raise(const char* global, int nargs, double a, double b);

    std::shared_ptr<luab::StateLife> m_Life;
};

}  // namespace GameMain::Runtime
