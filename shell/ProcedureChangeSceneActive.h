#pragma once
#include "shell/ProcedureChangeScene.h"

namespace GameMain::Runtime {

// Makes a loaded scene the active one. No procedure changes to it.
class ProcedureChangeSceneActive final : public ProcedureChangeScene {
protected:
    bool IsComplete() const override { return m_IsActiveSceneComplete; }
    int TargetSceneId() const override { return m_ActiveSceneId; }

private:
    bool m_IsActiveSceneComplete = false;
    int m_ActiveSceneId = 0;
};

}  // namespace GameMain::Runtime
