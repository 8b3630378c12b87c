#pragma once
#include "platform/engine/GameError.h"
#include "shell/ProcedureChangeScene.h"

namespace GameMain::Runtime {

// Makes a loaded scene the active one. No procedure changes to it.
class ProcedureChangeSceneActive final : public ProcedureChangeScene {
public:
    // Activating a scene is disabled like the scene loading: raises "func is invalid".
    [[noreturn]] void ActiveScene() { throw eng::GameError(InvalidMessage); }

protected:
    bool IsComplete() const override { return m_IsActiveSceneComplete; }
    int TargetSceneId() const override { return m_ActiveSceneId; }

private:
    bool m_IsActiveSceneComplete = false;
    int m_ActiveSceneId = 0;
};

}  // namespace GameMain::Runtime
