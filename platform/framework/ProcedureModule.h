#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Fsm.h"
#include "platform/framework/ModuleComponent.h"

namespace fw {

// Runs the procedures listed in the boot scene as states of one machine. The entrance
// enters in Start; the current procedure updates in the Procedure stage of every frame.
class ProcedureModule final : public ModuleComponent {
public:
    Fsm* ProcedureFsm() const { return m_Fsm.get(); }
    Procedure* CurrentProcedure() const { return m_Fsm ? m_Fsm->CurrentState() : nullptr; }
    float CurrentProcedureTime() const { return m_Fsm ? m_Fsm->CurrentStateTime() : 0.0f; }
    template <typename T>
    T* GetProcedure() const {
        return m_Fsm ? m_Fsm->GetState<T>() : nullptr;
    }
    template <typename T>
    bool HasProcedure() const {
        return m_Fsm && m_Fsm->HasState<T>();
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class ModuleTypes;
    // Type names as registered with ProcedureTypes.
    std::vector<std::string> m_ProcedureTypeNames;
    std::string m_EntranceTypeName;
    std::unique_ptr<Fsm> m_Fsm;
};

}  // namespace fw
