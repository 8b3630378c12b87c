#pragma once
#include "platform/framework/Procedure.h"

namespace GameMain::Runtime {

// Base of the scene-change procedures. Their scene loading is disabled in this system:
// entering one logs "func is invalid" at error level and the procedure stays current, inert
// (scripts switch scenes through the scene component instead). Once its completion flag is
// set it returns to ProcedureGameMain, storing its target scene as "CurSceneId" on leave.
class ProcedureChangeScene : public fw::Procedure {
public:
    static constexpr const char* InvalidMessage = "func is invalid";

    void OnEnter(fw::Fsm& fsm) override;
    void OnUpdate(fw::Fsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(fw::Fsm& fsm, bool isShutdown) override;

protected:
    virtual bool IsComplete() const = 0;
    virtual int TargetSceneId() const = 0;
};

}  // namespace GameMain::Runtime
