#pragma once
#include "shell/ProcedureChangeScene.h"

namespace GameMain::Runtime {

// Change to two scenes at once (LoadMultiSceneEventArgs); the first one counts as current.
// Only the first scene's flag and id are kept: they decide the return and the current scene.
class ProcedureChangeSceneMulti final : public ProcedureChangeScene {
protected:
    bool IsComplete() const override { return m_IsChangeSceneComplete1; }
    int TargetSceneId() const override { return m_GotoSceneId1; }

private:
    bool m_IsChangeSceneComplete1 = false;
    int m_GotoSceneId1 = 0;
};

}  // namespace GameMain::Runtime
