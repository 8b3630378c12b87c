/*
 * On its first update, stores the scene id before changing state, so that ProcedureCache can
 * already read it.
 */
#include "shell/ProcedureSplash.h"

#include "platform/framework/Fsm.h"
#include "shell/Constant.h"
#include "shell/ProcedureCache.h"

namespace GameMain::Runtime {

void ProcedureSplash::OnUpdate(fw::Fsm& fsm, float, float) {
    fsm.SetData(Constant::ProcedureData::CurSceneId, 0);
    fsm.ChangeState<ProcedureCache>();
}

}  // namespace GameMain::Runtime
