#pragma once
#include "shell/ProcedureChangeScene.h"

namespace GameMain::Runtime {

// Change back to the login scene (LoadReloginSceneEventArgs).
class ProcedureChangeSceneRelogin final : public ProcedureChangeScene {
protected:
    bool IsComplete() const override { return m_IsChangeSceneComplete; }
    int TargetSceneId() const override { return m_GotoSceneId; }

private:
    bool m_IsChangeSceneComplete = false;
    int m_GotoSceneId = 0;
};

}  // namespace GameMain::Runtime
