#pragma once
#include "platform/framework/Procedure.h"

namespace fw {
class GameEventArgs;
}

namespace GameMain::Runtime {

// Starts reading the game configuration file and hands over to the bridge at once: the
// flag is set from the start, so the read is not waited for.
class ProcedureCache final : public fw::Procedure {
public:
    void OnEnter(fw::Fsm& fsm) override;
    void OnUpdate(fw::Fsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(fw::Fsm& fsm, bool isShutdown) override;

private:
    void OnCacheSuccess(const void* sender, const fw::GameEventArgs& e);

    bool m_CacheComplete = true;
};

}  // namespace GameMain::Runtime
