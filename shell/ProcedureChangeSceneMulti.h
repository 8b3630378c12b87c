#pragma once
#include "shell/ProcedureChangeScene.h"

namespace GameMain::Runtime {

// Change to two scenes at once (LoadMultiSceneEventArgs); the first one counts as current:
// its flag decides the return and its id becomes the current scene. The second scene's flag
// and id stand beside them; with scene loading disabled nothing sets either pair.
class ProcedureChangeSceneMulti final : public ProcedureChangeScene {
public:
    bool IsSecondSceneComplete() const { return m_IsChangeSceneComplete2; }
    int SecondSceneId() const { return m_GotoSceneId2; }

protected:
    bool IsComplete() const override { return m_IsChangeSceneComplete1; }
    int TargetSceneId() const override { return m_GotoSceneId1; }

private:
    bool m_IsChangeSceneComplete1 = false;
    bool m_IsChangeSceneComplete2 = false;
    int m_GotoSceneId1 = 0;
    int m_GotoSceneId2 = 0;
};

}  // namespace GameMain::Runtime
