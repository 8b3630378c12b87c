#pragma once
#include "platform/framework/Procedure.h"

namespace fw {
class GameEventArgs;
}

namespace GameMain::Runtime {

// Rests between scene changes; the four scene-switch events lead to the matching
// scene-change procedure, with the target ids in the machine's data.
class ProcedureGameMain final : public fw::Procedure {
public:
    void OnEnter(fw::Fsm& fsm) override;
    void OnLeave(fw::Fsm& fsm, bool isShutdown) override;

private:
    void SetSubscribed(bool subscribe);
    void OnLoadScene(const void* sender, const fw::GameEventArgs& e);
    void OnLoadSingleScene(const void* sender, const fw::GameEventArgs& e);
    void OnLoadMultiScene(const void* sender, const fw::GameEventArgs& e);
    void OnLoadReloginScene(const void* sender, const fw::GameEventArgs& e);

    fw::Fsm* owner = nullptr;
};

}  // namespace GameMain::Runtime
