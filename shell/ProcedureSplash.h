#pragma once
#include "platform/framework/Procedure.h"

namespace GameMain::Runtime {

// Sets the first scene number ("CurSceneId" 0), then hands over to the cache.
class ProcedureSplash final : public fw::Procedure {
public:
    void OnUpdate(fw::Fsm& fsm, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace GameMain::Runtime
