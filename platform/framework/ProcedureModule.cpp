/*
 * Builds a state machine from the configured type names, starts it at the entrance and feeds it
 * game and real delta seconds once per frame. The hook is added in Awake, before Start makes the
 * machine, so it checks m_Fsm first.
 */
#include "platform/framework/ProcedureModule.h"

#include "platform/engine/Time.h"
#include "platform/framework/Log.h"
#include "platform/framework/ProcedureTypes.h"

namespace fw {

void ProcedureModule::Awake() {
    ModuleComponent::Awake();
    AddStageHook(eng::Stage::Procedure, 0, [this] {
        if (!m_Fsm) return;
        m_Fsm->Update(static_cast<float>(eng::Time::ToSeconds(eng::Time::GameDelta())),
                      static_cast<float>(eng::Time::ToSeconds(eng::Time::RealDelta())));
    });
}

void ProcedureModule::Start() {
    std::vector<std::unique_ptr<Procedure>> procedures;
    Procedure* entrance = nullptr;
    for (const std::string& name : m_ProcedureTypeNames) {
        std::unique_ptr<Procedure> procedure = ProcedureTypes::Create(name);
        if (!procedure) {
            Log::Error("There is no procedure type '{0}'.", name);
            continue;
        }
        if (name == m_EntranceTypeName) entrance = procedure.get();
        procedures.push_back(std::move(procedure));
    }
    // Unknown names were skipped above, but a missing entrance stops here: m_Fsm stays null and
    // the procedures already built are freed.
    if (!entrance) {
        Log::Error("The entrance procedure '{0}' is not among the procedures.", m_EntranceTypeName);
        return;
    }
    // Moving the vector leaves the procedures where they are on the heap, so entrance still points
    // at the right one.
    m_Fsm = std::make_unique<Fsm>("ProcedureFsm", std::move(procedures));
    m_Fsm->Start(*entrance);
}

void ProcedureModule::OnDestroy() {
    if (m_Fsm) m_Fsm->Shutdown();
    m_Fsm.reset();
    ModuleComponent::OnDestroy();
}

}  // namespace fw
