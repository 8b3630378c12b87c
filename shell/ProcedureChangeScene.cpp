#include "shell/ProcedureChangeScene.h"

#include "platform/framework/Fsm.h"
#include "platform/framework/Log.h"
#include "shell/Constant.h"
#include "shell/ProcedureGameMain.h"

namespace GameMain::Runtime {

void ProcedureChangeScene::OnEnter(fw::Fsm& fsm) {
    fw::Procedure::OnEnter(fsm);
    // Raising here would unwind through the bus dispatch and leave the machine half changed.
    fw::Log::Error(InvalidMessage);
}

void ProcedureChangeScene::OnUpdate(fw::Fsm& fsm, float, float) {
    if (IsComplete()) fsm.ChangeState<ProcedureGameMain>();
}

void ProcedureChangeScene::OnLeave(fw::Fsm& fsm, bool) {
    fsm.SetData(Constant::ProcedureData::CurSceneId, TargetSceneId());
}

}  // namespace GameMain::Runtime
